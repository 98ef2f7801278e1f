#include "data/TerminalContext.h"

namespace data
{

TerminalContext &ctx()
{
    static TerminalContext context;
    return context;
}

} // namespace data
