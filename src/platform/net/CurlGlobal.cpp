#include "platform/net/CurlGlobal.h"

#include <mutex>

#include <curl/curl.h>

namespace net
{

void ensureCurlInitialised()
{
    static std::once_flag once;
    // Never cleaned up: handles may live in statics until the very end of the process.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace net
