#pragma once

namespace net
{

// curl_global_init, once per process, before the first handle.
void ensureCurlInitialised();

} // namespace net
