#include "platform/db/Engine.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a QApplication (offscreen), so window tests and plain tests share one main.
// The environment is set here, before any database call, so a test program also runs by hand.
int main(int argc, char **argv)
{
    // Ends last: the engine stops after everything that holds an attachment is gone.
    db::EngineShutdown engine;
    testsupport::setTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
