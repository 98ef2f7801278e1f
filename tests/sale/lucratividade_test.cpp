// The margin of an item line by price-formation method, the cost grid's sums and the SEBRAE formulas.
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/Lucratividade.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using sale::CustoProduto;
using sale::Lucratividade;
using text::Money;

namespace
{

Money reais(const char *t)
{
    return text::toAmount(QString::fromLatin1(t));
}

// CUSTOMEDIO 8,00, no purchase percentages, fixed 10 %, taxes 5 %, financial 2 %, target margin 20 %.
CustoProduto item()
{
    CustoProduto p;
    p.encontrado = true;
    p.CUSTOMEDIO = reais("8");
    p.Pcusto = reais("7");
    p.CUSTOCONTAB = reais("6");
    p.CUSTOFIXO = reais("10");
    p.IMPOSTOOUTROS = reais("5");
    p.FINANCEIRO = reais("2");
    p.MARGEM = reais("20");
    return p;
}

} // namespace

TEST(Lucratividade, MarginByMethodAsATable)
{
    struct Caso {
        const char *metodo;
        const char *desconto;
        const char *perc, *lucro, *total;
    } casos[] = {
        {"COMUM", "0", "75,4386", "25,80", "60,00"},
        {"SEBRAE", "0", "43,00", "12,00", "60,00"},
        {"SEBRAE_2", "0", "43,00", "12,00", "60,00"},
        // 10 % off: net 18,00; the shares stay on the undiscounted price (T = 11,40).
        {"COMUM", "10", "57,8947", "19,80", "54,00"},
        {"SEBRAE", "10", "36,67", "12,00", "54,00"},
        // An unknown method shows no profit; the line value is the undiscounted one.
        {"OUTRO", "10", "0", "0", "60,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo);
        SCOPED_TRACE(c.desconto);
        Lucratividade l(sale::SaleSwitches(), QString::fromLatin1(c.metodo));
        const auto r = l.CalcularMargem(item(), reais("3"), reais("20"), reais(c.desconto));
        EXPECT_EQ(r.Lucro_Perc, reais(c.perc));
        EXPECT_EQ(r.Lucro_VR, reais(c.lucro));
        EXPECT_EQ(r.Total_VR, reais(c.total));
    }
}

TEST(Lucratividade, BaseCostFallbackAndCostOnlySwitch)
{
    CustoProduto p = item();
    p.CUSTOMEDIO = Money();
    sale::SaleSwitches sw;
    EXPECT_EQ(Lucratividade(sw, "COMUM").custoBase(p).valor, reais("7"));
    EXPECT_FALSE(Lucratividade(sw, "COMUM").custoBase(p).contabil);
    sw.set("ZUK_LUC_PCONT", "SIM");
    EXPECT_EQ(Lucratividade(sw, "COMUM").custoBase(p).valor, reais("6"));
    EXPECT_TRUE(Lucratividade(sw, "COMUM").custoBase(p).contabil);

    // Purchase percentages raise the final cost unless CALC_LUCRATIV keeps the base cost alone.
    CustoProduto q = item();
    q.IPI = reais("10"); // + 0,80: T = 12,20
    sale::SaleSwitches s2;
    EXPECT_EQ(Lucratividade(s2, "COMUM").CalcularMargem(q, reais("1"), reais("20"), Money()).Lucro_VR, reais("7,80"));
    s2.set("CALC_LUCRATIV", "SIM");
    EXPECT_EQ(Lucratividade(s2, "COMUM").CalcularMargem(q, reais("1"), reais("20"), Money()).Lucro_VR, reais("8,60"));
}

TEST(Lucratividade, DivisionByZeroShowsZeroPercent)
{
    CustoProduto vazio; // no product row: every cost 0
    const auto comum = Lucratividade({}, "COMUM").CalcularMargem(vazio, reais("2"), Money(), Money());
    EXPECT_EQ(comum.Lucro_Perc, Money());
    const auto sebrae = Lucratividade({}, "SEBRAE").CalcularMargem(item(), reais("2"), reais("20"), reais("100"));
    EXPECT_EQ(sebrae.Lucro_Perc, Money());
    EXPECT_EQ(sebrae.Total_VR, Money());
}

TEST(Lucratividade, MarginReadsTheProductRow)
{
    testsupport::TestDatabase tdb;
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 8, CUSTOFIXO = 10, IMPOSTOOUTROS = 5, "
                                      "FINANCEIRO = 2, MARGEM = 20, DESCONTO = 0, IPI = 0, SUBSTITUICAO = 0, "
                                      "FRETE = 0, DIF_ICMS = 0 where CODIGO = 10"));
    const auto r = Lucratividade({}, "COMUM").CalcularMargem(tdb.db(), 10, reais("3"), reais("20"), Money());
    EXPECT_EQ(r.Lucro_Perc, reais("75,4386"));
    EXPECT_EQ(r.Lucro_VR, reais("25,80"));
    const auto nenhum = Lucratividade({}, "COMUM").CalcularMargem(tdb.db(), 999999, reais("1"), reais("5"), Money());
    EXPECT_EQ(nenhum.Lucro_Perc, Money());
    EXPECT_EQ(nenhum.Total_VR, reais("5"));
}

