#pragma once
// A Firebird server of a test suite's own (scripts/fbserver.sh), so that stopping and restarting it
// disturbs no other test: started before the suite with its TROB_FBSERVER* variables put in place, stopped
// after it with the variables given back.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace testsupport
{

class PrivateServer
{
public:
    // Starts it (without the shared demo database: the tests bring their own copies).
    static void start();
    // Stops it and gives the previous variables back.
    static void stop();
    // Runs scripts/fbserver.sh `command` ("stop", "restart", ...) on it; returns what the script printed,
    // failing the test when it fails.
    static QString run(const QString &command);

private:
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline std::vector<QByteArray> saved_;
};

} // namespace testsupport
