#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

// Every test program runs with a QApplication (offscreen), so window tests and plain tests share one main.
// The environment is set here, before any database call, so a test program also runs by hand.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FIREBIRD", TROB_FBROOT, 0);
    setenv("FIREBIRD_LOCK", TROB_FBROOT "/lock", 0);
    setenv("ISC_USER", "SYSDBA", 0);
    setenv("TROB_SOURCE_DIR", TROB_SOURCE_DIR, 0);
    setenv("TROB_BUILD_DIR", TROB_BUILD_DIR, 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
