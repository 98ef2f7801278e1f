// SIGTERM and Ctrl-C end a running ZUK the way closing its window does: the real program on a copy of the
// fixture database, with its own station and program folders.
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace
{

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A station of its own for the real program: a copy of the fixture database named in CONF.INI, a program
// folder with its log, and the environment that points the program at them.
struct Estacao {
    TempDir station;
    TempDir program;
    TempDir data;
    QString log;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    Estacao()
    {
        const QString dbPath = data.path(QStringLiteral("zuk.fdb"));
        EXPECT_TRUE(QFile::copy(testsupport::templateDatabase(), dbPath));
        QFile(dbPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile conf(station.path(QStringLiteral("CONF.INI")));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(dbPath).toUtf8());
        conf.close();
        EXPECT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Logs")));
        log = program.path(QStringLiteral("Logs/zuk.log"));
        env.insert(QStringLiteral("TROB_WINDIR"), station.path());
        env.insert(QStringLiteral("TROB_PROGRAM_DIR"), program.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
};

// Starts the program and waits until it says in its log that it is up (its handlers are then in place)
// and has gone on into its event loop.
void subir(QProcess &p, const Estacao &e)
{
    const QString zuk = qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/zuk");
    ASSERT_TRUE(QFile::exists(zuk)) << "build the zuk target first: " << zuk.toStdString();
    p.setProcessEnvironment(e.env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(zuk, {});
    ASSERT_TRUE(p.waitForStarted(30000));
    QDeadlineTimer up(60000);
    while (!readAll(e.log).contains(QStringLiteral("ZUK iniciado")) && !up.hasExpired() &&
           p.state() == QProcess::Running)
        p.waitForFinished(100);
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
    ASSERT_TRUE(readAll(e.log).contains(QStringLiteral("ZUK iniciado"))) << readAll(e.log).toStdString();
    QThread::msleep(500); // into the event loop, past the start-up
}

// Sends `signal` and waits for the end: true when the program ended by itself.
bool encerrar(QProcess &p, int signal)
{
    ::kill(static_cast<pid_t>(p.processId()), signal);
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    }
    return ended;
}

} // namespace

TEST(ZukProgram, EndsCleanlyOnTerminationSignals)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Estacao e;
        QProcess p;
        ASSERT_NO_FATAL_FAILURE(subir(p, e));
        EXPECT_TRUE(encerrar(p, signal)) << "still running after the signal: " << p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(readAll(e.log).contains(QStringLiteral("ZUK encerrado pelo sinal")))
            << readAll(e.log).toStdString();
    }
}

// The private Firebird root is made again while ZUK runs on it (a build's configure, a second demo, a test
// run starting): ZUK still ends cleanly, the character-set module it loaded is left as it was.
TEST(ZukProgram, EndsCleanlyAfterItsFirebirdRootWasMadeAgain)
{
    TempDir root;
    const QString fbroot = qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/scripts/fbroot.sh");
    const auto fazerRaiz = [&] {
        QProcess sh;
        sh.start(QStringLiteral("bash"), {fbroot, root.path()});
        return sh.waitForFinished(60000) && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
    };
    ASSERT_TRUE(fazerRaiz());
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE(rodada);
        Estacao e;
        e.env.insert(QStringLiteral("FIREBIRD"), root.path());
        e.env.insert(QStringLiteral("FIREBIRD_LOCK"), root.path(QStringLiteral("lock")));
        QProcess p;
        ASSERT_NO_FATAL_FAILURE(subir(p, e));
        ASSERT_TRUE(fazerRaiz());
        EXPECT_TRUE(encerrar(p, SIGTERM)) << "still running after the signal: " << p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAll().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
    }
}

