#pragma once

namespace db
{

// Ends the database engine in order when a program is done with it: every attachment still open is
// detached and the engine's threads stop, while the process is whole. Left to the process's own end, the
// engine would stop inside the static destructors, with its threads and modules going away in no set
// order. Declared first in main (so it ends last, after the windows and data modules that hold
// attachments); its end waits at most a few seconds.
class EngineShutdown
{
public:
    EngineShutdown() = default;
    ~EngineShutdown();
    EngineShutdown(const EngineShutdown &) = delete;
    EngineShutdown &operator=(const EngineShutdown &) = delete;
};

} // namespace db
