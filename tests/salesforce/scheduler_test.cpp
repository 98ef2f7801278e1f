#include "salesforce/Ciclo.h"
#include "salesforce/Log.h"
#include "salesforce/SincRegras.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace salesforce;

TEST(Pausas, WeekendNightAndWorkingHours)
{
    struct Caso {
        QDate dia;
        QTime hora;
        Pausa esperada;
    };
    const QDate domingo(2026, 3, 1), segunda(2026, 3, 2), sabado(2026, 3, 7);
    const Caso casos[] = {
        {domingo, QTime(10, 0, 0), Pausa::FimDeSemana},
        {domingo, QTime(3, 0, 0), Pausa::FimDeSemana},
        {sabado, QTime(14, 0, 0), Pausa::Nenhuma},
        {sabado, QTime(14, 0, 0, 900), Pausa::Nenhuma}, // whole seconds count
        {sabado, QTime(14, 0, 1), Pausa::FimDeSemana},
        {sabado, QTime(6, 0, 0), Pausa::Noite},
        {segunda, QTime(20, 0, 0), Pausa::Noite},
        {segunda, QTime(19, 59, 59), Pausa::Nenhuma},
        {segunda, QTime(5, 59, 0), Pausa::Noite},
        {segunda, QTime(6, 0, 0), Pausa::Noite},
        {segunda, QTime(6, 0, 1), Pausa::Nenhuma},
        {segunda, QTime(0, 0, 0), Pausa::Noite},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pausaDoCiclo(QDateTime(c.dia, c.hora)), c.esperada)
            << c.dia.toString(Qt::ISODate).toStdString() << " " << c.hora.toString(Qt::ISODateWithMs).toStdString();
}

TEST(Versao, CaptionCarriesTheVersionWithPoints)
{
    EXPECT_EQ(tituloTramelo(QStringLiteral("1029")), QStringLiteral("TROB Tramelo  v1.0.2.9"));
    EXPECT_EQ(versaoComPontos(QStringLiteral("10210")), QStringLiteral("1.0.2.10"));
    EXPECT_EQ(versaoComPontos(QStringLiteral("1")), QStringLiteral("1"));
}

namespace
{

class CicloTest : public ::testing::Test
{
protected:
    CicloTest() : log(tmp.path(QStringLiteral("Logs/fvenda.log")), [this] { return agora; })
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        log.setTela([this](const QString &l) { tela << l; });
        Ciclo::Passos p;
        p.exportar = [this] {
            passos << QStringLiteral("exportar");
            if (falhaExportar)
                throw std::runtime_error("exportação caiu");
        };
        p.verificar = [this] {
            passos << QStringLiteral("verificar");
            if (reentrar)
                ciclo->Timer1Timer(); // a tick while the cycle runs
            if (reentrarBotao) {
                EXPECT_FALSE(ciclo->executar([this] { passos << QStringLiteral("botao"); }));
            }
        };
        p.importar = [this] { passos << QStringLiteral("importar"); };
        p.botoes = [this](bool on) { botoes << on; };
        p.automatico = [this](bool on) { automatico << on; };
        ciclo = std::make_unique<Ciclo>(log, std::move(p));
    }

