// Tramelo as the shop runs it: a real process on a copy of the database. A second process for the same
// database refuses to start and says why; SIGTERM ends the running one through its orderly path.
#include "salesforce/InstanciaUnica.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool esperar(const std::function<bool()> &condicao, int ms)
{
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A copy of the database and a program folder with an empty tramelo.ini and its log folder.
struct Instalacao {
    testsupport::TestDatabase database;
    TempDir tmp;
    QString log = tmp.path(QStringLiteral("Logs/fvenda.log"));

    Instalacao()
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        QFile ini(tmp.path(QStringLiteral("tramelo.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FVENDAS]\r\n");
    }

    bool iniciar(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TROB_PROGRAM_DIR"), tmp.path());
        env.insert(QStringLiteral("TROB_WINDIR"), tmp.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TRAMELO_EXE), {database.path()});
        return p.waitForStarted(30000);
    }
};

TEST(TrameloProcesso, SecondInstanceRefusesAndSigtermEndsTheFirst)
{
    Instalacao inst;
    const testsupport::TestDatabase &database = inst.database;
    const QString &log = inst.log;
    auto iniciar = [&](QProcess &p) { return inst.iniciar(p); };

    QProcess primeiro;
    ASSERT_TRUE(iniciar(primeiro));
    // Running once it holds its lock and its first cycle has started.
    ASSERT_TRUE(esperar(
        [&] {
            return QFile::exists(salesforce::InstanciaUnica::arquivoTrava(database.path())) &&
                   primeiro.state() == QProcess::Running;
        },
        60000));
    QThread::msleep(1500);
    ASSERT_EQ(primeiro.state(), QProcess::Running) << primeiro.readAllStandardError().toStdString();

    QProcess segundo;
    ASSERT_TRUE(iniciar(segundo));
    ASSERT_TRUE(segundo.waitForFinished(60000));
    EXPECT_EQ(segundo.exitCode(), 3);
    const QString erro = QString::fromLocal8Bit(segundo.readAllStandardError());
    EXPECT_TRUE(erro.contains(QStringLiteral("já está em execução"))) << erro.toStdString();
    EXPECT_TRUE(lerArquivo(log).contains(QStringLiteral("já está em execução")));
    EXPECT_EQ(primeiro.state(), QProcess::Running);

    primeiro.terminate(); // SIGTERM
    ASSERT_TRUE(primeiro.waitForFinished(60000));
    EXPECT_EQ(primeiro.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(primeiro.exitCode(), 0);
    EXPECT_TRUE(lerArquivo(log).contains(QStringLiteral("Tramelo encerrado pelo sinal 15")));

    // Once the first has ended, the database is free for a new one.
    QProcess terceiro;
    ASSERT_TRUE(iniciar(terceiro));
    QThread::msleep(2000);
    EXPECT_EQ(terceiro.state(), QProcess::Running);
    EXPECT_EQ(lerArquivo(log).count(QStringLiteral("já está em execução")), 1);
    terceiro.terminate();
    ASSERT_TRUE(terceiro.waitForFinished(60000));
    EXPECT_EQ(terceiro.exitCode(), 0);
}

} // namespace

// A signal while Tramelo is still starting (connecting to the database, building its window) ends it too:
// it is never left running unattended with the signal lost.
TEST(TrameloProcesso, ASignalDuringTheStartEndsItToo)
{
    for (const int atraso : {50, 100, 150, 200, 300, 450}) {
        SCOPED_TRACE(atraso);
        Instalacao inst;
        QProcess p;
        ASSERT_TRUE(inst.iniciar(p));
        QThread::msleep(atraso);
        p.terminate(); // SIGTERM
        const bool ended = p.waitForFinished(30000);
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        }
        ASSERT_TRUE(ended) << "still running after the signal: " << lerArquivo(inst.log).toStdString();
        // Before its handlers are in place the signal's default ends the process; after, Tramelo ends itself.
        if (p.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(p.exitCode(), 0);
        }
    }
}
