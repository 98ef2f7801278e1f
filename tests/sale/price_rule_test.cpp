// The price rule as one table, and the product look-ups around it.
#include "SaleFixture.h"
#include "platform/text/Format.h"
#include <QRegularExpression>
#include <stdexcept>

using sale::PriceSource;

namespace
{

struct PvCase {
    const char *name;
    const char *codigo;
    const char *qtde;
    const char *tipo;
    const char *calcVista; // CALC_PVISTA_DEC; nullptr = no row
    const char *promoQtde; // PV_PROMO_QTDE; nullptr = no row
    const char *tabela;    // HABIL_TABELA_PRECO; nullptr = no row
    const char *transfer;  // EMPRESA.ZUK_TRANS_PCUSTO_TIPO with ZUK_TRANS_PCUSTO "SIM"; nullptr = off
    QDate hoje;
    const char *preco;
    PriceSource origem;
};

const QDate D10(2026, 3, 10);

const PvCase kCases[] = {
    // Cash price: PVENDA less the permitted discount, only for "A Vista" with CALC_PVISTA_DEC.
    {"a vista com desconto", "100", "", "A Vista", "SIM", nullptr, nullptr, nullptr, D10, "9.25",
     PriceSource::CashPrice},
    {"a vista sem a chave", "100", "", "A Vista", nullptr, nullptr, nullptr, nullptr, D10, "10.00", PriceSource::List},
    {"tipo vazio ignora a chave", "100", "", "", "SIM", nullptr, nullptr, nullptr, D10, "10.00", PriceSource::List},
    {"cartao", "100", "", "Cartão", "SIM", nullptr, nullptr, nullptr, D10, "10.00", PriceSource::List},
    // Promotion window x quantity bound (QTDE_PROMO 6).
    {"promocao ate 6, qtde 1", "101", "1", "", nullptr, nullptr, nullptr, nullptr, D10, "15.00",
     PriceSource::Promotion},
    {"promocao ate 6, qtde 6", "101", "6", "Cartão", nullptr, "SIM", nullptr, nullptr, D10, "15.00",
     PriceSource::Promotion},
    {"promocao ate 6, qtde 7", "101", "7", "Cartão", nullptr, "SIM", nullptr, nullptr, D10, "20.00", PriceSource::List},
    {"promocao desde 6, qtde 5", "101", "5", "", nullptr, "NAO", nullptr, nullptr, D10, "20.00", PriceSource::List},
    {"promocao desde 6, qtde 6", "101", "6", "", nullptr, "NAO", nullptr, nullptr, D10, "15.00",
     PriceSource::Promotion},
    {"qtde vazia conta 0", "101", "", "", nullptr, "NAO", nullptr, nullptr, D10, "20.00", PriceSource::List},
    {"a vista recusada pela qtde", "101", "7", "A Vista", "SIM", nullptr, nullptr, nullptr, D10, "18.00",
     PriceSource::CashPrice},
    {"a vista com promocao", "101", "2", "A Vista", "SIM", nullptr, nullptr, nullptr, D10, "15.00",
     PriceSource::Promotion},
    {"a prazo nao tem promocao", "101", "1", "A Prazo", nullptr, nullptr, nullptr, nullptr, D10, "20.00",
     PriceSource::List},
    {"devolucao", "101", "1", "Devolução", nullptr, nullptr, nullptr, nullptr, D10, "20.00", PriceSource::List},
    {"orcamento", "101", "1", "Orçamento", nullptr, nullptr, nullptr, nullptr, D10, "20.00", PriceSource::List},
    {"promocao antes do inicio", "101", "1", "", nullptr, nullptr, nullptr, nullptr, QDate(2026, 3, 4), "20.00",
     PriceSource::List},
    {"promocao no primeiro dia", "101", "1", "", nullptr, nullptr, nullptr, nullptr, QDate(2026, 3, 5), "15.00",
     PriceSource::Promotion},
    {"promocao no ultimo dia", "101", "1", "", nullptr, nullptr, nullptr, nullptr, QDate(2026, 3, 15), "15.00",
     PriceSource::Promotion},
    {"promocao passou", "101", "1", "", nullptr, nullptr, nullptr, nullptr, QDate(2026, 3, 16), "20.00",
     PriceSource::List},
    {"sem inicio, fim passado", "102", "1", "", nullptr, nullptr, nullptr, nullptr, D10, "6.00",
     PriceSource::Promotion},
    {"acaba hoje", "103", "1", "", nullptr, nullptr, nullptr, nullptr, D10, "6.00", PriceSource::Promotion},
    {"acabou ontem", "103", "1", "", nullptr, nullptr, nullptr, nullptr, QDate(2026, 3, 11), "8.00", PriceSource::List},
    {"comeca amanha", "104", "1", "", nullptr, nullptr, nullptr, nullptr, D10, "8.00", PriceSource::List},
    // Wholesale: P_NF wins over the promotion; without P_NF the promotion rule applies.
    {"atacado com p_nf", "101", "1", "Atacado", nullptr, nullptr, nullptr, nullptr, D10, "5.00",
     PriceSource::Wholesale},
    {"atacado sem p_nf", "102", "1", "Atacado", nullptr, nullptr, nullptr, nullptr, D10, "6.00",
     PriceSource::Promotion},
    // Transfer at cost.
    {"transferencia pcusto", "101", "1", "Transferência", nullptr, nullptr, nullptr, "PCUSTO", D10, "12.00",
     PriceSource::TransferCost},
    {"transferencia contabil", "101", "1", "Transferência", nullptr, nullptr, nullptr, "CONTAB", D10, "11.00",
     PriceSource::TransferCost},
    {"transferencia desligada", "101", "1", "Transferência", nullptr, nullptr, nullptr, nullptr, D10, "20.00",
     PriceSource::List},
    // Auxiliary price codes win over everything, also over a product code and transfer at cost.
    {"codigo auxiliar", "CX12", "1", "A Vista", "SIM", nullptr, "SIM", nullptr, D10, "3.33", PriceSource::Auxiliary},
    {"auxiliar em minusculas", "cx12", "", "", nullptr, nullptr, "SIM", nullptr, D10, "3.33", PriceSource::Auxiliary},
    {"auxiliar igual a codigo", "100", "1", "Transferência", nullptr, nullptr, "SIM", "PCUSTO", D10, "4.44",
     PriceSource::Auxiliary},
    {"auxiliar desligado", "100", "1", "", nullptr, nullptr, "NAO", nullptr, D10, "10.00", PriceSource::List},
    {"produto inexistente", "999", "1", "", nullptr, nullptr, nullptr, nullptr, D10, "0.00", PriceSource::NotFound},
    {"codigo vazio", " ", "1", "", nullptr, nullptr, "SIM", nullptr, D10, "0.00", PriceSource::Empty},
};

class BuscarPVTable : public SaleFixture, public ::testing::WithParamInterface<PvCase>
{
};

TEST_P(BuscarPVTable, PriceAndWhatApplied)
{
    const PvCase &c = GetParam();
    const auto set = [&](const char *sigla, const char *v) {
        if (v)
            sw(sigla, v);
    };
    set("CALC_PVISTA_DEC", c.calcVista);
    set("PV_PROMO_QTDE", c.promoQtde);
    set("HABIL_TABELA_PRECO", c.tabela);
    if (c.transfer) {
        settings.transPCusto = QStringLiteral("SIM");
        settings.transPCustoTipo = QString::fromLatin1(c.transfer);
    }
    settings.tipoVenda = QString::fromUtf8(c.tipo);
    settings.hoje = c.hoje;
    const auto r = rule.BuscarPV(QString::fromLatin1(c.codigo), QString::fromLatin1(c.qtde), settings);
    EXPECT_EQ(money2(r.preco), QString::fromLatin1(c.preco));
    EXPECT_EQ(r.origem, c.origem);
    EXPECT_EQ(r.limparDesconto, c.origem == PriceSource::Promotion);
    if (c.origem == PriceSource::Promotion) {
        EXPECT_EQ(r.promocaoAplicada, QStringLiteral("S"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, BuscarPVTable, ::testing::ValuesIn(kCases), [](const auto &info) {
    QString n = QString::fromLatin1(info.param.name);
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return n.toStdString();
});

} // namespace

TEST_F(SaleFixture, BuscarPVLeavesTheVariablesItDescribes)
{
    settings.tipoVenda = QStringLiteral("A Vista");
    sw("CALC_PVISTA_DEC", "SIM");
    // Refused by its quantity: vPrecoUnit takes the cash price.
    auto r = rule.BuscarPV(QStringLiteral("101"), QStringLiteral("7"), settings);
    EXPECT_TRUE(r.promocaoRecusadaPelaQtde);
    ASSERT_TRUE(r.precoUnit);
    EXPECT_DOUBLE_EQ(*r.precoUnit, 18.0);
    EXPECT_EQ(r.promocaoAplicada, QStringLiteral("N"));
    EXPECT_EQ(r.dataPromoIni, QStringLiteral("05/03/2026"));
    EXPECT_EQ(r.dataPromoFim, QStringLiteral("15/03/2026"));

    // An empty end date reads as tomorrow; the weighed mark comes along.
    settings.tipoVenda.clear();
    r = rule.BuscarPV(QStringLiteral("1002"), {}, settings);
    EXPECT_EQ(r.dataPromoIni, QString());
    EXPECT_EQ(r.dataPromoFim, QStringLiteral("11/03/2026"));
    EXPECT_EQ(r.produtoPesado, QStringLiteral("SIM"));
    EXPECT_FALSE(r.precoUnit);

    // A sale type without promotions leaves the dates alone.
    settings.tipoVenda = QStringLiteral("A Prazo");
    r = rule.BuscarPV(QStringLiteral("101"), QStringLiteral("1"), settings);
    EXPECT_FALSE(r.dataPromoIni);
    EXPECT_FALSE(r.dataPromoFim);
}

TEST_F(SaleFixture, CashPriceKeepsFourDecimalsHalfEven)
{
    exec(QStringLiteral(
        "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, DESCMAXPERMITIDO) values (106, 'X', 3.33, 3.3)"));
    settings.tipoVenda = QStringLiteral("A Vista");
    sw("CALC_PVISTA_DEC", "SIM");
    // 3,33 - 3,33 x 3,3 / 100 = 3,22011
    EXPECT_EQ(rule.BuscarPV(QStringLiteral("106"), {}, settings).preco, text::Money::fromRaw(32201));
}

TEST_F(SaleFixture, BuscarPVConversionErrorsReachTheCaller)
{
    EXPECT_THROW(rule.BuscarPV(QStringLiteral("12B"), {}, settings), text::ConversionError);
    // Without the switch an auxiliary code is just a code that is not a number.
    EXPECT_THROW(rule.BuscarPV(QStringLiteral("CX12"), {}, settings), text::ConversionError);
    // The quantity only matters, and only fails, when a promotion is in force.
    EXPECT_NO_THROW(rule.BuscarPV(QStringLiteral("100"), QStringLiteral("abc"), settings));
    EXPECT_THROW(rule.BuscarPV(QStringLiteral("101"), QStringLiteral("abc"), settings), text::ConversionError);
}

TEST_F(SaleFixture, ProductLookUps)
{
    EXPECT_EQ(rule.Buscar_PVENDA(QStringLiteral("101")), QStringLiteral("20,00"));
    EXPECT_EQ(rule.Buscar_PVENDA(QStringLiteral("999")), QStringLiteral("0,00"));

    EXPECT_EQ(rule.Buscar_Result_Parametro(QStringLiteral("PRECOPROMOCAO_ZUK"), QStringLiteral("101")),
              QStringLiteral("15"));
    EXPECT_EQ(rule.Buscar_Result_Parametro(QStringLiteral("dataPromo_ini_zuk"), QStringLiteral("101")),
              QStringLiteral("05/03/2026"));
    EXPECT_EQ(rule.Buscar_Result_Parametro(QStringLiteral("DATAPROMO_INI_ZUK"), QStringLiteral("102")), QString());
    EXPECT_EQ(rule.Buscar_Result_Parametro(QStringLiteral("DESCRICAO"), QStringLiteral("999")), QString());
    // A column name is part of the statement: anything off the list is refused before any SQL runs.
    EXPECT_THROW(rule.Buscar_Result_Parametro(QStringLiteral("PVENDA from PRODUTO; --"), QStringLiteral("101")),
                 std::invalid_argument);
    EXPECT_THROW(rule.Buscar_Result_Parametro(QStringLiteral("SENHA"), QStringLiteral("101")), std::invalid_argument);

    EXPECT_EQ(rule.Buscar_EstMedio(QStringLiteral("101")), text::Money::fromUnits(50));
    EXPECT_EQ(rule.Buscar_EstMedio(QStringLiteral("999")), text::Money());
    EXPECT_EQ(rule.Bloque_pelo_Produto(QStringLiteral("70")), QStringLiteral("SIM"));
    EXPECT_EQ(rule.Bloque_pelo_Produto(QString()), QString());
    EXPECT_EQ(rule.Verificar_se_temComp(QStringLiteral("60")), QStringLiteral("S"));
    EXPECT_EQ(rule.Verificar_se_temComp(QStringLiteral("100")), QStringLiteral("N"));
}

TEST_F(SaleFixture, PermittedAndGroupDiscounts)
{
    auto d = rule.Buscar_DescPermit(QStringLiteral("100"), QStringLiteral("5"), settings);
    EXPECT_EQ(d.percentual, text::Money::fromRaw(75000));
    EXPECT_FALSE(d.doGrupoCliente);
    EXPECT_EQ(rule.Buscar_DescPermit(QStringLiteral("999"), {}, settings).percentual, text::Money());

    sw("HB_TAB_DESC", "SIM");
    d = rule.Buscar_DescPermit(QStringLiteral("100"), QStringLiteral("5"), settings);
    EXPECT_EQ(d.percentual, text::Money::fromUnits(5));
    EXPECT_TRUE(d.doGrupoCliente);
    EXPECT_EQ(rule.Buscar_DescPermit(QStringLiteral("100"), QStringLiteral("6"), settings).percentual, text::Money());
    EXPECT_EQ(rule.Buscar_DescPermit(QStringLiteral("102"), QStringLiteral("5"), settings).percentual, text::Money());

    EXPECT_EQ(rule.BuscarDescontocliente(QString(), QStringLiteral("100")), text::Money());
    EXPECT_EQ(rule.BuscarDescontocliente(QStringLiteral("5"), QStringLiteral("abc")), text::Money());

    EXPECT_TRUE(rule.Verificar_Desconto_Grupo(QStringLiteral("100"), QStringLiteral(" ")));
    EXPECT_TRUE(rule.Verificar_Desconto_Grupo(QStringLiteral("100"), QStringLiteral("5")));
    EXPECT_TRUE(rule.Verificar_Desconto_Grupo(QStringLiteral("100"), QStringLiteral("10,0")));
    EXPECT_FALSE(rule.Verificar_Desconto_Grupo(QStringLiteral("100"), QStringLiteral("7")));
    EXPECT_FALSE(rule.Verificar_Desconto_Grupo(QStringLiteral("100"), QStringLiteral("abc")));
    EXPECT_FALSE(rule.Verificar_Desconto_Grupo(QStringLiteral("102"), QStringLiteral("5")));
}
