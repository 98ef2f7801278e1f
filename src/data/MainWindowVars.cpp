#include "data/MainWindowVars.h"

namespace data
{

MainWindowVars &mw()
{
    static MainWindowVars vars;
    return vars;
}

} // namespace data
