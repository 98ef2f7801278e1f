// The cash dialog: the checks of "OK", the SUPRI_SANG rows and CONTROLE.INI dates it writes, its slips
// and the serial-number pick, on a private demo database.
#include "data/DataFixture.h"
#include "data/LoginControle.h"
#include "data/MainWindowVars.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "platform/ui/DialogScript.h"
#include "printing/TFrSupri_Sang.h"
#include "printing/USupri_Sang.h"
#include "sale/SaleSession.h"
#include "support/HexUtil.h"
#include "support/TcpSink.h"
#include <QKeyEvent>
#include <QTableWidget>
#include <stdexcept>

namespace
{

class SupriSangTest : public DataFixture
{
protected:
    const QDateTime agora{QDate(2026, 3, 10), QTime(9, 30, 15)};
    QStringList memos;
    QStringList relatorios;
    int falhasImpressao = 0;
    int cortes = 0;

    void SetUp() override
    {
        DataFixture::SetUp();
        data::mw().reset();
        printing::caixa() = {};
        os::Clock::setFixed(agora);
        connect();
        ASSERT_TRUE(dm->isConnected());
        data::mw().vCNPJ = QStringLiteral("123");
        data::ctx().vCodFunc = QStringLiteral("1");
        data::ctx().vNomeFunc = QStringLiteral("ANA");
    }
    void TearDown() override
    {
        data::mw().reset();
        DataFixture::TearDown();
    }

