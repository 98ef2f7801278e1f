// The cash reports X, XD and Z and the general balance over a fixture day: every figure of each layout,
// the sums per payment condition under each setting, and the printed texts against goldens.
#include "CaixaDiaFixture.h"
#include "common/ufrmStatus.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "printing/RelatoriosCaixa.h"
#include <QDir>
#include <QFile>

namespace
{

using printing::ColunaOperador;
using printing::FigurasCaixa;
using printing::FiltroCaixa;

class CashReportTest : public CaixaDiaFixture
{
protected:
    QStringList impressos;
    QStringList matriciais;
    int falhas = 0;

    printing::RelatoriosCaixa relatorios(const char *data = "10/03/2026")
    {
        printing::RelatoriosCaixa::Saidas s;
        s.imprimirMemo = [this](const QString &t) {
            if (falhas > 0) {
                --falhas;
                return printing::ResultadoImpressao{false, QStringLiteral("impressora sem papel")};
            }
            impressos << t;
            return printing::ResultadoImpressao{true, {}};
        };
        s.fecharRelatorio = [this](print::MatrixReport &r) { matriciais << r.toText(); };
        printing::RelatoriosCaixa r(s);
        r.dataTexto = QString::fromLatin1(data);
        r.cnpj = QStringLiteral("123");
        return r;
    }

    FigurasCaixa figuras(std::optional<int> op, ColunaOperador coluna, bool balcao)
    {
        FigurasCaixa f;
        db().unitOfWork([&](db::Transaction &tx) {
            const FiltroCaixa filtro{dia, op};
            printing::somarSupriSang(tx, filtro, f);
            printing::somarVendas(tx, filtro, coluna, balcao, f);
            printing::somarRecebimentos(tx, filtro, f);
        });
        return f;
    }

