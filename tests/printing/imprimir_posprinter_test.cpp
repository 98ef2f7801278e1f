// The one ESC/POS output: what reaches a loopback printer, and what a printer that cannot be reached
// leaves behind (the caller's answer, the log line, the ERROS row, the retry offer).
#include "data/CompanyRecord.h"
#include "data/DataFixture.h"
#include "data/Dispositivos.h"
#include "platform/ui/DialogScript.h"
#include "printing/ImprimirPosPrinter.h"
#include "support/HexUtil.h"
#include "support/TcpSink.h"

namespace
{

class ImprimirPosPrinterTest : public DataFixture
{
protected:
    ui::DialogScript script;

    void SetUp() override
    {
        DataFixture::SetUp();
        data::dispositivos().reset();
        data::TBEmpresa().reset();
        connect();
        ASSERT_TRUE(dm->isConnected());
    }
    void TearDown() override
    {
        data::dispositivos().reset();
        data::TBEmpresa().reset();
        DataFixture::TearDown();
    }
    void printer(int modelo, const QString &porta)
    {
        writeConf(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nModelo=%2\r\nPorta=%3\r\n")
                      .arg(tdb.path())
                      .arg(modelo)
                      .arg(porta));
    }
    QString zukLog() const
    {
        QFile f(programDir.path(QStringLiteral("Logs/zuk.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QString closedPort()
    {
        TcpSink s;
        return s.port();
    }
};

TEST_F(ImprimirPosPrinterTest, TextWithTagsReachesTheLoopbackPrinter)
{
    TcpSink sink;
    printer(1, sink.port());
    const auto r = printing::Imprimir_PosPrinter(QString::fromUtf8("Pão\nR$ 1,00\n</abre_gaveta>\n</corte_total>"));
    EXPECT_TRUE(r.impresso);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_FALSE(data::dispositivos().PosPrinter().ativo());
    // Init and table 850, the words in it, drawer and full cut without feeding paper.
    EXPECT_EQ(hex(sink.received()),
              hex(fromHex("1B 40 1B 74 02 50 C6 6F 0A 52 24 20 31 2C 30 30 0A 1B 70 00 19 FA 1D 56 41 00")));
}

TEST_F(ImprimirPosPrinterTest, PrinterLeftActiveCarriesTheNextPrintout)
{
    TcpSink sink;
    printer(2, sink.port());
    ASSERT_TRUE(printing::Imprimir_PosPrinter(QStringLiteral("A"), false).impresso);
    EXPECT_TRUE(data::dispositivos().PosPrinter().ativo());
    ASSERT_TRUE(printing::Imprimir_PosPrinter(QStringLiteral("B\n</corte_total>"), true).impresso);
    // One connection, one initialisation; the Bematech family's full cut.
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 41 0A 42 0A 1B 77");
}

TEST_F(ImprimirPosPrinterTest, CompanySettingsChooseModelAndPort)
{
    TcpSink sink;
    printer(0, closedPort());
    db().execCommitted(QStringLiteral("update EMPRESA set IMP_CONFIG = 'EMPRESA', IMP_MODELO = 2, IMP_PORTA = :P"),
                       {{"P", sink.port()}});
    data::reopenTBEmpresa();
    ASSERT_TRUE(printing::Imprimir_PosPrinter(QStringLiteral("</abre_gaveta>")).impresso);
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 1B 76 C8");
}

TEST_F(ImprimirPosPrinterTest, RefusedPortIsReportedLoggedAndRecorded)
{
    data::ctx().vPosicao = QStringLiteral("IMP4079");
    const int64_t errosAntes = scalar("select count(*) from ERROS");
    printer(1, closedPort());
    const auto r = printing::Imprimir_PosPrinter(QStringLiteral("cupom"));
    EXPECT_FALSE(r.impresso);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível conectar à impressora"))) << r.erro.toStdString();
    EXPECT_FALSE(data::dispositivos().PosPrinter().ativo());
    EXPECT_TRUE(zukLog().contains(QStringLiteral("ERRO: IMP4079-Imprimir_PosPrinter: ") + r.erro));
    EXPECT_EQ(scalar("select count(*) from ERROS"), errosAntes + 1);
    EXPECT_TRUE(script.records().empty()); // nothing shown: the caller decides

    // A port value that could name a file is refused before anything is opened.
    printer(1, QStringLiteral("/tmp/cupom.txt"));
    const auto f = printing::Imprimir_PosPrinter(QStringLiteral("cupom"));
    EXPECT_FALSE(f.impresso);
    EXPECT_TRUE(f.erro.startsWith(QStringLiteral("Porta da impressora inválida"))) << f.erro.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/cupom.txt")));

    // No port at all.
    printer(1, QString());
    EXPECT_EQ(printing::Imprimir_PosPrinter(QStringLiteral("cupom")).erro,
              QStringLiteral("Porta da impressora não configurada."));
}

TEST_F(ImprimirPosPrinterTest, FailureOffersARetryUntilTheOperatorGivesUp)
{
    printer(1, closedPort());
    script.answer(ui::mrRetry).answer(ui::mrCancel);
    EXPECT_FALSE(printing::imprimirPosPrinterComAviso(QStringLiteral("x")));
    ASSERT_EQ(script.records().size(), 2u); // one warning per failed attempt
    const QString aviso = script.records()[0].spec.text;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Não foi possível imprimir na impressora de cupom:\n")));
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\n\nTentar imprimir novamente?")));
    EXPECT_EQ(script.records()[0].spec.caption, QStringLiteral("::: Aviso :::"));

    // A printer that answers: no box at all.
    TcpSink sink;
    printer(1, sink.port());
    EXPECT_TRUE(printing::imprimirPosPrinterComAviso(QStringLiteral("x")));
    EXPECT_EQ(script.records().size(), 2u);
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 78 0A");
}

} // namespace
