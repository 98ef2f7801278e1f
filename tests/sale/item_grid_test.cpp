// Item entry in the "PEDIDO" model: keys typed into the item grid and the item panel of the main window,
// against the fixture products, with the totals checked to the cent.
#include "ItemGridFixture.h"
#include "sale/SaleSession.h"

namespace
{

using sale::col::Codigo;
using sale::col::Desconto;
using sale::col::Descricao;
using sale::col::Marca;
using sale::col::Qtde;
using sale::col::Total;
using sale::col::Unit;

class ItemGrid : public ItemGridFixture
{
protected:
    // 2 x 100 by code (10,00), 130 by a 7-digit barcode (4,00), 1002 by a scale label worth 2,18 (1,09 a kg),
    // 3 x 16 by the quantity prefix on its barcode (3,00).
    void vendaDeQuatroLinhas()
    {
        linha(QStringLiteral("100"));
        EXPECT_EQ(cell(Codigo, 0), QStringLiteral("100"));
        EXPECT_EQ(cell(Unit, 0), QStringLiteral("10,00"));
        EXPECT_EQ(grid->col(), Qtde);
        linha(QStringLiteral("2"));
        EXPECT_EQ(cell(Total, 0), QStringLiteral("20,00"));
        EXPECT_EQ(grid->col(), Unit);
        tecla(Qt::Key_Return); // the price as the rule gave it
        EXPECT_EQ(grid->col(), Desconto);
        tecla(Qt::Key_Return); // no discount: the line is done
        ASSERT_EQ(grid->row(), 1);
        ASSERT_EQ(grid->col(), Descricao);

        linha(QStringLiteral("1234567"));
        linha(QStringLiteral("2001002002182"));
        linha(QStringLiteral("3*15"));
    }
};

TEST_F(ItemGrid, SaleByCodeBarcodeLabelAndPrefixAddsUpToTheCent)
{
    abrir(QStringLiteral("ITENS"));
    vendaDeQuatroLinhas();

    ASSERT_EQ(grid->rowCount(), 5);
    const std::vector<std::array<QString, 4>> esperado = {
        // Every line in the columns' formats, whichever way it came.
        {QStringLiteral("100"), QStringLiteral("2,000"), QStringLiteral("10,00"), QStringLiteral("20,00")},
        {QStringLiteral("130"), QStringLiteral("1,000"), QStringLiteral("4,00"), QStringLiteral("4,00")},
        {QStringLiteral("1002"), QStringLiteral("2,000"), QStringLiteral("1,09"), QStringLiteral("2,18")},
        {QStringLiteral("16"), QStringLiteral("3,000"), QStringLiteral("3,00"), QStringLiteral("9,00")},
    };
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(Codigo, r), esperado[r][0]) << r;
        EXPECT_EQ(cell(Qtde, r), esperado[r][1]) << r;
        EXPECT_EQ(cell(Unit, r), esperado[r][2]) << r;
        EXPECT_EQ(cell(Total, r), esperado[r][3]) << r;
    }
    EXPECT_EQ(cell(Descricao, 3), QStringLiteral("BARRA QUINZE"));
    EXPECT_EQ(cell(Codigo, 4), QString()); // the entry row
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), Descricao);
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("35,18"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("35,18"));
    EXPECT_EQ(F->LabelNItens->text(), QStringLiteral("4"));
    // Cash prices: product 100 permits 7,5 %, so its 20,00 counts 18,50.
    EXPECT_EQ(F->LabelTotalVista->text(), QStringLiteral("33,68"));
    EXPECT_TRUE(textos().empty());

    // "0" and Enter: the review passes and the closing tab takes over.
    linha(QStringLiteral("0"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
    EXPECT_FALSE(F->isTabShown(F->TabSheetItens));
    EXPECT_EQ(F->EditCodVendedor->text(), QStringLiteral("7"));
    EXPECT_EQ(F->EditNomeVendedor->text(), QStringLiteral("ANA"));
    EXPECT_EQ(cell(Descricao, 4), QString());
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("35,18"));
    EXPECT_TRUE(textos().empty());
}

TEST_F(ItemGrid, DelRemovesTheLineAndTheTotalsFollow)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("1234567"));
    linha(QStringLiteral("3*15"));
    ASSERT_EQ(F->LabelTotalGeral->text(), QStringLiteral("13,00"));

    grid->moveTo(Descricao, 0);
    script->answer(ui::mrNo);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("130")); // No keeps it

    grid->moveTo(Descricao, 0);
    script->answer(ui::mrYes);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(textos().back(), QStringLiteral("Confirma exclusão do item selecionada?"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("16"));
    EXPECT_EQ(cell(Codigo, 1), QString());
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("9,00"));
    EXPECT_EQ(F->LabelNItens->text(), QStringLiteral("1"));

    // Del on the entry row empties it and it stays the entry row.
    digitar(QStringLiteral("12"));
    script->answer(ui::mrYes);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(Descricao, 1), QString());
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("16"));
}

