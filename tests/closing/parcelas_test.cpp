// Instalment and cheque plans: generation, typed amounts, date checks and the checks of "Fechar".
#include "closing/Parcelas.h"
#include "platform/text/Format.h"
#include <gtest/gtest.h>

using closing::FecharDecisao;
using closing::FecharEntrada;
using closing::LinhaParcela;

namespace
{

const QDate kHojeParcelas(2026, 3, 10);

text::Money reais(const char *t)
{
    return *text::parseAmount(QString::fromLatin1(t));
}

QString dia(int dias)
{
    return text::formatDate(kHojeParcelas.addDays(dias));
}

QStringList valores(const closing::Geracao &g)
{
    QStringList v;
    for (const LinhaParcela &l : g.linhas)
        v << l.valor;
    return v;
}

} // namespace

TEST(ParcelasGeracao, SplitsTheAmountAndTheLastRowAbsorbsTheRounding)
{
    struct Caso {
        const char *total;
        const char *quantidade;
        QStringList valores;
        const char *totalParcelas;
    } casos[] = {
        {"100", "3", {"33,33", "33,33", "33,34"}, "100,00"},
        {"100", "6", {"16,67", "16,67", "16,67", "16,67", "16,67", "16,65"}, "100,00"},
        {"10", "4", {"2,50", "2,50", "2,50", "2,50"}, "10,00"},
        {"100,1", "3", {"33,37", "33,37", "33,36"}, "100,10"},
        {"-90", "2", {"-45,00", "-45,00"}, "-90,00"},
    };
    for (const Caso &c : casos) {
        const auto g =
            closing::GeraParcelas(reais(c.total), QString::fromLatin1(c.quantidade), QString(), 0, kHojeParcelas);
        SCOPED_TRACE(std::string(c.total) + " em " + c.quantidade);
        ASSERT_TRUE(g.ok()) << g.aviso.toStdString();
        EXPECT_EQ(valores(g), c.valores);
        EXPECT_EQ(g.totalParcelas, QString::fromLatin1(c.totalParcelas));
    }
}

TEST(ParcelasGeracao, DueDatesAndDays)
{
    // vDiasPrazo 0 means every 30 days.
    auto g = closing::GeraParcelas(reais("90"), QStringLiteral("3"), QString(), 0, kHojeParcelas);
    ASSERT_TRUE(g.ok());
    ASSERT_EQ(g.linhas.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g.linhas[k].data, dia(30 * (k + 1)));
        EXPECT_EQ(g.linhas[k].dias, QString::number(30 * (k + 1)));
    }
    // Another interval.
    g = closing::GeraParcelas(reais("90"), QStringLiteral("2"), QString(), 15, kHojeParcelas);
    EXPECT_EQ(g.linhas[1].data, dia(30));
    EXPECT_EQ(g.linhas[1].dias, QStringLiteral("30"));
    // One instalment: a month ahead whatever the interval, and its days agree with its date.
    g = closing::GeraParcelas(reais("150"), QStringLiteral("1"), QString(), 15, kHojeParcelas);
    ASSERT_EQ(g.linhas.size(), 1u);
    EXPECT_EQ(g.linhas[0], (LinhaParcela{QStringLiteral("30"), dia(30), QStringLiteral("150,00")}));
    EXPECT_EQ(g.totalParcelas, QStringLiteral("150,00"));
}

TEST(ParcelasGeracao, FixedDayOfTheMonth)
{
    // 10/03/2026 + 30, 60 = 09/04, 09/05 -> day 20 of those months.
    auto g = closing::GeraParcelas(reais("100"), QStringLiteral("2"), QStringLiteral(" 20 "), 30, kHojeParcelas);
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g.linhas[0].data, QStringLiteral("20/04/2026"));
    EXPECT_EQ(g.linhas[0].dias, QString::number(kHojeParcelas.daysTo(QDate(2026, 4, 20))));
    EXPECT_EQ(g.linhas[1].data, QStringLiteral("20/05/2026"));

    // Day 31 in April: generation stops there, the later rows stay empty and the total is untouched.
    g = closing::GeraParcelas(reais("100"), QStringLiteral("3"), QStringLiteral("31"), 30, kHojeParcelas);
    EXPECT_EQ(g.aviso, QStringLiteral("Data 31/04/2026 não é válida, VERIFIQUE!"));
    ASSERT_EQ(g.linhas.size(), 3u);
    EXPECT_TRUE(g.linhas[0].data.isEmpty());
    EXPECT_TRUE(g.linhas[2].valor.isEmpty());
    EXPECT_TRUE(g.totalParcelas.isEmpty());

    g = closing::GeraParcelas(reais("100"), QStringLiteral("1"), QStringLiteral("31"), 30, kHojeParcelas);
    EXPECT_EQ(g.aviso, QStringLiteral("Data não é válida, VERIFIQUE!"));
    EXPECT_TRUE(g.linhas.empty());

    g = closing::GeraParcelas(reais("100"), QStringLiteral("3"), QStringLiteral("x"), 30, kHojeParcelas);
    EXPECT_EQ(g.aviso, QStringLiteral("Dia não é válido, VERIFIQUE!"));
}

