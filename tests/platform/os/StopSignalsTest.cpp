// Ctrl-C and SIGTERM arrive as a Qt signal through the event loop, whatever was installed before.
#include "platform/os/StopSignals.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace
{

bool earlierHandlerRan = false;

TEST(StopSignals, BothStopSignalsReachTheEventLoopAndReplaceEarlierHandlers)
{
    // Something installed earlier (as a database library does) no longer sees the signals.
    std::signal(SIGTERM, [](int) { earlierHandlerRan = true; });
    std::vector<int> received;
    {
        os::StopSignals stop;
        QObject::connect(&stop, &os::StopSignals::stopRequested, [&](int n) { received.push_back(n); });
        for (int sig : {SIGTERM, SIGINT}) {
            ASSERT_EQ(std::raise(sig), 0);
            QElapsedTimer waited;
            waited.start();
            while (int(received.size()) < (sig == SIGTERM ? 1 : 2) && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        EXPECT_THROW(os::StopSignals second, std::logic_error);
    }
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
    EXPECT_FALSE(earlierHandlerRan);
    // Afterwards the default handling is back (not raised here: it would end the test program).
    struct sigaction now = {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