TEST_F(ItemGrid, DiscountOverTheLimitIsRefusedUntilTheSupervisorReleasesIt)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("100"));
    linha(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(grid->col(), Desconto);

    // 12 % on a product that permits 7,5 %.
    linha(QStringLiteral("12"));
    ASSERT_FALSE(script->records().empty());
    const ui::BoxRecord aviso = script->last();
    EXPECT_EQ(aviso.spec.caption, QStringLiteral("Aviso do Sistema"));
    EXPECT_EQ(aviso.spec.text,
              QStringLiteral("Desconto máximo permitido é de 7,5%\nValor Produto.: 10,00\nDesc.Permitido: 7,5"));
    EXPECT_TRUE(itens->liberacao()->isVisible());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(cell(Total, 0), QStringLiteral("10,00")); // the discount is not taken off

    // A wrong password undoes the discount.
    QLineEdit *senha = itens->liberacao()->EDSenha();
    campo(senha, QStringLiteral("1111"));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Senha não Confere. Verifique!"));
    EXPECT_FALSE(itens->liberacao()->isVisible());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(cell(Desconto, 0), QString());
    EXPECT_EQ(cell(Marca, 0), QString());
    EXPECT_EQ(cell(Total, 0), QStringLiteral("10,00"));

    // Asked again, the supervisor releases it: the line is marked and its total takes the discount at once.
    grid->moveTo(Desconto, 0);
    linha(QStringLiteral("12"));
    ASSERT_TRUE(itens->liberacao()->isVisible());
    campo(senha, QStringLiteral("9999"));
    EXPECT_EQ(cell(Marca, 0), QStringLiteral("LB"));
    EXPECT_EQ(cell(Desconto, 0), QStringLiteral("12"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("8,80"));
    EXPECT_EQ(sale::session().vDescLiberado, QStringLiteral("S"));
    EXPECT_EQ(grid->col(), Desconto);
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("8,80"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(cell(Total, 0), QStringLiteral("8,80"));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(sale::session().vDescLiberado, QStringLiteral("N"));

    // The released line passes the review.
    linha(QStringLiteral("0"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
}

TEST_F(ItemGrid, AcceptedLowerPriceWritesPriceDiscountAndTotalTogether)
{
    abrir(QStringLiteral("ITENS"), {{QStringLiteral("ACEITAR_PV_MENOR"), QStringLiteral("SIM")}});
    linha(QStringLiteral("100"));
    linha(QStringLiteral("2"));
    // 9,50 is 5 % below 10,00, within the permitted 7,5 %: the reference price stays and 5 % goes as a discount.
    linha(QStringLiteral("9.50"));
    EXPECT_EQ(cell(Unit, 0), QStringLiteral("10,000"));
    EXPECT_EQ(cell(Desconto, 0), QStringLiteral("5,000"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("19,00"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("19,00"));
    EXPECT_EQ(grid->col(), Desconto);
    EXPECT_TRUE(textos().empty());
}

TEST_F(ItemGrid, LowerPriceOnALineIsJudgedByItsOwnReference)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("100")); // 10,00
    linha(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    linha(QStringLiteral("1234567")); // 4,00: the last product looked up is the cheaper one
    // Back on the first line, a price of 5,00 is below its own 10,00.
    grid->moveTo(Unit, 0);
    linha(QStringLiteral("5"));
    EXPECT_TRUE(itens->liberacao()->isVisible());
    EXPECT_EQ(grid->row(), 0);
    campo(itens->liberacao()->EDSenha(), QString()); // given up: the rule's price comes back
    EXPECT_EQ(cell(Unit, 0), QStringLiteral("10,00"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("10,00"));
}

TEST_F(ItemGrid, AnUnreadablePriceLeavesTheLineCompleteWithTheRulePrice)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("100"));
    linha(QStringLiteral("2"));
    linha(QStringLiteral("abc"));
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(Unit, 0), QStringLiteral("10,00"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("20,00"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("20,00"));
}

TEST_F(ItemGrid, ZeroAndEnterWithoutLines)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("0"));
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Não exite itens nesta venda ainda!")});
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_TRUE(F->isTabShown(F->TabSheetItens));
}

TEST_F(ItemGrid, ReviewBeforeClosingFollowsItsSwitch)
{
    struct Caso {
        const char *nome;
        std::optional<QString> revisar; // ZUK_REVISAR_VALORES; nullopt: no row
        bool revisa;
    };
    const Caso casos[] = {
        {"missing", std::nullopt, true},
        {"SIM", QStringLiteral("SIM"), true},
        {"empty", QString(), true},
        {"NAO", QStringLiteral("NAO"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::map<QString, QString> sw;
        if (c.revisar)
            sw[QStringLiteral("ZUK_REVISAR_VALORES")] = *c.revisar;
        abrir(QStringLiteral("ITENS"), sw);
        grid->setRowCount(1);
        grid->clearRow(0);
        grid->moveTo(Descricao, 0);
        linha(QStringLiteral("1234567"));
        linha(QStringLiteral("3*15"));
        // A first line with quantity "0" fails the review.
        grid->setCells(Qtde, 0, QStringLiteral("0"));
        linha(QStringLiteral("0"));
        if (c.revisa) {
            EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Erro no item 1 VERIFIQUE!")});
            EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
            EXPECT_EQ(grid->row(), 0);
        } else {
            EXPECT_TRUE(textos().empty());
            EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        }
        window.reset();
        dm.reset();
    }
}

TEST_F(ItemGrid, ReviewRefusesSummedQuantityAboveStockAndUnreleasedDiscounts)
{
    abrir(QStringLiteral("ITENS"), {{QStringLiteral("ZUK_EST_BLOQ"), QStringLiteral("SIM")}});
    // Product 42 has 3 in stock: 2 and 2 pass one by one, 4 together do not.
    exec(QStringLiteral("delete from PROD_SERIE"));
    for (int i = 0; i < 2; ++i) {
        linha(QStringLiteral("42"));
        linha(QStringLiteral("2"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
    }
    ASSERT_EQ(cell(Total, 1), QStringLiteral("300,00"));
    ASSERT_TRUE(textos().empty());
    linha(QStringLiteral("0"));
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos()[0], QStringLiteral("Bloqueado venda quant maior que o estoque\nCódigo...........: 42\n"
                                          "QtdeSomada.: 4,000\nEst. Medio.....: 3,000"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);

    // A discount beyond the permitted one that never went through the release is not recorded.
    grid->setRowCount(2);
    grid->clearRow(0);
    grid->clearRow(1);
    grid->moveTo(Descricao, 0);
    linha(QStringLiteral("100"));
    linha(QStringLiteral("1"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    grid->setCells(Desconto, 0, QStringLiteral("20"));
    linha(QStringLiteral("0"));
    EXPECT_EQ(textos().back(), QStringLiteral("Desconto maior que o permitido no item 1, VERIFIQUE!"));
    EXPECT_EQ(grid->col(), Desconto);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
}

class ItemPanel : public ItemGridFixture
{
protected:
    void produto(const QString &texto) { campo(itens->EdDesc, texto); }
};

TEST_F(ItemPanel, SameSaleInThePanelLayout)
{
    abrir(QStringLiteral("CAB"));
    produto(QStringLiteral("100"));
    EXPECT_EQ(itens->EdCodigo->text(), QStringLiteral("100"));
    EXPECT_EQ(itens->EdDesc->text(), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(itens->EDUnit->text(), QStringLiteral("10,00"));
    EXPECT_EQ(QApplication::focusWidget(), itens->EDQuant);
    campo(itens->EDQuant, QStringLiteral("2"));
    EXPECT_EQ(itens->EDTotal->text(), QStringLiteral("20,00"));
    EXPECT_EQ(QApplication::focusWidget(), itens->EDUnit);
    QTest::mouseClick(itens->BTAdicionar, Qt::LeftButton);
    pump();
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("20,00"));
    EXPECT_EQ(itens->EdCodigo->text(), QString()); // the panel is empty for the next line
    EXPECT_EQ(QApplication::focusWidget(), itens->EdDesc);

    // Scanned lines go straight into the grid; the panel stays empty.
    produto(QStringLiteral("1234567"));
    EXPECT_EQ(itens->EdDesc->text(), QString());
    produto(QStringLiteral("2001002002182"));
    produto(QStringLiteral("3*15"));

    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(cell(Total, 1), QStringLiteral("4,00"));
    EXPECT_EQ(cell(Total, 2), QStringLiteral("2,18"));
    EXPECT_EQ(cell(Total, 3), QStringLiteral("9,00"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("35,18"));
    EXPECT_EQ(F->LabelTotalVista->text(), QStringLiteral("33,68"));
    EXPECT_EQ(F->LabelNItens->text(), QStringLiteral("4"));
    EXPECT_TRUE(textos().empty());

    produto(QStringLiteral("0"));
    EXPECT_TRUE(textos().empty());
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
    EXPECT_EQ(F->EditCodVendedor->text(), QStringLiteral("7"));
}

TEST_F(ItemPanel, ZeroAndEnterWithoutLinesAndCancelForgetsTheSerialNumber)
{
    abrir(QStringLiteral("CAB"));
    produto(QStringLiteral("0"));
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Não exite itens nesta venda ainda!")});
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);

    itens->EDNserie->setText(QStringLiteral("LQ-0001"));
    itens->EdLB->setText(QStringLiteral("LB"));
    QTest::mouseClick(itens->BTCancelar, Qt::LeftButton);
    EXPECT_EQ(itens->EDNserie->text(), QString());
    EXPECT_EQ(itens->EdLB->text(), QString());
}

TEST_F(ItemPanel, PriceBelowTheReferenceAlwaysAsksTheSupervisor)
{
    abrir(QStringLiteral("CAB"), {{QStringLiteral("ACEITAR_PV_MENOR"), QStringLiteral("SIM")}});
    produto(QStringLiteral("100"));
    campo(itens->EDQuant, QStringLiteral("1"));
    campo(itens->EDUnit, QStringLiteral("9,99"));
    EXPECT_TRUE(itens->liberacao()->isVisible());
    EXPECT_FALSE(F->PanelItens->isEnabled());
    campo(itens->liberacao()->EDSenha(), QStringLiteral("9999"));
    EXPECT_EQ(itens->EdLB->text(), QStringLiteral("LB"));
    EXPECT_EQ(itens->EDTotal->text(), QStringLiteral("9,99"));
    EXPECT_TRUE(F->PanelItens->isEnabled());
    QTest::mouseClick(itens->BTAdicionar, Qt::LeftButton);
    pump();
    EXPECT_EQ(cell(Unit, 0), QStringLiteral("9,99"));
    EXPECT_EQ(cell(Marca, 0), QStringLiteral("LB"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("9,99"));
}

TEST_F(ItemPanel, StockCheckBeforeClosingFollowsTheGridRules)
{
    struct Caso {
        const char *nome;
        std::map<QString, QString> sw;
        QString tipoVenda;
        QString codigos; // what the check lists
    };
    // Lines: 100 x 60 (stock 50), 70 x 6 (stock 5, blocks itself), kit 60 x 1 (stock 0), 15 x 6 and 15 x 6 (10).
    const Caso casos[] = {
        {"no switch: only the product block", {}, QString(), QStringLiteral("70   ")},
        {"switch block",
         {{QStringLiteral("ZUK_EST_BLOQ"), QStringLiteral("SIM")}},
         QString(),
         QStringLiteral("100   70   15   ")},
        {"quotation",
         {{QStringLiteral("ZUK_EST_BLOQ"), QStringLiteral("SIM")}},
         QStringLiteral("Orçamento"),
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(QStringLiteral("CAB"), c.sw);
        sale::session().vTipoVenda = c.tipoVenda;
        const char *linhas[][2] = {{"100", "60"}, {"70", "6"}, {"60", "1"}, {"15", "6"}, {"15", "6"}};
        grid->setRowCount(6);
        for (int r = 0; r < 5; ++r) {
            grid->setCells(Codigo, r, QString::fromLatin1(linhas[r][0]));
            grid->setCells(Descricao, r, QStringLiteral("X"));
            grid->setCells(Qtde, r, QString::fromLatin1(linhas[r][1]));
        }
        itens->entry().carregarConfiguracao();
        QString codigos;
        EXPECT_EQ(itens->panel().Verificar_Estoque_Itens(&codigos), !c.codigos.isEmpty());
        EXPECT_EQ(codigos, c.codigos);
        window.reset();
        dm.reset();
    }
}

TEST_F(ItemPanel, FocusStepsRunOnceWhateverGivesTheFocusBack)
{
    abrir(QStringLiteral("CAB"), {{QStringLiteral("HABVI_ZUK_CL"), QStringLiteral("SIM")}});
    auto focusIn = [&](Qt::FocusReason reason) {
        QFocusEvent e(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(itens->EdDesc, &e);
        pump();
    };
    // A box closing or the window coming back gives the focus back: no second message.
    focusIn(Qt::ActiveWindowFocusReason);
    focusIn(Qt::PopupFocusReason);
    EXPECT_TRUE(textos().empty());
    // The operator entering the field without a customer is sent to the customer field, once.
    focusIn(Qt::TabFocusReason);
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Nenhum cliente encontrado, VERIFIQUE!")});

    F->CODIGO_CLIENTE = QStringLiteral("5");
    itens->panel().tagAdicionar = 1;
    focusIn(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(itens->panel().tagAdicionar, 1);
    focusIn(Qt::MouseFocusReason);
    EXPECT_EQ(itens->panel().tagAdicionar, 0);
    EXPECT_EQ(textos().size(), 1u);
}

// A scan in the grid with the auxiliary price table on: the code is looked up as an auxiliary price code and
// as a barcode by one statement, and the line needs no other.
TEST_F(ItemGrid, AScannedBarcodeIsOneStatementWithTheAuxiliaryPriceTable)
{
    abrir(QStringLiteral("ITENS"), {{QStringLiteral("HABIL_TABELA_PRECO"), QStringLiteral("SIM")}});
    linha(QStringLiteral("1234567")); // the first line of a sale reads its settings
    const struct {
        const char *texto;
        const char *codigo;
    } scans[] = {{"0000000000015", "16"}, {"1234567", "130"}, {"0000000001002", "1002"}};
    int row = 1;
    for (const auto &s : scans) {
        SCOPED_TRACE(s.texto);
        const uint64_t antes = dm->database().statementsRun();
        linha(QString::fromLatin1(s.texto));
        EXPECT_EQ(dm->database().statementsRun() - antes, 1u);
        EXPECT_EQ(cell(Codigo, row), QString::fromLatin1(s.codigo));
        EXPECT_FALSE(cell(Total, row).isEmpty());
        ++row;
    }
    EXPECT_TRUE(textos().empty());
}

} // namespace

// A quantity beyond what one line holds, typed into the quantity cell or as the prefix of a code: refused
// where it is typed with a message, and the sale's total never takes it; the cashier corrects it there.
TEST_F(ItemGrid, QuantitiesBeyondALineAreRefusedWhereTheyAreTyped)
{
    abrir(QStringLiteral("ITENS"));
    const QString limite = QStringLiteral("maior que a permitida em um item");
    auto recusou = [&] {
        for (const auto &t : textos())
            if (t.contains(limite))
                return true;
        return false;
    };
    // As a prefix: no line is made.
    for (const char *texto : {"2147483648*15", "1000000*15", "1000000*100", "99999999999*1234567"}) {
        SCOPED_TRACE(texto);
        script = std::make_unique<ui::DialogScript>();
        linha(QString::fromLatin1(texto));
        EXPECT_TRUE(recusou());
        EXPECT_EQ(cell(Codigo, 0), QString());
        EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("0,00"));
        EXPECT_EQ(grid->col(), Descricao);
    }
    // In the quantity cell: the line waits there for a quantity that fits.
    script = std::make_unique<ui::DialogScript>();
    linha(QStringLiteral("100"));
    ASSERT_EQ(grid->col(), Qtde);
    linha(QStringLiteral("2147483648"));
    EXPECT_TRUE(recusou());
    EXPECT_EQ(grid->col(), Qtde);
    EXPECT_EQ(cell(Codigo, 0), QStringLiteral("100"));
    EXPECT_NE(cell(Total, 0), QStringLiteral("21.474.836.480,00"));
    EXPECT_NE(F->LabelTotalGeral->text(), QStringLiteral("21.474.836.480,00"));
    for (int i = 0; i < 10; ++i)
        tecla(Qt::Key_Backspace);
    linha(QStringLiteral("3"));
    EXPECT_EQ(cell(Total, 0), QStringLiteral("30,00"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("30,00"));
}

TEST_F(ItemPanel, AQuantityBeyondALineIsRefusedInQtde)
{
    abrir(QStringLiteral("CAB"));
    produto(QStringLiteral("100"));
    ASSERT_EQ(QApplication::focusWidget(), itens->EDQuant);
    campo(itens->EDQuant, QStringLiteral("2147483648"));
    EXPECT_TRUE(mostrou(QStringLiteral("Quantidade 2.147.483.648 maior que a permitida em um item (999.999,999). "
                                       "Confira a quantidade digitada, VERIFIQUE!")))
        << (textos().empty() ? std::string() : textos().back().toStdString());
    EXPECT_EQ(QApplication::focusWidget(), itens->EDQuant);
    EXPECT_NE(itens->EDTotal->text(), QStringLiteral("21.474.836.480,00"));
    campo(itens->EDQuant, QStringLiteral("2"));
    EXPECT_EQ(itens->EDTotal->text(), QStringLiteral("20,00"));
}
