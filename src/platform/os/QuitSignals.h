#pragma once
// Ending the program on SIGTERM, SIGINT and SIGHUP through the event loop, as closing the window does:
// the signal handler only writes a byte to a pipe; a socket notifier on the main thread then calls the
// program's own routine, so nothing is cut off half-written.
#include <functional>

namespace os
{

// Installs the handlers (again: a library attached meanwhile may have put its own in place) and sets what
// runs on the main thread when one of the signals arrives. Needs a QCoreApplication.
void installQuitSignals(std::function<void(int signal)> onQuit);

// The routine set by installQuitSignals run on the main thread, as a signal would; safe from any thread.
void requestQuit(int signal);

// True once one of the signals arrived or requestQuit was called: a long wait (a web request in flight)
// checks it and gives up, so the program can end at once. Safe from any thread.
bool quitRequested();
// Takes the request back (a test that goes on after raising one).
void clearQuitRequest();

} // namespace os
