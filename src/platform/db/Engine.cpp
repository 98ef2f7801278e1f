#include "platform/db/Engine.h"
#include <ibase.h>

namespace db
{

EngineShutdown::~EngineShutdown()
{
    // The reason is not a signal's: the handler that keeps attachments on signals lets it through.
    fb_shutdown(5000, fb_shutrsn_app_stopped);
}

} // namespace db
