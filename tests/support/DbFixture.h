#pragma once
#include "platform/db/Database.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport
{

// The database made from db/schema.sql and db/demo.sql, built once per test run and shared by every
// test program (guarded by a file lock). Rebuilt when the scripts change. Returns its path.
QString templateDatabase();

// A private database file for one test, removed at the end: a copy of the template, or an empty one.
class TestDatabase
{
public:
    // A copy of the template, attached.
    TestDatabase();
    // An empty database (default character set WIN1252), attached.
    static std::unique_ptr<TestDatabase> empty();
    ~TestDatabase();

    db::Database &db() { return *db_; }
    db::Database *operator->() { return db_.get(); }
    const QString &path() const { return path_; }
    // A second attachment to the same file, for tests of concurrent workstations.
    std::unique_ptr<db::Database> attachAnother() const;

private:
    struct Empty {
    };
    explicit TestDatabase(Empty);
    void open(const QString &source);
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Database> db_;
};

} // namespace testsupport