    QString logFile() const
    {
        QFile f(log.filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TempDir tmp;
    QDateTime agora{QDate(2026, 3, 4), QTime(10, 0, 0)}; // Wednesday
    Log log;
    QStringList tela, passos;
    QList<bool> botoes, automatico;
    bool falhaExportar = false, reentrar = false, reentrarBotao = false;
    std::unique_ptr<Ciclo> ciclo;
};

} // namespace

TEST_F(CicloTest, WorkingHoursRunExportCheckAndImportInOrder)
{
    ciclo->Timer1Timer();
    EXPECT_EQ(passos, (QStringList{"exportar", "verificar", "importar"}));
    EXPECT_EQ(botoes, (QList<bool>{false, true}));
    EXPECT_EQ(automatico, (QList<bool>{true, false}));
    ASSERT_EQ(tela.size(), 4);
    EXPECT_EQ(tela[0], QStringLiteral("04/03/2026 10:00:00 ** Posição codigo 2767 **"));
    EXPECT_EQ(tela[1], QStringLiteral("04/03/2026 10:00:00 ** Posição codigo 2783 **"));
    EXPECT_EQ(tela[2], QStringLiteral("04/03/2026 10:00:00 - Processou 10:00:00"));
    EXPECT_EQ(tela[3], QStringLiteral("Finalizou Sincronismo - Posição codigo 2099 **"));
    EXPECT_FALSE(ciclo->ocupado());
    // Progress lines reach the file only with "Habilitar Log".
    EXPECT_TRUE(logFile().isEmpty());
    log.setHabilitarLog(true);
    ciclo->Timer1Timer();
    EXPECT_TRUE(logFile().contains(QStringLiteral(" ** Finalizou Sincronismo - Posição codigo 2099 **")));
}

TEST_F(CicloTest, SundayOnlyWritesItsTwoLinesAndMondayMorningRunsAgain)
{
    agora = QDateTime(QDate(2026, 3, 1), QTime(11, 15, 0));
    ciclo->Timer1Timer();
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_EQ(tela, (QStringList{"01/03/2026 11:15:00 ** Posição codigo 2767 **",
                                 "01/03/2026 11:15:00 *** parado *** 11:15:00"}));
    EXPECT_FALSE(ciclo->ocupado());
    EXPECT_EQ(botoes, (QList<bool>{false, true}));

    agora = QDateTime(QDate(2026, 3, 2), QTime(6, 0, 1));
    ciclo->Timer1Timer();
    EXPECT_EQ(passos, (QStringList{"exportar", "verificar", "importar"}));
}

TEST_F(CicloTest, NightPausesButClosesTheCycle)
{
    agora = QDateTime(QDate(2026, 3, 4), QTime(20, 0, 0));
    ciclo->Timer1Timer();
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_EQ(tela, (QStringList{"04/03/2026 20:00:00 ** Posição codigo 2767 **",
                                 "04/03/2026 20:00:00 *** parado *** 20:00:00",
                                 "Finalizou Sincronismo - Posição codigo 2099 **"}));
}

TEST_F(CicloTest, AFailingExportDoesNotKeepTheOrdersFromRunning)
{
    falhaExportar = true;
    ciclo->Timer1Timer();
    EXPECT_EQ(passos, (QStringList{"exportar", "verificar", "importar"}));
    EXPECT_TRUE(tela.contains(QStringLiteral(" Except: exportação caiu")));
    EXPECT_EQ(tela.last(), QStringLiteral("Finalizou Sincronismo - Posição codigo 2099 **"));
    EXPECT_TRUE(logFile().contains(QStringLiteral(" Except: exportação caiu")));
    EXPECT_FALSE(ciclo->ocupado());
    EXPECT_EQ(botoes.last(), true);
}

TEST_F(CicloTest, TickOrButtonDuringARunningCycleDoesNothing)
{
    reentrar = true;
    reentrarBotao = true;
    ciclo->Timer1Timer();
    EXPECT_EQ(passos, (QStringList{"exportar", "verificar", "importar"}));
    EXPECT_EQ(tela.count(QStringLiteral("04/03/2026 10:00:00 ** Posição codigo 2767 **")), 1);

    // Idle again: a button runs, and a tick from inside a button's operation is ignored.
    passos.clear();
    EXPECT_TRUE(ciclo->executar([this] {
        passos << QStringLiteral("botao");
        ciclo->Timer1Timer();
    }));
    EXPECT_EQ(passos, (QStringList{"botao"}));
    EXPECT_FALSE(ciclo->ocupado());
}

TEST_F(CicloTest, AButtonOperationThatThrowsReleasesTheFlag)
{
    EXPECT_TRUE(ciclo->executar([] { throw std::runtime_error("contagem inválida"); }));
    EXPECT_FALSE(ciclo->ocupado());
    EXPECT_TRUE(tela.contains(QStringLiteral(" Except: contagem inválida")));
}
