// Money and quantities of the item entry: the release mark, the reading of typed quantities and prices, the
// term total, the discount limit and the review's exemptions, in the grid and in the panel layout.
#include "ItemGridFixture.h"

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

} // namespace
