#pragma once
#include <functional>

namespace db
{

// On SIGINT or SIGTERM the Firebird client ends every attachment of the process by itself, leaving the
// program running without a database. This refuses that and calls `onSignal` instead (from the client's own
// thread: it must only post to the event loop), so the program ends in its own way.
void keepAttachmentsOnSignals(std::function<void(int signal)> onSignal);

} // namespace db
