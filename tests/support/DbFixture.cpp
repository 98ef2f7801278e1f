#include "support/DbFixture.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport
{

namespace
{

QString env(const char *name, const char *fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

QStringList scripts()
{
    const QString src = env("TROB_SOURCE_DIR", TROB_SOURCE_DIR);
    return {src + QStringLiteral("/db/schema.sql"), src + QStringLiteral("/db/demo.sql")};
}

// Identifies what the template is made of; a missing script counts as empty.
QByteArray scriptsHash()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView("trob-template-1"));
    for (const QString &s : scripts()) {
        QFile f(s);
        h.addData(QByteArrayView("\n--file--\n"));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

// An exclusive lock on a file, held for the life of the object (across processes).
class FileLock
{
public:
    explicit FileLock(const QString &path)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + path.toStdString());
    }
    ~FileLock()
    {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }

private:
    int fd_ = -1;
};

// Builds <name>.fdb in the shared test folder unless one made from the same content (hash) is there.
// Built under a temporary name and renamed, under a lock, since test programs run in parallel.
QString buildShared(const QString &name, const QByteArray &hash, const QStringList &scriptFiles)
{
    const QString dir = env("TROB_BUILD_DIR", TROB_BUILD_DIR) + QStringLiteral("/testdb");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/%1.fdb").arg(name);
    const QString hashFile = dir + QStringLiteral("/%1.hash").arg(name);
    FileLock lock(dir + QStringLiteral("/%1.lock").arg(name));
    QFile hf(hashFile);
    if (QFile::exists(file) && hf.open(QIODevice::ReadOnly) && hf.readAll().trimmed() == hash)
        return file;
    hf.close();

    const QString tmp = dir + QStringLiteral("/%1.%2.tmp").arg(name).arg(::getpid());
    QFile::remove(tmp);
    {
        auto db = db::Database::create(paramsFor(tmp), 8192, QStringLiteral("WIN1252"), false);
        for (const QString &s : scriptFiles)
            if (QFile::exists(s))
                db->runScript(s);
    }
    QFile::remove(hashFile);
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData()) != 0)
        throw std::runtime_error("cannot rename the database " + tmp.toStdString());
    QSaveFile out(hashFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(hash) != hash.size() || !out.commit())
        throw std::runtime_error("cannot write " + hashFile.toStdString());
    return file;
}

QString emptyDatabase()
{
    static std::once_flag once;
    static QString path;
    std::call_once(once, [] { path = buildShared(QStringLiteral("empty"), "empty-win1252-8k-1", {}); });
    return path;
}

} // namespace

TestServer testServer()
{
    TestServer s;
    s.host = qEnvironmentVariable("TROB_FBSERVER");
    s.dataDir = qEnvironmentVariable("TROB_FBSERVER_DATA");
    s.user = qEnvironmentVariable("TROB_FBSERVER_USER");
    s.password = qEnvironmentVariable("TROB_FBSERVER_PASSWORD");
    s.control = qEnvironmentVariable("TROB_FBSERVER_CTL");
    if (s.host.isEmpty() || s.dataDir.isEmpty() || s.user.isEmpty())
        throw std::runtime_error(
            "no Firebird server for this test: TROB_FBSERVER, TROB_FBSERVER_DATA and TROB_FBSERVER_USER are not set. "
            "Start one with `eval \"$(bash scripts/fbserver.sh start)\"` before ctest (scripts/test.sh does), or "
            "leave the server tests out with `ctest -E Server`.");
    return s;
}

db::ConnectParams paramsFor(const QString &path)
{
    db::ConnectParams p;
    p.path = path;
    const QString host = qEnvironmentVariable("TROB_FBSERVER");
    if (!host.isEmpty() && path.startsWith(host + QLatin1Char(':'))) {
        p.user = qEnvironmentVariable("TROB_FBSERVER_USER");
        p.password = qEnvironmentVariable("TROB_FBSERVER_PASSWORD");
    }
    return p;
}

QString templateDatabase()
{
    static std::once_flag once;
    static QString path;
    std::call_once(once, [] { path = buildShared(QStringLiteral("template"), scriptsHash(), scripts()); });
    return path;
}

void TestDatabase::open(const QString &source, Where where)
{
    TestServer server;
    if (where == Where::Server) {
        server = testServer();
        QDir().mkpath(server.dataDir);
        dir_ = std::make_unique<QTemporaryDir>(server.dataDir + QStringLiteral("/test-XXXXXX"));
    } else {
        dir_ = std::make_unique<QTemporaryDir>();
    }
    if (!dir_->isValid())
        throw std::runtime_error("cannot make a temporary folder");
    const QString file = dir_->filePath(QStringLiteral("test.fdb"));
    // Copying a detached database file is much faster than creating one.
    if (!QFile::copy(source, file))
        throw std::runtime_error("cannot copy the database " + source.toStdString());
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    path_ = where == Where::Server ? server.host + QLatin1Char(':') + file : file;
    db_ = db::Database::attach(paramsFor(path_));
}

TestDatabase::TestDatabase(Where where)
{
    open(templateDatabase(), where);
}

TestDatabase::TestDatabase(Empty)
{
    open(emptyDatabase());
}

std::unique_ptr<TestDatabase> TestDatabase::empty()
{
    return std::unique_ptr<TestDatabase>(new TestDatabase(Empty{}));
}

TestDatabase::~TestDatabase()
{
    db_.reset(); // detach before the folder goes
}

void TestDatabase::reattach()
{
    db_->reattach(paramsFor(path_));
}

std::unique_ptr<db::Database> TestDatabase::attachAnother() const
{
    return db::Database::attach(paramsFor(path_));
}

} // namespace testsupport