// A Firebird root without its character-set module opens the file but cannot read a text: ZUK says so once,
// as a connection that failed, instead of a box for every setting it then fails to read.
TEST(ZukProgram, SaysOnceThatTheCharacterSetsAreMissing)
{
    const QString zuk = qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/zuk");
    ASSERT_TRUE(QFile::exists(zuk)) << "build the zuk target first: " << zuk.toStdString();
    const QString fbroot = qEnvironmentVariable("FIREBIRD");
    ASSERT_FALSE(fbroot.isEmpty());
    TempDir root; // the test root without intl/
    for (const char *f : {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf", "firebird.conf"}) {
        const QString from = fbroot + QLatin1Char('/') + QLatin1String(f);
        if (QFile::exists(from)) {
            ASSERT_TRUE(QFile::link(QFileInfo(from).canonicalFilePath(), root.path(QLatin1String(f))));
        }
    }
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("lock")));
    Estacao e;
    const QString &log = e.log;
    QProcess p;
    e.env.insert(QStringLiteral("FIREBIRD"), root.path());
    e.env.insert(QStringLiteral("FIREBIRD_LOCK"), root.path(QStringLiteral("lock")));
    p.setProcessEnvironment(e.env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(zuk, {});
    ASSERT_TRUE(p.waitForStarted(30000));
    const QString falta = QStringLiteral("Conjunto de caracteres não instalado");
    QDeadlineTimer up(60000);
    while (!readAll(log).contains(falta) && !up.hasExpired() && p.state() == QProcess::Running)
        p.waitForFinished(100);
    // The one box waits for the operator; the test ends the program.
    p.kill();
    p.waitForFinished(10000);
    const QString texto = readAll(log);
    EXPECT_EQ(texto.count(falta), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("primeira consulta"))) << texto.toStdString();
}

// TROB_EXIT_WHEN_SHOWN: the program says when its main window is up, with the start-up done (the empty stock
// it repairs is 0 by then), and ends by itself.
TEST(ZukProgram, SaysWhenTheMainWindowIsShownAndEnds)
{
    const QString zuk = qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/zuk");
    ASSERT_TRUE(QFile::exists(zuk)) << "build the zuk target first: " << zuk.toStdString();
    Estacao e;
    const QString banco = e.data.path(QStringLiteral("zuk.fdb"));
    const QString estoque = QStringLiteral("select count(*) as N from PRODUTO where EST1 is null");
    {
        auto db = db::Database::attach(testsupport::paramsFor(banco));
        db->execCommitted(QStringLiteral("update PRODUTO set EST1 = null"));
        ASSERT_GT(db->lookupRow(estoque)->int64(QStringLiteral("N")), 0);
    }
    e.env.insert(QStringLiteral("TROB_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(e.env);
    p.start(zuk, {});
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    }
    const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    ASSERT_TRUE(ended) << "still running: " << saida.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ZUK shown after \\d+ ms\\n$")).match(saida).hasMatch())
        << saida.toStdString() << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
    auto db = db::Database::attach(testsupport::paramsFor(banco));
    EXPECT_EQ(db->lookupRow(estoque)->int64(QStringLiteral("N")), 0);
}

// A signal while ZUK is still starting (loading, connecting, reading its settings) ends it too: it is never
// left running with the signal lost.
TEST(ZukProgram, ASignalDuringTheStartEndsItToo)
{
    const QString zuk = qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/zuk");
    ASSERT_TRUE(QFile::exists(zuk)) << "build the zuk target first: " << zuk.toStdString();
    for (const int atraso : {50, 100, 150, 200, 300, 450}) {
        SCOPED_TRACE(atraso);
        Estacao e;
        QProcess p;
        p.setProcessEnvironment(e.env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(zuk, {});
        ASSERT_TRUE(p.waitForStarted(30000));
        QThread::msleep(atraso);
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        const bool ended = p.waitForFinished(30000);
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        }
        ASSERT_TRUE(ended) << "still running after the signal: " << readAll(e.log).toStdString();
        // Before its handlers are in place the signal's default ends the process; after, ZUK ends itself.
        if (p.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        }
    }
}
