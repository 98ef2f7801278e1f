#include "app/MainWindowVars.h"

namespace app
{

MainWindowVars &mw()
{
    static MainWindowVars vars;
    return vars;
}

} // namespace app