    // The golden file's text; a missing golden is written when TROB_UPDATE_GOLDEN is set.
    void golden(const QString &nome, const QString &texto)
    {
        const QString path = qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/printing/golden/") + nome;
        if (qEnvironmentVariableIsSet("TROB_UPDATE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(texto.toUtf8());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), texto.toStdString()) << nome.toStdString();
    }
};

TEST_F(CashReportTest, FiguresOfEachSelection)
{
    struct Case {
        const char *nome;
        std::optional<int> op;
        ColunaOperador coluna;
        // Sup San A C P K DA DC DP RA RC RK, then TOTAL VENDAS, TOTAL LIQUIDO, SALDO DINHEIRO
        const char *v[15];
    } cases[] = {
        // ANA as seller: 1001, 1002, 1003, 1006, 1008, 1011.
        {"seller",
         1,
         ColunaOperador::CODFUNC,
         {"150", "170", "105", "270", "300", "50", "-40", "-15", "-30", "90", "30", "20", "725", "620", "135"}},
        // ANA as cashier: 1007 comes in, 1008 goes out; 1010 has no FUNCION row.
        {"cashier",
         1,
         ColunaOperador::COD_CAIXA,
         {"150", "170", "165", "200", "300", "50", "-40", "-15", "-30", "90", "30", "20", "715", "610", "195"}},
        // Every operator (general balance): 1007 and 1008 both, CARLOS's withdrawal and settlement.
        {"all",
         std::nullopt,
         ColunaOperador::CODFUNC,
         {"150", "240", "165", "270", "300", "50", "-40", "-15", "-30", "390", "30", "20", "785", "610", "425"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        const FigurasCaixa f = figuras(c.op, c.coluna, false);
        const text::Money got[15] = {f.Sup,
                                     f.San,
                                     f.A,
                                     f.C,
                                     f.P,
                                     f.K,
                                     f.DA,
                                     f.DC,
                                     f.DP,
                                     f.RA,
                                     f.RC,
                                     f.RK,
                                     f.totalVendas(),
                                     f.totalLiquido(),
                                     f.saldoDinheiro()};
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(got[i], m(c.v[i])) << "figure " << i;
    }
}

TEST_F(CashReportTest, TheNextDayIsInNoFigure)
{
    // A sale, its payment, a settlement and a withdrawal of the day after: the day's figures stay as they
    // were, and the day after has them.
    const QString V = QStringLiteral("VENDA");
    const auto somas = [this] {
        const FigurasCaixa f = figuras(std::nullopt, ColunaOperador::CODFUNC, false);
        return std::vector<text::Money>{f.Sup, f.San, f.A, f.RA, f.totalVendas(), f.saldoDinheiro()};
    };
    const std::vector<text::Money> antes = somas();
    mov(1012, 1, 1, V, "FECHADO", "", "N", 1);
    pgto(1012, "Dinheiro", "600,00", 1, "ZUK", std::nullopt, 1);
    quit(7, "800,00", "0", "0", "S", 1, "Q", 1);
    supri(7, 1, "SANGRIA", "888,00", "AMANHA", 1);
    EXPECT_EQ(somas(), antes);
    FigurasCaixa amanha;
    db().unitOfWork([&](db::Transaction &tx) {
        const FiltroCaixa filtro{dia.addDays(1), std::nullopt};
        printing::somarSupriSang(tx, filtro, amanha);
        printing::somarVendas(tx, filtro, ColunaOperador::CODFUNC, false, amanha);
        printing::somarRecebimentos(tx, filtro, amanha);
    });
    EXPECT_EQ(amanha.San, m("888"));
    EXPECT_EQ(amanha.A, m("600"));
    EXPECT_EQ(amanha.RA, m("800"));
    // The X report of the day prints the day's figures only.
    auto r = relatorios();
    const QStringList l = r.Impressao_Caixa_MEMO(QStringLiteral("X")).memo;
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("888,00")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("AMANHA")));
}

TEST_F(CashReportTest, CounterAndDeliveryFigures)
{
    const FigurasCaixa f = figuras(1, ColunaOperador::CODFUNC, true);
    // Counter: 1001 (N) and 1008 (null); delivery: 1002. The Pix of 1006 is in neither.
    EXPECT_EQ(f.BA, m("105"));
    EXPECT_EQ(f.BC, m("70"));
    EXPECT_EQ(f.BP, m("0"));
    EXPECT_EQ(f.BK, m("50"));
    EXPECT_EQ(f.EA, m("0"));
    EXPECT_EQ(f.EC, m("200"));
    EXPECT_EQ(f.EP, m("300"));
    EXPECT_EQ(f.EK, m("0"));
    // The counter and delivery parts add up to the sales.
    EXPECT_EQ(f.BA + f.BC + f.BP + f.BK + f.EA + f.EC + f.EP + f.EK, f.totalVendas());
}

TEST_F(CashReportTest, SumsPerPaymentCondition)
{
    using Somas = std::map<int, const char *>;
    struct Case {
        const char *tFech; // nullptr: no row
        Somas vendas, devolucoes, totais, entregas;
    } cases[] = {
        // No row: sales and delivery by cashier (1007 and 1010 in, 1008 out), returns and totals by seller.
        {nullptr,
         {{1, "193"}, {2, "200"}, {5, "300"}, {8, "50"}, {10, "25"}},
         {{1, "-40"}, {2, "-15"}, {5, "-30"}, {8, "-10"}},
         {{1, "917"}, {2, "255"}, {5, "270"}, {8, "40"}, {10, "25"}},
         {{2, "200"}, {5, "300"}}},
        {"SIM",
         {{1, "193"}, {2, "200"}, {5, "300"}, {8, "50"}, {10, "25"}},
         {{1, "-40"}, {2, "-15"}, {5, "-30"}, {8, "-10"}},
         {{1, "1010"}, {2, "185"}, {5, "270"}, {8, "40"}, {10, "25"}},
         {{2, "200"}, {5, "300"}}},
        {"NAO",
         {{1, "100"}, {2, "270"}, {5, "300"}, {8, "50"}, {10, "25"}},
         {{1, "-40"}, {2, "-15"}, {5, "-30"}, {8, "-10"}},
         {{1, "917"}, {2, "255"}, {5, "270"}, {8, "40"}, {10, "25"}},
         {{2, "200"}, {5, "300"}}},
    };
    const auto conferir = [](const printing::SomaPorCondicao &got, const Somas &want, const char *secao) {
        SCOPED_TRACE(secao);
        std::map<int, text::Money> w;
        for (const auto &[id, v] : want)
            w[id] = m(v);
        EXPECT_EQ(got, w);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tFech ? c.tFech : "no row");
        const printing::ChaveFechCaixa t{c.tFech ? QString::fromLatin1(c.tFech) : QString()};
        db().unitOfWork([&](db::Transaction &tx) {
            conferir(printing::BuscarVenda_Condicao(tx, dia, 1, QStringLiteral("ZUK"), t), c.vendas, "vendas");
            conferir(printing::BuscarDevolucao_Condicao(tx, dia, 1, QStringLiteral("ZUK"), t), c.devolucoes,
                     "devolucoes");
            conferir(printing::BuscarTotal_Condicao(tx, dia, 1, t), c.totais, "totais");
            conferir(printing::BuscarVenda_Condicao(tx, dia, 1, QStringLiteral("ENTREGA"), t), c.entregas, "entregas");
            // Settlements always by the settlement's operator: the line of origin ACERTO and the one without.
            conferir(printing::BuscarRECEBIMENTO_Condicao(tx, dia, 1, QStringLiteral("ACERTO")), {{1, "80"}, {2, "10"}},
                     "recebimentos");
        });
    }
}

TEST_F(CashReportTest, TextReportsMatchGoldens)
{
    setSwitch("COND_PGTO_ZUK", "SIM");
    setSwitch("T_FECH_ZUK_CAIXA", "SIM");
    auto r = relatorios();
    for (const char *tipo : {"X", "XD", "Z"}) {
        SCOPED_TRACE(tipo);
        impressos.clear();
        const auto res = r.Impressao_Caixa_MEMO(QString::fromLatin1(tipo));
        ASSERT_TRUE(res.montado) << res.erro.toStdString();
        EXPECT_TRUE(res.impresso);
        ASSERT_EQ(impressos.size(), 1);
        golden(QStringLiteral("caixa_texto_%1.txt").arg(QString::fromLatin1(tipo).toLower()), impressos[0]);
        EXPECT_EQ(common::statusShownText(), QString()) << "status window left open";
    }
    impressos.clear();
    ASSERT_TRUE(r.Impressao_Caixa_MEMO_CondPGTO(QStringLiteral("XD")).montado);
    ASSERT_EQ(impressos.size(), 1);
    golden(QStringLiteral("caixa_condicao_xd.txt"), impressos[0]);
}

TEST_F(CashReportTest, MatrixReportsMatchGoldens)
{
    auto r = relatorios();
    for (const char *tipo : {"X", "XD", "Z"}) {
        SCOPED_TRACE(tipo);
        matriciais.clear();
        const auto res = r.Impressao_Caixa(QString::fromLatin1(tipo));
        ASSERT_TRUE(res.montado) << res.erro.toStdString();
        ASSERT_EQ(matriciais.size(), 1);
        golden(QStringLiteral("caixa_matricial_%1.txt").arg(QString::fromLatin1(tipo).toLower()), matriciais[0]);
    }
    matriciais.clear();
    ASSERT_TRUE(r.BTSaldoGeralClick().montado);
    ASSERT_EQ(matriciais.size(), 1);
    golden(QStringLiteral("saldo_geral.txt"), matriciais[0]);
}

TEST_F(CashReportTest, XAndZDifferOnlyInTitle)
{
    auto r = relatorios();
    const QStringList x = r.Impressao_Caixa_MEMO(QStringLiteral("X")).memo;
    const QStringList z = r.Impressao_Caixa_MEMO(QStringLiteral("Z")).memo;
    ASSERT_EQ(x.size(), z.size());
    for (int i = 0; i < x.size(); ++i) {
        if (i != 4) {
            EXPECT_EQ(x[i], z[i]) << i;
        }
    }
    EXPECT_EQ(x[4], QStringLiteral("                      RESUMO"));
    EXPECT_EQ(z[4], QStringLiteral("                FECHAMENTO DE CAIXA"));
}

TEST_F(CashReportTest, ConditionReportBySwitch)
{
    struct Case {
        const char *condPgto; // nullptr: no row
        bool recebimentos;
    } cases[] = {{nullptr, false}, {"SIM", true}, {"NAO", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condPgto ? c.condPgto : "no row");
        setSwitch("COND_PGTO_ZUK", c.condPgto);
        auto r = relatorios();
        const QStringList l = r.Impressao_Caixa_MEMO_CondPGTO(QStringLiteral("X")).memo;
        const int rec = l.indexOf(QStringLiteral("          RECEBIMENTO"));
        ASSERT_GT(rec, 0);
        EXPECT_EQ(l[rec + 2] == QStringLiteral("DINHEIRO.......       80,00"), c.recebimentos)
            << l[rec + 2].toStdString();
        // TOTAL GERAL: condition 1 carries supplies less withdrawals (917 + 150 - 170); the net total is the sum
        // of the printed lines.
        const int tot = l.indexOf(QStringLiteral("          TOTAL GERAL "));
        ASSERT_GT(tot, 0);
        EXPECT_EQ(l[tot + 2], QStringLiteral("DINHEIRO.......      897,00"));
        EXPECT_EQ(l[tot + 3], QStringLiteral("CHEQUE PRE.....      255,00"));
        EXPECT_TRUE(l.contains(QStringLiteral("Total Liquido..    1.487,00")));
    }
}

TEST_F(CashReportTest, ReportOutcomes)
{
    // A printer failure comes back with its reason, after the layout was built.
    falhas = 1;
    auto r = relatorios();
    auto res = r.Impressao_Caixa_MEMO(QStringLiteral("X"));
    EXPECT_TRUE(res.montado);
    EXPECT_FALSE(res.impresso);
    EXPECT_EQ(res.erro, QStringLiteral("impressora sem papel"));
    // Only shown: nothing printed.
    r.soVisualizar = true;
    impressos.clear();
    res = r.Impressao_Caixa_MEMO(QStringLiteral("XD"));
    EXPECT_TRUE(res.montado);
    EXPECT_FALSE(res.impresso);
    EXPECT_TRUE(impressos.isEmpty());
    // A date that is no date: nothing read, a message, the status window closed.
    auto ruim = relatorios("31/02/2026");
    res = ruim.Impressao_Caixa(QStringLiteral("X"));
    EXPECT_FALSE(res.montado);
    EXPECT_EQ(res.erro, QStringLiteral("Data inválida: 31/02/2026, VERIFIQUE!"));
    EXPECT_EQ(common::statusShownText(), QString());
    // A day without entries prints zeros.
    auto vazio = relatorios("11/03/2026");
    const QStringList l = vazio.Impressao_Caixa_MEMO(QStringLiteral("X")).memo;
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL LIQUIDO.:        0,00")));
    // CONTROLE.INI keys seeded by the report.
    ini::IniFile controle(os::controleIni());
    EXPECT_EQ(controle.readString(u"CAIXA_123", u"NCAIXA"), QStringLiteral("0"));
    EXPECT_EQ(controle.readString(u"CAIXA_123", u"VISUALIZAR_IMP"), QStringLiteral("N"));
}

TEST(CashReportRouting, LayoutBySwitches)
{
    using printing::LayoutCaixa;
    struct Case {
        const char *tipo, *memo, *cond, *fech;
        LayoutCaixa want;
    } cases[] = {
        {"X", "N", "SIM", "SIM", LayoutCaixa::Matricial}, {"XD", "", "SIM", "SIM", LayoutCaixa::Matricial},
        {"Z", "N", "SIM", "SIM", LayoutCaixa::Matricial}, {"X", "S", "SIM", "SIM", LayoutCaixa::MemoCondPgto},
        {"X", "S", "SIM", "NAO", LayoutCaixa::Memo},      {"X", "S", "SIM", "", LayoutCaixa::Memo},
        {"X", "S", "", "SIM", LayoutCaixa::Memo},         {"XD", "S", "SIM", "NAO", LayoutCaixa::MemoCondPgto},
        {"XD", "S", "NAO", "SIM", LayoutCaixa::Memo},     {"Z", "S", "SIM", "", LayoutCaixa::MemoCondPgto},
        {"Z", "S", "", "SIM", LayoutCaixa::Memo},         {"Z", "S", "NAO", "NAO", LayoutCaixa::Memo},
    };
    for (const Case &c : cases)
        EXPECT_EQ(printing::rotaRelatorio(QString::fromLatin1(c.tipo), QString::fromLatin1(c.memo),
                                          QString::fromLatin1(c.cond), QString::fromLatin1(c.fech)),
                  c.want)
            << c.tipo << " " << c.memo << " " << c.cond << " " << c.fech;
}

} // namespace
