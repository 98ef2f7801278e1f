#include "platform/db/ShutdownSignals.h"
#include <csignal>
#include <ibase.h>
#include <mutex>

namespace db
{

namespace
{

std::mutex g_mutex;
std::function<void(int)> g_onSignal;

int refuseSignalShutdown(const int reason, const int, void *)
{
    if (reason != fb_shutrsn_signal)
        return 0; // exit() and other reasons go their way
    std::function<void(int)> f;
    {
        std::lock_guard lock(g_mutex);
        f = g_onSignal;
    }
    if (!f)
        return 0;
    f(SIGTERM); // the client does not say which of the two it was; both mean "end"
    return 1;   // non-zero at the confirmation step: the client keeps its attachments
}

} // namespace

void keepAttachmentsOnSignals(std::function<void(int)> onSignal)
{
    static std::once_flag registered;
    {
        std::lock_guard lock(g_mutex);
        g_onSignal = std::move(onSignal);
    }
    std::call_once(registered, [] {
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
    });
}

} // namespace db