TEST(Lucratividade, GridSumsSkipBlankRowsAndReadThousands)
{
    const auto t = sale::BuscaTotal_Lucrativ({{"1.234,50", "1.000,25"}, {"60,00", "25,80"}, {"", ""}});
    EXPECT_EQ(t.Total_venda, reais("1294,50"));
    EXPECT_EQ(t.Total_Lucro, reais("1026,05"));
    const auto v = sale::BuscaTotal_Lucrativ({});
    EXPECT_EQ(v.Total_venda, Money());
    EXPECT_EQ(v.Total_Lucro, Money());
    EXPECT_THROW(sale::BuscaTotal_Lucrativ({{"abc", "1"}}), text::ConversionError);
}

TEST(Lucratividade, SebraeCostAndPrice)
{
    CustoProduto p = item();
    p.CUSTOMEDIO = Money();
    p.Pcusto = reais("100");
    p.CUSTOCONTAB = reais("1");
    p.Desconto = reais("5");
    p.IPI = reais("10");
    p.SUBSTITUICAO = reais("2");
    p.Frete = reais("3");
    p.DIF_ICMS = reais("1,5");
    const auto c = sale::CalcCusto_Sebrae(p);
    EXPECT_EQ(c.custo, reais("100"));
    EXPECT_EQ(c.desconto, reais("-5"));
    EXPECT_EQ(c.custoAposFrete, reais("110"));
    EXPECT_EQ(c.difIcms, reais("1,5"));
    EXPECT_EQ(c.custoFinal, reais("111,5"));
    p.PIS = reais("1,65");
    p.COFINS = reais("7,6");
    const auto v = sale::CalcPVenda_Sebrae(p, reais("200"), c.custoFinal);
    EXPECT_EQ(v.fixo, reais("20"));
    EXPECT_EQ(v.pis, reais("3,30"));
    EXPECT_EQ(v.cofins, reais("15,20"));
    EXPECT_EQ(v.custoTotal, reais("111,5") + reais("20") + reais("10") + reais("4") + reais("3,30") + reais("15,20"));
    // Shares are rounded to four decimals, halves to even.
    EXPECT_EQ(sale::percentual(reais("0,005"), reais("1")), reais("0,0000"));
    EXPECT_EQ(sale::percentual(reais("0,015"), reais("1")), reais("0,0002"));
}

TEST(Lucratividade, CostPanelSumsTheSaleBySebrae)
{
    testsupport::TestDatabase tdb;
    // Product 10: cost 8,00 with 10 % purchase discount; shares of the price 10 + 5 + 2 + 1 (PIS) + 3 (COFINS).
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 8, PCUSTO = 7, DESCONTO = 10, IPI = 0, "
                                      "SUBSTITUICAO = 0, FRETE = 0, DIF_ICMS = 0, CUSTOFIXO = 10, IMPOSTOOUTROS = 5, "
                                      "FINANCEIRO = 2, PIS = 1, COFINS = 3 where CODIGO = 10"));
    // Product 11: no average cost, purchase cost 4,00 and nothing else.
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 0, PCUSTO = 4, DESCONTO = 0, IPI = 0, "
                                      "SUBSTITUICAO = 0, FRETE = 0, DIF_ICMS = 0, CUSTOFIXO = 0, IMPOSTOOUTROS = 0, "
                                      "FINANCEIRO = 0, PIS = 0, COFINS = 0 where CODIGO = 11"));
    const std::vector<sale::LinhaCusto> linhas{{10, 3, reais("20")}, {11, 2, reais("5")}, {0, 1, reais("9")}};
    struct Caso {
        const char *metodo;
        bool calculado;
        const char *venda, *custoFinal, *custoTotal;
        double percentual;
    } casos[] = {
        // 10: F = 8 - 0,80 = 7,20; + 21 % of 20,00 = 4,20 → 11,40 × 3 = 34,20. 11: 4,00 × 2 = 8,00.
        {"SEBRAE", true, "70", "29,60", "42,20", 42.2 / 70 * 100},
        {"SEBRAE_2", true, "70", "29,60", "42,20", 42.2 / 70 * 100},
        {"COMUM", false, "0", "0", "0", 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.metodo);
        const auto c = sale::CalcPorcentagemVenda(tdb.db(), linhas, QString::fromLatin1(k.metodo));
        EXPECT_EQ(c.calculado, k.calculado);
        EXPECT_EQ(c.itens, k.calculado ? 2 : 0);
        EXPECT_EQ(c.valorVenda, reais(k.venda));
        EXPECT_EQ(c.custoFinal, reais(k.custoFinal));
        EXPECT_EQ(c.custoTotal, reais(k.custoTotal));
        EXPECT_NEAR(c.percentual, k.percentual, 1e-9);
    }
    // No sale value: no percentage (never a division by zero).
    const auto vazio = sale::CalcPorcentagemVenda(tdb.db(), {{11, 1, reais("0")}}, QStringLiteral("SEBRAE"));
    EXPECT_EQ(vazio.percentual, 0.0);
}
