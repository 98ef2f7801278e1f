// SIGTERM and Ctrl-C end a running ZUK the way closing its window does: the real program on a copy of the
// fixture database, with its own station and program folders.
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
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

} // namespace

TEST(ZukProgram, EndsCleanlyOnTerminationSignals)
{
    const QString zuk = qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/zuk");
    ASSERT_TRUE(QFile::exists(zuk)) << "build the zuk target first: " << zuk.toStdString();
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir station;
        TempDir program;
        TempDir data;
        const QString dbPath = data.path(QStringLiteral("zuk.fdb"));
        ASSERT_TRUE(QFile::copy(testsupport::templateDatabase(), dbPath));
        QFile(dbPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile conf(station.path(QStringLiteral("CONF.INI")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(dbPath).toUtf8());
        conf.close();
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Logs")));
        const QString log = program.path(QStringLiteral("Logs/zuk.log"));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TROB_WINDIR"), station.path());
        env.insert(QStringLiteral("TROB_PROGRAM_DIR"), program.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(zuk, {});
        ASSERT_TRUE(p.waitForStarted(30000));

        // Up once it says so in its log (its handlers are then in place).
        QDeadlineTimer up(60000);
        while (!readAll(log).contains(QStringLiteral("ZUK iniciado")) && !up.hasExpired() &&
               p.state() == QProcess::Running)
            p.waitForFinished(100);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
        ASSERT_TRUE(readAll(log).contains(QStringLiteral("ZUK iniciado"))) << readAll(log).toStdString();
        QThread::msleep(500); // into the event loop, past the start-up

        ::kill(static_cast<pid_t>(p.processId()), signal);
        const bool ended = p.waitForFinished(60000);
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        }
        EXPECT_TRUE(ended) << "still running after the signal: " << p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(readAll(log).contains(QStringLiteral("ZUK encerrado pelo sinal"))) << readAll(log).toStdString();
    }
}