    printing::SupriSang dialogo(const char *modo)
    {
        data::ctx().vModoSupri_Sang = QString::fromLatin1(modo);
        printing::SupriSang::Saidas s;
        s.imprimirMemo = [this](const QString &t) {
            if (falhasImpressao > 0) {
                --falhasImpressao;
                throw std::runtime_error("impressora desligada");
            }
            memos << t;
        };
        s.fecharRelatorio = [this](print::MatrixReport &r) { relatorios << r.toText(); };
        s.cortarPapel = [this] { ++cortes; };
        printing::SupriSang d(s);
        d.FormShow();
        return d;
    }
    void setSwitch(const char *sigla, const char *status)
    {
        db().execCommitted(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", sigla}});
        if (status)
            db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
                               {{"S", sigla}, {"V", status}});
    }
    ini::IniFile controle() { return ini::IniFile(os::controleIni()); }
    int64_t linhas() { return scalar(QStringLiteral("select count(*) from SUPRI_SANG")); }
};

TEST_F(SupriSangTest, OkChain)
{
    struct Case {
        const char *modo;
        const char *nCaixa; // CONTROLE.INI NCAIXA, nullptr: missing
        const char *tFech;  // T_FECH_ZUK_CAIXA, nullptr: no row
        const char *valor;
        std::vector<ui::ModalResult> respostas;
        bool fecha;
        const char *ultimaCaixa; // last box text, "" none
    } cases[] = {
        {"SA",
         nullptr,
         nullptr,
         "100,00",
         {ui::mrOk},
         false,
         "Número do Caixa não configurado, entre em contato com seu suporte."},
        {"AB",
         "0",
         "SIM",
         "100,00",
         {ui::mrOk},
         false,
         "Número do Caixa não configurado, entre em contato com seu suporte."},
        {"AB", "0", "NAO", "", {}, true, ""},
        {"SA", "2", "SIM", "", {ui::mrOk}, false, "Sangria zerado não permitido"},
        {"SA", "2", "SIM", "0,00", {ui::mrOk}, false, "Sangria zerado não permitido"},
        {"SA", "2", "SIM", "12,3x", {ui::mrOk}, false, "Valor inválido,VERIFIQUE!"},
        {"SU", "2", "SIM", "1,2,3", {ui::mrOk}, false, "Valor inválido,VERIFIQUE!"},
        {"SA", "2", "SIM", "-5,00", {ui::mrOk}, false, "Valor negativo não permitido"},
        {"SU", "2", "SIM", "-0,01", {ui::mrOk}, false, "Valor negativo não permitido"},
        {"SA", "2", "SIM", "10.000,00", {}, true, ""},
        {"SA", "2", "SIM", "10.000,01", {ui::mrNo}, false, "confima o valor de 10000,01 na sangria?"},
        {"SA", "2", "SIM", "10.000,01", {ui::mrYes}, true, "confima o valor de 10000,01 na sangria?"},
        {"SA", "2", "SIM", "1.000.000.000,01", {ui::mrYes, ui::mrOk}, false, "Valor acima 1000000000,01 não permitido"},
        {"SU", "2", "SIM", "50.000,00", {}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.valor);
        QFile::remove(os::controleIni());
        if (c.nCaixa) {
            ASSERT_TRUE(controle().writeString(u"CAIXA_123", u"NCAIXA", QString::fromLatin1(c.nCaixa)));
        }
        setSwitch("T_FECH_ZUK_CAIXA", c.tFech);
        const int64_t antes = linhas();
        ui::DialogScript script;
        for (auto r : c.respostas)
            script.answer(r);
        auto d = dialogo(c.modo);
        (c.modo == std::string("AB")   ? d.valorAbertura
         : c.modo == std::string("SU") ? d.valorSup
                                       : d.valorSan) = QString::fromUtf8(c.valor);
        EXPECT_EQ(d.BTOKClick(), c.fecha);
        EXPECT_EQ(linhas(), antes + (c.fecha ? 1 : 0));
        EXPECT_EQ(script.records().empty() ? QString() : script.last().spec.text, QString::fromUtf8(c.ultimaCaixa));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(script.hasUnexpected());
        // The opening date only with a recorded opening.
        EXPECT_EQ(controle().valueExists(u"CAIXA_123_1", u"DATA_ABERTURA"), c.fecha && c.modo == std::string("AB"));
    }
}

TEST_F(SupriSangTest, RowsAndMemoSlips)
{
    data::ctx().vImpMemo = QStringLiteral("S");
    ASSERT_TRUE(controle().writeString(u"CAIXA_123", u"NCAIXA", u"3"));
    setSwitch("T_FECH_ZUK_CAIXA", "SIM");
    ui::DialogScript script;

    auto ab = dialogo("AB");
    EXPECT_EQ(controle().readString(u"CAIXA_123", u"VISUALIZAR_IMP"), QStringLiteral("N"));
    ab.valorAbertura = QStringLiteral("150");
    ASSERT_TRUE(ab.BTOKClick());
    EXPECT_EQ(ab.valorAbertura, QStringLiteral("150,00"));
    EXPECT_EQ(controle().readString(u"CAIXA_123_1", u"DATA_ABERTURA"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(controle().readString(u"CAIXA_123_1", u"HORA_ABERTURA"), QStringLiteral("09:30:15"));

    auto sa = dialogo("SA");
    sa.setHistoricoSan(QStringLiteral("troco banco"));
    sa.valorSan = QStringLiteral("1.234,5");
    ASSERT_TRUE(sa.BTOKClick());
    EXPECT_NE(sa.idGravado(), ab.idGravado());

    const auto row = db().unitOfWork([&](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select * from SUPRI_SANG where ID = :ID"), {{"ID", sa.idGravado()}});
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->date(QStringLiteral("DATA")), QDate(2026, 3, 10));
    EXPECT_EQ(row->time(QStringLiteral("HORA")), QTime(9, 30, 15));
    EXPECT_EQ(row->integer(QStringLiteral("CODFUNC")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("CODCAIXA")), 3);
    EXPECT_EQ(row->text(QStringLiteral("TIPO_SUPRI_SANG")).trimmed(), QStringLiteral("SANGRIA"));
    EXPECT_EQ(row->money(QStringLiteral("VALOR")), text::Money::fromRaw(12345000));
    EXPECT_EQ(row->text(QStringLiteral("HISTORICO")).trimmed(), QStringLiteral("TROCO BANCO"));
    const auto abRow = db().unitOfWork([&](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select * from SUPRI_SANG where ID = :ID"), {{"ID", ab.idGravado()}});
    });
    ASSERT_TRUE(abRow);
    EXPECT_EQ(abRow->text(QStringLiteral("TIPO_SUPRI_SANG")).trimmed(), QStringLiteral("SUPRIMENTO"));
    EXPECT_EQ(abRow->text(QStringLiteral("HISTORICO")).trimmed(), QStringLiteral("ABERTURA DE CAIXA"));

    ASSERT_EQ(memos.size(), 2);
    const QString cabecalho =
        QStringLiteral("10/03/2026  09:30:15\nLOJA MODELO\nAVENIDA DAS PALMEIRAS,Tel:(35) 3333-1000\n") +
        QString(42, QLatin1Char('=')) +
        QStringLiteral("\nData....:10/03/2026\nHora....:09:30:15\nCaixa...:3\nFuncion.:1-ANA\n");
    const QString rodape = QStringLiteral("\n\n") + QString(42, QLatin1Char('=')) +
                           QStringLiteral("\n\n\n.\n</abre_gaveta>\n</corte_total>");
    EXPECT_EQ(memos[0], cabecalho + QStringLiteral("Operação:Suprimento\nValor...:      150,00") + rodape);
    EXPECT_EQ(memos[1],
              cabecalho + QStringLiteral("Operação:Sangria\nHistórico: TROCO BANCO\nValor...:    1.234,50") + rodape);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(SupriSangTest, MatrixSlip)
{
    ASSERT_TRUE(controle().writeString(u"CAIXA_123", u"NCAIXA", u"3"));
    auto su = dialogo("SU");
    su.setHistoricoSup(QStringLiteral("reforço"));
    su.valorSup = QStringLiteral("75,5");
    ASSERT_TRUE(su.BTOKClick());
    ASSERT_EQ(relatorios.size(), 1);
    const QStringList l = relatorios[0].split(QLatin1Char('\n'));
    ASSERT_GE(l.size(), 18);
    EXPECT_EQ(l[0], QStringLiteral("_"));
    EXPECT_EQ(l[1], QStringLiteral("           10/03/2026  09:30:15"));
    EXPECT_EQ(l[2], QStringLiteral("        LOJA MODELO"));
    EXPECT_EQ(l[4], QString(42, QLatin1Char('=')));
    EXPECT_EQ(l[7], QStringLiteral("Caixa...:3"));
    EXPECT_EQ(l[9], QStringLiteral("Operação:Suprimento"));
    EXPECT_EQ(l[10], QStringLiteral("Valor...:     75,50"));
    EXPECT_EQ(l[11], QString(42, QLatin1Char('=')));
    EXPECT_EQ(l[17], QStringLiteral("."));
    EXPECT_EQ(cortes, 1);
}

// The window's own outputs: after the matrix slip the receipt printer cuts the paper and opens the drawer.
TEST_F(SupriSangTest, MatrixSlipCutsThePaperAndOpensTheDrawer)
{
    TcpSink sink;
    writeConf(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nModelo=1\r\nPorta=%2\r\n")
                  .arg(tdb.path(), sink.port()));
    data::ctx().vModoSupri_Sang = QStringLiteral("SU");
    printing::SupriSang::Saidas s;
    s.fecharRelatorio = [this](print::MatrixReport &r) { relatorios << r.toText(); };
    printing::SupriSang su(s);
    su.FormShow();
    su.setHistoricoSup(QStringLiteral("troco"));
    su.valorSup = QStringLiteral("10");
    ASSERT_TRUE(su.BTOKClick());
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 1D 56 42 00 1B 70 00 19 FA");
}

TEST_F(SupriSangTest, FailedInsertKeepsTheDialogOpenAndTheTillClosed)
{
    db().runScriptText(QStringLiteral("alter table SUPRI_SANG add constraint CK_SUPRI_TESTE check (VALOR < 50);"));
    db().clearStatementCache();
    setSwitch("T_FECH_ZUK_CAIXA", "NAO");
    ui::DialogScript script;
    script.answer(ui::mrOk);
    auto ab = dialogo("AB");
    ab.valorAbertura = QStringLiteral("100,00");
    EXPECT_FALSE(ab.BTOKClick());
    EXPECT_TRUE(script.last().spec.text.startsWith(QStringLiteral("Não foi possível gravar o movimento do caixa")));
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(controle().valueExists(u"CAIXA_123_1", u"DATA_ABERTURA"));
    EXPECT_TRUE(relatorios.isEmpty());
    ab.valorAbertura = QStringLiteral("10,00");
    EXPECT_TRUE(ab.BTOKClick());
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(SupriSangTest, FailedSlipOffersRetryAndKeepsTheMovement)
{
    data::ctx().vImpMemo = QStringLiteral("S");
    setSwitch("T_FECH_ZUK_CAIXA", "NAO");
    ui::DialogScript script;
    falhasImpressao = 2;
    script.answer(ui::mrRetry).answer(ui::mrCancel);
    auto su = dialogo("SU");
    su.valorSup = QStringLiteral("20");
    EXPECT_TRUE(su.BTOKClick());
    EXPECT_EQ(linhas(), 1);
    EXPECT_TRUE(memos.isEmpty());
    EXPECT_EQ(script.records().size(), 2u);
    falhasImpressao = 1;
    script.answer(ui::mrRetry);
    auto sa = dialogo("SA");
    sa.valorSan = QStringLiteral("5");
    EXPECT_TRUE(sa.BTOKClick());
    EXPECT_EQ(memos.size(), 1) << "printed on the retry";
    EXPECT_EQ(linhas(), 2);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(SupriSangTest, SerialPick)
{
    sale::session().vCodigo = QStringLiteral("42");
    sale::session().vNumSerie = QStringLiteral("ANTIGO");
    auto d = dialogo("NSERIE");
    ASSERT_EQ(d.series.size(), 3u) << "only serials not sold";
    d.filtrarSeries(QStringLiteral("0003"));
    ASSERT_EQ(d.series.size(), 1u);
    d.Utilizar();
    EXPECT_EQ(sale::session().vNumSerie, QStringLiteral("LQ200-2025-0003"));
    d.Sair();
    EXPECT_TRUE(sale::session().vNumSerie.isEmpty());
    d.filtrarSeries(QStringLiteral("nada"));
    d.Utilizar();
    EXPECT_TRUE(sale::session().vNumSerie.isEmpty());
    EXPECT_FALSE(d.BTOKClick()) << "no cash movement in the serial pick";
    EXPECT_EQ(linhas(), 0);
}

TEST_F(SupriSangTest, EscInTheSerialPickAttachesNoSerial)
{
    sale::session().vCodigo = QStringLiteral("42");
    data::ctx().vModoSupri_Sang = QStringLiteral("NSERIE");
    sale::session().vNumSerie = QStringLiteral("DE OUTRO PRODUTO");
    printing::TFrSupri_Sang FrSupri_Sang;
    FrSupri_Sang.show();
    ASSERT_EQ(FrSupri_Sang.DBGridSerie->rowCount(), 3);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&FrSupri_Sang, &esc);
    EXPECT_FALSE(FrSupri_Sang.isVisible());
    EXPECT_EQ(FrSupri_Sang.result(), QDialog::Rejected);
    EXPECT_TRUE(sale::session().vNumSerie.isEmpty());
}

} // namespace
