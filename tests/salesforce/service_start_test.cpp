// Tramelo as a service, without a screen: a start that fails says why in the log file and on its console (the
// service's journal) and ends, so that the service manager starts it again; no box waits for a click.
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

TEST(TrameloServico, AFailedStartIsLoggedAndEndsTheProgram)
{
    TempDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
    QFile ini(tmp.path(QStringLiteral("tramelo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FVENDAS]\r\n");
    ini.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TROB_PROGRAM_DIR"), tmp.path());
    env.insert(QStringLiteral("TROB_WINDIR"), tmp.path());
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/src/tramelo"),
            {tmp.path(QStringLiteral("nao-existe/loja.fdb"))});
    ASSERT_TRUE(p.waitForStarted(30000));
    const bool ended = p.waitForFinished(30000);
    if (!ended)
        p.kill();
    ASSERT_TRUE(ended) << "Tramelo waits for somebody to answer a box";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString console = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(console.contains(QStringLiteral("Erro de conexão com banco de dados!"))) << console.toStdString();
    QFile log(tmp.path(QStringLiteral("Logs/fvenda.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Erro de conexão com banco de dados!")));
}
