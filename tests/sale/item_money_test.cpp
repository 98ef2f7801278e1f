// Money and quantities of the item entry: the release mark, the reading of typed quantities and prices, the
// term total, the discount limit and the review's exemptions, in the grid and in the panel layout; and the
// totals kept from one Enter to the next, which must equal those of reading every cell again.
#include "ItemGridFixture.h"
#include "sale/ItemTotals.h"
#include <QHash>

namespace
{

using sale::col::Codigo;
using sale::col::Desconto;
using sale::col::Descricao;
using sale::col::Marca;
using sale::col::Qtde;
using sale::col::Total;
using sale::col::Unit;

const QString kSenhaSupervisor = QStringLiteral("9999");

class ItemMoney : public ItemGridFixture
{
protected:
    bool pedindoSenha() const { return itens->liberacao()->isVisible(); }
    void senha(const QString &s) { campo(itens->liberacao()->EDSenha(), s); }
    // Back on a line's price cell, as the cashier goes with the arrows.
    void precoDaLinha(int row, const QString &preco)
    {
        grid->moveTo(Unit, row);
        linha(preco);
    }
};

TEST_F(ItemMoney, ReleasedOrAuxiliaryPriceIsKeptButAnyOtherLowerPriceAsksAgain)
{
    abrir(QStringLiteral("ITENS"), {{QStringLiteral("HABIL_TABELA_PRECO"), QStringLiteral("SIM")}});
    // Line 1: the auxiliary code 100 fixes 4,44 for product 100 (10,00).
    linha(QStringLiteral("100"));
    ASSERT_EQ(cell(Marca, 0), QStringLiteral("LB"));
    linha(QStringLiteral("10"));
    tecla(Qt::Key_Return); // the auxiliary price as it stands
    EXPECT_FALSE(pedindoSenha());
    EXPECT_EQ(cell(Marca, 0), QStringLiteral("LB"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(grid->row(), 1);
    // Line 2: 1,00 for product 15 (2,00, no discount permitted), released by the supervisor.
    linha(QStringLiteral("15"));
    linha(QStringLiteral("10"));
    linha(QStringLiteral("1"));
    ASSERT_TRUE(pedindoSenha());
    senha(kSenhaSupervisor);
    ASSERT_EQ(cell(Marca, 1), QStringLiteral("LB"));
    tecla(Qt::Key_Return);

    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const QString liberado = row == 0 ? QStringLiteral("4,44") : QStringLiteral("1,00");
        // The same price again needs nobody.
        precoDaLinha(row, liberado);
        EXPECT_FALSE(pedindoSenha());
        EXPECT_EQ(cell(Marca, row), QStringLiteral("LB"));
        // Another lower price asks again; given up, the line is no longer released and holds the rule's price.
        precoDaLinha(row, QStringLiteral("0,01"));
        ASSERT_TRUE(pedindoSenha());
        senha(QString());
        EXPECT_FALSE(pedindoSenha());
        EXPECT_NE(cell(Marca, row), QStringLiteral("LB"));
        EXPECT_NE(cell(Unit, row), QStringLiteral("0,01"));
        EXPECT_NE(cell(Total, row), QStringLiteral("0,10"));
    }
}

TEST_F(ItemMoney, PanelKeepsTheAuxiliaryMarkWhenThePriceFieldIsEntered)
{
    abrir(QStringLiteral("CAB"), {{QStringLiteral("HABIL_TABELA_PRECO"), QStringLiteral("SIM")}});
    campo(itens->EdDesc, QStringLiteral("CX12"));
    ASSERT_EQ(itens->EdLB->text(), QStringLiteral("LB"));
    ASSERT_EQ(QApplication::focusWidget(), itens->EDQuant);
    campo(itens->EDQuant, QStringLiteral("10"));
    ASSERT_EQ(QApplication::focusWidget(), itens->EDUnit);
    EXPECT_EQ(itens->EdLB->text(), QStringLiteral("LB"));
    campo(itens->EDUnit, QStringLiteral("3,33"));
    EXPECT_FALSE(pedindoSenha());
    EXPECT_EQ(itens->EdLB->text(), QStringLiteral("LB"));
    EXPECT_EQ(itens->EDTotal->text(), QStringLiteral("33,30"));
    EXPECT_TRUE(textos().empty());

    itens->EDUnit->setFocus();
    pump();
    campo(itens->EDUnit, QStringLiteral("0,01"));
    EXPECT_TRUE(pedindoSenha());
}

TEST_F(ItemMoney, TypedQuantityIsReadOneWayInEveryStep)
{
    struct Caso {
        const char *qtde;
        const char *total; // product 15 costs 2,00; nullptr: refused
    };
    const Caso casos[] = {
        {"2.5", "5,00"}, {"2,5", "5,00"}, {",5", "1,00"}, {"1.5", "3,00"}, {"3", "6,00"}, {"2x", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.qtde);
        abrir(QStringLiteral("ITENS"));
        linha(QStringLiteral("15"));
        ASSERT_EQ(grid->col(), Qtde);
        linha(QString::fromLatin1(c.qtde));
        if (!c.total) {
            EXPECT_EQ(textos(),
                      std::vector<QString>{QStringLiteral("Valor da quantidade inválido. Verifique a quantidade!")});
            EXPECT_EQ(grid->col(), Qtde);
        } else {
            EXPECT_EQ(cell(Total, 0), QString::fromLatin1(c.total)); // the quantity step
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            EXPECT_EQ(cell(Total, 0), QString::fromLatin1(c.total)); // the discount step
            EXPECT_EQ(F->LabelTotalGeral->text(), QString::fromLatin1(c.total));
            EXPECT_TRUE(textos().empty());
        }
        window.reset();
        dm.reset();
    }
}

TEST_F(ItemMoney, PriceBeyondWhatAnAmountHoldsIsRefused)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("100"));
    linha(QStringLiteral("1"));
    linha(QStringLiteral("9999999999999999999"));
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("Valor unitário inválido ou grande demais")))
        << textos()[0].toStdString();
    // The line keeps the rule's price and a total that adds up.
    EXPECT_EQ(cell(Unit, 0), QStringLiteral("10,00"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("10,00"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("10,00"));
}

TEST_F(ItemMoney, TermTotalCountsEveryLine)
{
    exec(QStringLiteral("delete from INDICE"));
    exec(QStringLiteral("insert into INDICE (nparcela, indice) values (3, 5)"));
    abrir(QStringLiteral("ITENS"));
    data::mw().vUsarIndiceFinanceiro = QStringLiteral("SIM");
    F->EDQtdePgto->setText(QStringLiteral("3"));
    // 10,00 by its code (typed price) and 4,00 by barcode (no typed price): 1,05 x 14,00.
    linha(QStringLiteral("100"));
    linha(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    linha(QStringLiteral("1234567"));
    EXPECT_EQ(F->LBTotalPrazo->text(), QStringLiteral("14,70"));
}

TEST_F(ItemMoney, DiscountAtThePermittedLimitCountsAndTheReviewPassesIt)
{
    struct Caso {
        const char *desconto;
        bool pede; // the supervisor is asked
        const char *total;
    };
    // Product 100 permits 7,5 %.
    const Caso casos[] = {{"7,5", false, "9,25"}, {"7,51", true, "10,00"}, {"7", false, "9,30"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.desconto);
        abrir(QStringLiteral("ITENS"));
        linha(QStringLiteral("100"));
        linha(QStringLiteral("1"));
        tecla(Qt::Key_Return);
        linha(QString::fromLatin1(c.desconto));
        EXPECT_EQ(pedindoSenha(), c.pede);
        EXPECT_EQ(cell(Total, 0), QString::fromLatin1(c.total));
        if (!c.pede) {
            linha(QStringLiteral("0"));
            EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
            EXPECT_EQ(F->LabelTotalGeral->text(), QString::fromLatin1(c.total));
        }
        window.reset();
        dm.reset();
    }
}

TEST_F(ItemMoney, ReviewLeavesKitsOutOfTheStockBlock)
{
    // Kit 60 has no stock of its own; product 70 (stock 5) is sold beyond it.
    struct Caso {
        const char *codigo;
        const char *qtde;
        bool passa;
    };
    const Caso casos[] = {{"60", "3", true}, {"70", "6", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        abrir(QStringLiteral("ITENS"), {{QStringLiteral("ZUK_EST_BLOQ"), QStringLiteral("SIM")}});
        grid->setRowCount(2);
        grid->setCells(Codigo, 0, QString::fromLatin1(c.codigo));
        grid->setCells(Descricao, 0, QStringLiteral("X"));
        grid->setCells(Qtde, 0, QString::fromLatin1(c.qtde));
        grid->setCells(Unit, 0, QStringLiteral("1,00"));
        grid->setCells(Total, 0, QString::fromLatin1(c.qtde) + QStringLiteral(",00"));
        grid->moveTo(Descricao, 1);
        linha(QStringLiteral("0"));
        EXPECT_EQ(F->PageControl->currentWidget() == F->TabSheetFecha, c.passa);
        EXPECT_EQ(textos().empty(), c.passa);
        window.reset();
        dm.reset();
    }
}

class GradeTotais : public sale::ItemGridCells
{
public:
    QString cells(int c, int r) const override { return rows_.at(r).at(c); }
    void setCells(int c, int r, const QString &t) override { rows_.at(r).at(c) = t; }
    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(n, std::vector<QString>(sale::col::Count)); }
    int col() const override { return 0; }
    int row() const override { return 0; }
    void moveTo(int, int) override {}
    void deleteRow(int r) override { rows_.erase(rows_.begin() + r); }
    void linha(int r, const char *codigo, const char *qtde, const char *unit, const char *total,
               const char *digitado = "")
    {
        if (r >= rowCount())
            setRowCount(r + 1);
        setCells(sale::col::Codigo, r, QString::fromUtf8(codigo));
        setCells(sale::col::Qtde, r, QString::fromUtf8(qtde));
        setCells(sale::col::Unit, r, QString::fromUtf8(unit));
        setCells(sale::col::Total, r, QString::fromUtf8(total));
        setCells(sale::col::Digitado, r, QString::fromUtf8(digitado));
    }

private:
    std::vector<std::vector<QString>> rows_;
};

std::optional<text::Money> totalGeral(const GradeTotais &g, sale::LeituraTotais *l, QString &erro)
{
    try {
        return sale::BuscaValorTotal(g, l);
    } catch (const text::ConversionError &e) {
        erro = e.text();
        return std::nullopt;
    }
}

TEST(ItemTotals, KeptReadingGivesTheTotalsOfAFreshReadAfterEveryChange)
{
    QHash<QString, text::Money> permitido = {{QStringLiteral("100"), text::Money::fromDouble(7.5)},
                                             {QStringLiteral("200"), text::Money::fromDouble(10)}};
    int perguntas = 0;
    const auto desc = [&](const QString &c) {
        ++perguntas;
        return permitido.value(c);
    };
    struct Passo {
        const char *oque;
        std::function<void(GradeTotais &)> muda;
    };
    const Passo passos[] = {
        {"three lines",
         [](GradeTotais &g) {
             g.linha(0, "100", "2", "10,00", "20,00", "10");
             g.linha(1, "200", "1,5", "7,25", "10,88");
             g.linha(2, "", "3", "1,10", "3,30");
         }},
        {"a quantity changed", [](GradeTotais &g) { g.setCells(sale::col::Qtde, 1, QStringLiteral("2.5")); }},
        {"a typed price changed", [](GradeTotais &g) { g.setCells(sale::col::Digitado, 0, QStringLiteral("9,50")); }},
        {"a price that cannot be read", [](GradeTotais &g) { g.setCells(sale::col::Unit, 2, QStringLiteral("1,1x")); }},
        {"the price mended", [](GradeTotais &g) { g.setCells(sale::col::Unit, 2, QStringLiteral(",5")); }},
        {"a code given to the line without one",
         [](GradeTotais &g) { g.setCells(sale::col::Codigo, 2, QStringLiteral(" 100 ")); }},
        {"the first line removed: every row moves up", [](GradeTotais &g) { g.deleteRow(0); }},
        {"an empty entry row", [](GradeTotais &g) { g.setRowCount(g.rowCount() + 1); }},
        {"a line total that cannot be read",
         [](GradeTotais &g) { g.setCells(sale::col::Total, 1, QStringLiteral("abc")); }},
        {"the total mended", [](GradeTotais &g) { g.setCells(sale::col::Total, 1, QStringLiteral("0,55")); }},
        {"a line with the same cells as the row it replaces",
         [](GradeTotais &g) {
             g.deleteRow(0);
             g.linha(1, "100", ",5", "1,10", "0,55");
         }},
    };
    GradeTotais g;
    sale::LeituraTotais mantida;
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.oque);
        p.muda(g);
        for (const bool descontoMudou : {false, true}) {
            SCOPED_TRACE(descontoMudou ? "permitted discount changed" : "same permitted discount");
            if (descontoMudou)
                permitido[QStringLiteral("100")] += text::Money::fromDouble(0.5);
            QString erroMantida, erroNova;
            EXPECT_EQ(totalGeral(g, &mantida, erroMantida), totalGeral(g, nullptr, erroNova));
            EXPECT_EQ(erroMantida, erroNova);
            perguntas = 0;
            const auto nova = sale::BuscaValorTotalAVista(g, desc, 1.05);
            const int perguntasNova = perguntas;
            perguntas = 0;
            const auto com = sale::BuscaValorTotalAVista(g, desc, 1.05, &mantida);
            EXPECT_EQ(perguntas, perguntasNova);
            EXPECT_EQ(com.total, nova.total);
            EXPECT_EQ(com.desconto, nova.desconto);
            EXPECT_EQ(com.totalLista, nova.totalLista);
            EXPECT_EQ(com.somaDigitada, nova.somaDigitada);
            EXPECT_EQ(com.totalPrazo, nova.totalPrazo);
        }
    }
    // The last state, worked out by hand: 3 x 0,50 and 0,5 x 1,10, both of code 100, whose permitted 7,5 %
    // went up eleven times to 13 %: 1,31 + 0,48.
    const auto fim = sale::BuscaValorTotalAVista(g, desc, std::nullopt, &mantida);
    EXPECT_EQ(text::formatFloat(u"####0.00", fim.total), QStringLiteral("1,79"));
}

} // namespace
