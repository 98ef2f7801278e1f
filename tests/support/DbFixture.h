#pragma once
#include "platform/db/Database.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport
{

// The Firebird server the tests were given (scripts/fbserver.sh exports it; scripts/test.sh starts one).
struct TestServer {
    QString host;     // TROB_FBSERVER: host/port, e.g. 127.0.0.1/41234
    QString dataDir;  // TROB_FBSERVER_DATA: a folder the server keeps its databases in
    QString user;     // TROB_FBSERVER_USER
    QString password; // TROB_FBSERVER_PASSWORD
    QString control;  // TROB_FBSERVER_CTL: the script's state folder (for stopping and restarting it)
};
// The server, or std::runtime_error saying how to start one when the environment names none.
TestServer testServer();

// Connection parameters for a test database path: on the test server (host/port:path) with its user and
// password, else an embedded file.
db::ConnectParams paramsFor(const QString &path);

// Where a test database lives.
enum class Where { Embedded, Server };

// The database made from db/schema.sql and db/demo.sql, built once per test run and shared by every
// test program (guarded by a file lock). Rebuilt when the scripts change. Returns its path.
QString templateDatabase();

// A private database file for one test, removed at the end: a copy of the template, or an empty one.
class TestDatabase
{
public:
    // A copy of the template, attached: an embedded file, or a file the test server opens.
    explicit TestDatabase(Where where = Where::Embedded);
    // An empty database (default character set WIN1252), attached.
    static std::unique_ptr<TestDatabase> empty();
    ~TestDatabase();

    db::Database &db() { return *db_; }
    db::Database *operator->() { return db_.get(); }
    // The name to attach with (host/port:file on the server).
    const QString &path() const { return path_; }
    // A second attachment to the same file, for tests of concurrent workstations.
    std::unique_ptr<db::Database> attachAnother() const;
    // Drops the attachment and attaches the same object again (after the server was restarted).
    void reattach();

private:
    struct Empty {
    };
    explicit TestDatabase(Empty);
    void open(const QString &source, Where where = Where::Embedded);
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    std::unique_ptr<db::Database> db_;
};

} // namespace testsupport