TEST(ParcelasGeracao, QuantityThatIsNotAPositiveWholeNumberIsRefused)
{
    for (const char *q : {"0", "-2", "", "abc", "2,5"}) {
        const auto g = closing::GeraParcelas(reais("100"), QString::fromLatin1(q), QString(), 30, kHojeParcelas);
        EXPECT_FALSE(g.ok()) << q;
        EXPECT_TRUE(g.aviso.contains(QStringLiteral("inválida"))) << q;
        EXPECT_TRUE(g.linhas.empty());
        EXPECT_FALSE(closing::GeraParcelas_Cheque(reais("100"), QString::fromLatin1(q), kHojeParcelas).ok()) << q;
    }
}

TEST(ParcelasGeracao, Cheques)
{
    auto g = closing::GeraParcelas_Cheque(reais("250"), QStringLiteral("2"), kHojeParcelas);
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g.linhas[0], (LinhaParcela{QString(), dia(30), QStringLiteral("125,00")}));
    EXPECT_EQ(g.linhas[1], (LinhaParcela{QString(), dia(60), QStringLiteral("125,00")}));
    EXPECT_EQ(g.totalParcelas, QStringLiteral("250,00"));
    g = closing::GeraParcelas_Cheque(reais("100"), QStringLiteral("3"), kHojeParcelas);
    EXPECT_EQ(valores(g), (QStringList{"33,33", "33,33", "33,34"}));
    g = closing::GeraParcelas_Cheque(reais("80"), QStringLiteral("1"), kHojeParcelas);
    EXPECT_EQ(g.linhas.at(0).data, dia(30));
    EXPECT_EQ(g.totalParcelas, QStringLiteral("80,00"));
}

TEST(ParcelasValor, TypedAmounts)
{
    struct Caso {
        const char *texto;
        std::optional<qint64> centavos;
    } casos[] = {{"1.234,56", 123456}, {"1234,56", 123456}, {"12.5", 1250},        {"12,5", 1250},
                 {" 7 ", 700},         {"", std::nullopt},  {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const Caso &c : casos) {
        const auto v = closing::lerValor(QString::fromLatin1(c.texto));
        if (!c.centavos) {
            EXPECT_FALSE(v.has_value()) << c.texto;
            continue;
        }
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->raw(), *c.centavos * 100) << c.texto;
    }
    EXPECT_EQ(closing::formatarValor(*closing::lerValor(QStringLiteral("12.5"))), QStringLiteral("12,50"));
}

TEST(ParcelasDatas, Checks)
{
    EXPECT_TRUE(closing::Validar_Data(QStringLiteral("29/02/2028")));
    EXPECT_FALSE(closing::Validar_Data(QStringLiteral("31/04/2026")));
    EXPECT_FALSE(closing::Validar_Data(QStringLiteral("  /  /    ")));
    EXPECT_TRUE(closing::Validar_Data_Futura(dia(0), kHojeParcelas));
    EXPECT_TRUE(closing::Validar_Data_Futura(dia(1), kHojeParcelas));
    EXPECT_FALSE(closing::Validar_Data_Futura(dia(-1), kHojeParcelas));
    EXPECT_FALSE(closing::Validar_Data_Futura(QString(), kHojeParcelas));
    const std::vector<LinhaParcela> linhas{{"30", dia(30), "1"}, {"30", dia(30), "1"}, {"60", dia(60), "1"}};
    EXPECT_FALSE(closing::Validar_DataVenc_repetida(linhas, dia(30)));
    EXPECT_TRUE(closing::Validar_DataVenc_repetida(linhas, dia(60)));
}

namespace
{

FecharEntrada plano(std::vector<LinhaParcela> parcelas, const char *total = "100")
{
    FecharEntrada e;
    e.parcelasNaLinha = true;
    e.totalAPrazo = reais(total);
    e.totalParcelas = closing::formatarValor(*closing::somaValores(parcelas));
    e.parcelas = std::move(parcelas);
    e.totalParcelasCheque = QStringLiteral("0,00");
    e.hoje = kHojeParcelas;
    return e;
}

} // namespace

