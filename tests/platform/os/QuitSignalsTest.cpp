// Ctrl-C and SIGTERM arrive through the event loop, whatever was installed before.
#include "platform/os/QuitSignals.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace
{

bool earlierHandlerRan = false;

TEST(QuitSignals, BothStopSignalsReachTheEventLoopAndReplaceEarlierHandlers)
{
    // Something installed earlier (as a database library does) no longer sees the signals.
    std::signal(SIGTERM, [](int) { earlierHandlerRan = true; });
    std::vector<int> received;
    os::installQuitSignals([&](int n) { received.push_back(n); });
    for (int sig : {SIGTERM, SIGINT}) {
        ASSERT_EQ(std::raise(sig), 0);
        QElapsedTimer waited;
        waited.start();
        while (int(received.size()) < (sig == SIGTERM ? 1 : 2) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
    EXPECT_FALSE(earlierHandlerRan);
    // A quit asked for from code takes the same path.
    os::requestQuit(SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (received.size() < 3 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received.size(), 3u);
    os::installQuitSignals([](int) {});
}

} // namespace