TEST(ParcelasFechar, InstalmentChecks)
{
    struct Caso {
        const char *nome;
        FecharEntrada entrada;
        FecharDecisao::Passo passo;
        QString aviso;
    } casos[] = {
        {"ok", plano({{"30", dia(30), "50,00"}, {"60", dia(60), "50,00"}}), FecharDecisao::Gravar, {}},
        {"today", plano({{"0", dia(0), "100,00"}}), FecharDecisao::Gravar, {}},
        {"repeated", plano({{"30", dia(30), "40"}, {"30", dia(30), "30"}, {"30", dia(30), "30"}}),
         FecharDecisao::Recusado, "Data Venc. repetida  " + dia(30) + ", VERIFIQUE!"},
        {"past", plano({{"-1", dia(-1), "50,00"}, {"60", dia(60), "50,00"}}), FecharDecisao::Recusado,
         "Data Venc. menor data do dia  " + dia(-1) + ", VERIFIQUE!"},
        {"empty cell", plano({{"30", dia(30), "50,00"}, {"", "", "50,00"}}), FecharDecisao::Recusado,
         "Data Venc. menor data do dia  , VERIFIQUE!"},
        {"total differs", plano({{"30", dia(30), "50,00"}, {"60", dia(60), "49,99"}}), FecharDecisao::Recusado,
         "O Total das Parcelas diferente do Total do Aprazo, VERIFIQUE!"},
        {"not generated",
         [] {
             auto e = plano({{"", "", ""}});
             e.totalParcelas = QStringLiteral("0,00");
             return e;
         }(),
         FecharDecisao::Recusado, "Parcelas não encotrado, verifique!"},
    };
    for (const Caso &c : casos) {
        const auto d = closing::verificarFechar(c.entrada);
        EXPECT_EQ(d.passo, c.passo) << c.nome;
        EXPECT_EQ(d.aviso, c.aviso) << c.nome;
    }
    // Half a cent below the shown total passes: the totals are compared as they are shown.
    auto e = plano({{"30", dia(30), "100,004"}});
    EXPECT_EQ(closing::verificarFechar(e).passo, FecharDecisao::Gravar);
}

TEST(ParcelasFechar, ChequesAfterInstalments)
{
    auto e = plano({{"30", dia(30), "100,00"}});
    e.totalCheque = reais("250");
    // Cheque rows not generated yet: the cheque tab comes next.
    EXPECT_EQ(closing::verificarFechar(e).passo, FecharDecisao::AbrirCheque);
    e.cheques = {{"001", dia(30), "125,00"}, {"002", dia(60), "125,00"}};
    e.totalParcelasCheque = QStringLiteral("250,00");
    EXPECT_EQ(closing::verificarFechar(e).passo, FecharDecisao::Gravar);
    // Cheques whose sum differs from the cheque part are refused like instalments.
    e.cheques[1].valor = QStringLiteral("120,00");
    auto d = closing::verificarFechar(e);
    EXPECT_EQ(d.passo, FecharDecisao::Recusado);
    EXPECT_TRUE(d.caixa);
    EXPECT_EQ(d.aviso, QStringLiteral("O Total dos Cheques diferente do Total do(s) Cheque(s), VERIFIQUE!"));
    e.cheques[1] = {"002", "31/04/2026", "125,00"};
    EXPECT_EQ(closing::verificarFechar(e).aviso, QStringLiteral("Data inválida 31/04/2026, verifique!"));

    // Cheque only: the instalment checks are skipped (no credit part), also with a stale instalment grid.
    FecharEntrada so;
    so.hoje = kHojeParcelas;
    so.parcelasNaLinha = false;
    so.totalParcelas = QStringLiteral("0,00");
    so.parcelas = {{"", "", ""}};
    so.totalCheque = reais("250");
    so.totalParcelasCheque = QStringLiteral("250,00");
    so.cheques = {{"", dia(30), "250"}};
    EXPECT_EQ(closing::verificarFechar(so).passo, FecharDecisao::Gravar);
}

TEST(ParcelasFechar, RowsHandedToTheSale)
{
    const auto p = closing::parcelasDaGrade({{"30", dia(30), "1.234,50"}, {"60", dia(60), " "}});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].dias, 30);
    EXPECT_EQ(p[0].vencimento, kHojeParcelas.addDays(30));
    EXPECT_EQ(p[0].valor, reais("1234,5"));
    EXPECT_FALSE(p[0].valorVazio);
    EXPECT_TRUE(p[1].valorVazio);
    const auto c = closing::chequesDaGrade({{"000123", dia(30), "125,00"}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].numero, QStringLiteral("000123"));
    EXPECT_EQ(c[0].valor, reais("125"));
}
