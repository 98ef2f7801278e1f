// The product search tab of the PEDIDO model, driven by keys on the main window: F7 opens it, typing
// searches, arrows move, Enter takes the product into the entry row; Esc, "Voltar" and "Selecionar".
#include "ItemGridFixture.h"
#include "app/KeyCommands.h"
#include "app/PesqProdTab.h"
#include "data/TerminalContext.h"
#include <QImage>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace
{

class PesqProdTabTest : public ItemGridFixture
{
protected:
    app::PesqProdTab *t() { return F->pesqProd; }
    // A key pressed and released where the focus is, as the keyboard delivers it.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyPress(w, k, mods);
        QTest::keyRelease(w, k, mods);
        pump();
    }
    // The search answered with `linhas` rows (a failed wait fails the test).
    bool respondeu(int linhas)
    {
        return QTest::qWaitFor([&] { return !t()->model().buscando() && t()->model().rowCount() == linhas; }, 10000);
    }
    void digitarNoFoco(const QString &texto)
    {
        for (QChar c : texto) {
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w, c.toLatin1());
        }
    }
    // F7 from the item grid, then `texto` typed and its search answered.
    void pesquisar(const QString &texto, int linhas)
    {
        tecla(Qt::Key_F7);
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetPesqProd);
        ASSERT_EQ(QApplication::focusWidget(), t()->EditPesqProd);
        digitarNoFoco(texto);
        ASSERT_TRUE(respondeu(linhas)) << t()->model().rowCount();
    }
};

TEST_F(PesqProdTabTest, F7TypeArrowsAndEnterFillTheEntryRow)
{
    abrir(QStringLiteral("ITENS"));
    pesquisar(QStringLiteral("preco"), 2);
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("PESQUISAPROD"));
    EXPECT_FALSE(F->isTabShown(F->TabSheetItens));
    EXPECT_EQ(t()->EditPesqProd->text(), QStringLiteral("PRECO")); // an upper-case field
    tecla(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), t()->DBGridPesqProd);
    EXPECT_EQ(t()->DBGridPesqProd->currentIndex().row(), 0);
    EXPECT_EQ(t()->LabelPrecoPrazo->text(), QStringLiteral("10,00"));
    tecla(Qt::Key_Down);
    EXPECT_EQ(t()->DBGridPesqProd->currentIndex().row(), 1);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Return);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_FALSE(F->isTabShown(F->TabSheetPesqProd));
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("VENDA_PROD"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("10,00"));
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(sale::session().vPrecoReferencia, QStringLiteral("10,00"));
    // The line goes on as any typed line: the quantity, then Enter through the rest.
    digitar(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(cell(2, 0), QStringLiteral("2"));
}

TEST_F(PesqProdTabTest, EscVoltarAndAnEmptyFieldChooseNothing)
{
    abrir(QStringLiteral("ITENS"));
    struct Caso {
        const char *nome;
        std::function<void()> sair;
    };
    const Caso casos[] = {
        {"Esc", [&] { tecla(Qt::Key_Escape); }},
        {"Voltar", [&] { QTest::mouseClick(t()->ButtonVoltar, Qt::LeftButton); }},
        {"Enter with the field emptied",
         [&] {
             t()->EditPesqProd->clear();
             t()->DBGridPesqProd->setFocus();
             tecla(Qt::Key_Return);
         }},
    };
    for (const Caso &c : casos) {
        pesquisar(QStringLiteral("preco"), 2);
        c.sair();
        EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens) << c.nome;
        EXPECT_FALSE(F->isTabShown(F->TabSheetPesqProd)) << c.nome;
        EXPECT_TRUE(cell(0, 0).isEmpty()) << c.nome;
        EXPECT_EQ(QApplication::focusWidget(), grid) << c.nome;
    }
}

TEST_F(PesqProdTabTest, SelecionarOptionsAndDeactivatedProducts)
{
    exec(QStringLiteral("update PRODUTO set FABRICANTE = 'ACME' where CODIGO in (131, 42)"));
    abrir(QStringLiteral("ITENS"));
    tecla(Qt::Key_F7);
    // "Nome Fabricante" lists the deactivated product too, and refuses it when chosen.
    QTest::mouseClick(t()->RadioButtonNFabricante, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), t()->EditPesqProd);
    digitarNoFoco(QStringLiteral("acme"));
    ASSERT_TRUE(respondeu(2));
    EXPECT_EQ(t()->model().produto(0)->codigo, 131); // INATIVO before LIQUIDIFICADOR
    tecla(Qt::Key_Return);
    script->answer(ui::ModalResult::mrOk);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(mostrou(QStringLiteral("Produto desativado, não pode ser vendido!")));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetPesqProd);
    EXPECT_TRUE(cell(0, 0).isEmpty());
    // "Selecionar" takes the highlighted one.
    tecla(Qt::Key_Down);
    ASSERT_EQ(t()->DBGridPesqProd->currentIndex().row(), 1);
    QTest::mouseClick(t()->Button9, Qt::LeftButton);
    pump();
    EXPECT_EQ(cell(0, 0), QStringLiteral("42"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("LIQUIDIFICADOR"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    // F7 again keeps the option; a new option empties the field and the list.
    tecla(Qt::Key_F7);
    EXPECT_TRUE(t()->RadioButtonNFabricante->isChecked());
    digitarNoFoco(QStringLiteral("acme"));
    ASSERT_TRUE(respondeu(2));
    QTest::mouseClick(t()->RadioButtonCodBarra, Qt::LeftButton);
    EXPECT_TRUE(t()->EditPesqProd->text().isEmpty());
    EXPECT_EQ(t()->model().rowCount(), 0);
    EXPECT_EQ(t()->LabelPvPrazo->text(), QStringLiteral("0,00"));
}

TEST_F(PesqProdTabTest, DetailsSimilarProductsGroupDiscountAndPicture)
{
    exec(QStringLiteral("update PRODUTO set LOCAL = 'A-12', NFABRICA = 'NF-42', OBS1 = 'VOLTAGEM 220V', "
                        "DESCMAXPERMITIDO = 10, GRUPO = 3, IMG_ECOMMERCE = 'C:\\Imagens\\Eletro\\LIQ.jpg' "
                        "where CODIGO = 42"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (42, 9)"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (100, 9)"));
    exec(QStringLiteral("delete from TABELA_PRECO"));
    exec(QStringLiteral("insert into TABELA_PRECO (id_cliente, id_grupo, perc_desc) values (5, 3, 7)"));
    exec(QStringLiteral("update or insert into GRUPO (codigo) values (3) matching (codigo)"));
    // The pictures live in a local folder under other case; ZUK.ini maps the Windows prefix to it.
    TempDir fotos;
    QDir().mkpath(fotos.path(QStringLiteral("eletro")));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(fotos.path(QStringLiteral("eletro/liq.JPG")), "JPG"));
    QFile ini(ownIniPath());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("\n[IMAGENS]\nPREFIXO_WINDOWS=C:\\Imagens\nPASTA=%1\n").arg(fotos.path()).toUtf8());
    ini.close();

    abrir(QStringLiteral("ITENS"));
    F->EDCodcli->setText(QStringLiteral("5"));
    pesquisar(QStringLiteral("liquidif"), 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(t()->LabelLocal->text(), QStringLiteral("A-12"));
    EXPECT_EQ(t()->LabelCodFabricante->text(), QStringLiteral("NF-42"));
    EXPECT_EQ(t()->LabelObs->text(), QStringLiteral("VOLTAGEM 220V"));
    EXPECT_EQ(t()->LabelPrecoPrazo->text(), QStringLiteral("150,00"));
    EXPECT_EQ(t()->LabelIndiceDesconto->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t()->LabelPrecoVista->text(), QStringLiteral("135,00"));
    EXPECT_EQ(t()->LabelPvVista->text(), QStringLiteral("135,00"));
    ASSERT_EQ(t()->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(t()->DBGrid2->model()->index(0, 0).data().toString(), QStringLiteral("100"));
    EXPECT_EQ(F->DBGrid6->model()->rowCount(), 1);
    EXPECT_FALSE(t()->Image1->pixmap().isNull());
    EXPECT_EQ(sale::session().vArquivoImagem, QStringLiteral("C:\\Imagens\\Eletro\\LIQ.jpg"));
    // The group discount goes into the entry row only.
    EXPECT_EQ(cell(4, 0), QStringLiteral("7"));
}

// A code typed into the item grid shows the product's prices and similar products as a highlighted one does,
// and the customer group's discount goes into its row: a line still being filled shows it for the discount
// step, a scanned line (complete at once) is totalled with it.
TEST_F(PesqProdTabTest, ACodeTypedInTheGridShowsTheProductAndTakesTheGroupDiscount)
{
    exec(QStringLiteral("update PRODUTO set GRUPO = 3, DESCMAXPERMITIDO = 10 where CODIGO in (100, 91)"));
    exec(QStringLiteral("update or insert into GRUPO (codigo) values (3) matching (codigo)"));
    exec(QStringLiteral("delete from TABELA_PRECO"));
    exec(QStringLiteral("insert into TABELA_PRECO (id_cliente, id_grupo, perc_desc) values (5, 3, 7)"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (100, 9)"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (42, 9)"));
    abrir(QStringLiteral("ITENS"));
    F->EDCodcli->setText(QStringLiteral("5"));

    linha(QStringLiteral("100"));
    EXPECT_EQ(cell(4, 0), QStringLiteral("7"));
    EXPECT_EQ(t()->LabelDescontoMax->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t()->LabelPvVista->text(), QStringLiteral("9,00"));
    ASSERT_EQ(F->DBGrid6->model()->rowCount(), 1);
    EXPECT_EQ(F->DBGrid6->model()->index(0, 0).data().toString(), QStringLiteral("42"));
    linha(QStringLiteral("2"));
    tecla(Qt::Key_Return); // the price
    tecla(Qt::Key_Return); // the discount the customer's group gave
    EXPECT_EQ(cell(5, 0), QStringLiteral("18,60"));

    linha(QStringLiteral("7891000000091")); // complete at once: 6,00 less 7 %
    EXPECT_EQ(cell(0, 1), QStringLiteral("91"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("7"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("5,58"));

    // Without a customer there is no group discount.
    F->EDCodcli->clear();
    linha(QStringLiteral("100"));
    EXPECT_TRUE(cell(4, 2).isEmpty());
    EXPECT_EQ(cell(4, 0), QStringLiteral("7")); // the completed line keeps its own
    for (const auto &b : script->records())
        EXPECT_FALSE(b.unexpected) << b.spec.text.toStdString();
}

// The item panel layout: Enter fills the panel and goes to its quantity; "Selecionar" writes the item grid's
// row and gives the grid the keyboard, as in the other layout.
TEST_F(PesqProdTabTest, ItemPanelLayoutEnterFillsThePanelAndSelecionarTheGrid)
{
    abrir(QStringLiteral("CAB"));
    pesquisar(QStringLiteral("preco"), 2);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_EQ(itens->EdCodigo->text(), QStringLiteral("100"));
    EXPECT_EQ(itens->EdDesc->text(), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(itens->EDUnit->text(), QStringLiteral("10,00"));
    EXPECT_EQ(QApplication::focusWidget(), itens->EDQuant);

    itens->EdCodigo->clear();
    itens->EdDesc->clear();
    grid->setFocus();
    pump();
    pesquisar(QStringLiteral("preco"), 2);
    tecla(Qt::Key_Down);
    QTest::mouseClick(t()->Button9, Qt::LeftButton);
    pump();
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("10,00"));
    EXPECT_TRUE(itens->EdCodigo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

// The item panel layout: a code typed into the panel shows the product and takes the group discount into the
// panel's discount field.
TEST_F(PesqProdTabTest, ACodeTypedInTheItemPanelTakesTheGroupDiscount)
{
    exec(QStringLiteral("update PRODUTO set GRUPO = 3, DESCMAXPERMITIDO = 10 where CODIGO = 100"));
    exec(QStringLiteral("update or insert into GRUPO (codigo) values (3) matching (codigo)"));
    exec(QStringLiteral("delete from TABELA_PRECO"));
    exec(QStringLiteral("insert into TABELA_PRECO (id_cliente, id_grupo, perc_desc) values (5, 3, 7)"));
    abrir(QStringLiteral("CAB"));
    F->EDCodcli->setText(QStringLiteral("5"));
    itens->EdDesc->setFocus();
    pump();
    campo(itens->EdDesc, QStringLiteral("100"));
    EXPECT_EQ(itens->EdCodigo->text(), QStringLiteral("100"));
    EXPECT_EQ(itens->EDDesconto->text(), QStringLiteral("7"));
    EXPECT_EQ(t()->LabelDescontoMax->text(), QStringLiteral("10,00"));
    EXPECT_EQ(QApplication::focusWidget(), itens->EDQuant);
}

// Keys typed faster than the search answers: Enter on a list still showing the previous text's rows takes
// the first product of the text on screen once its rows are in, never a row of the older list nor nothing.
TEST_F(PesqProdTabTest, EnterBeforeTheAnswerActsOnTheListOfTheTextOnScreen)
{
    abrir(QStringLiteral("ITENS"));
    tecla(Qt::Key_F7);
    digitarNoFoco(QStringLiteral("PR"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t()->model().buscando() && t()->model().rowCount() > 1; }, 10000));
    ASSERT_NE(t()->model().produto(0)->codigo, 103); // another product leads the older list
    // The rest typed and both Enters pressed before the window gets the answer.
    for (const char c : std::string("OMOCAO AC")) {
        QTest::keyPress(t()->EditPesqProd, c);
        QTest::keyRelease(t()->EditPesqProd, c);
    }
    QTest::keyPress(t()->EditPesqProd, Qt::Key_Return);
    QTest::keyRelease(t()->EditPesqProd, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), t()->DBGridPesqProd);
    ASSERT_TRUE(t()->model().desatualizada());
    QTest::keyPress(t()->DBGridPesqProd, Qt::Key_Return);
    QTest::keyRelease(t()->DBGridPesqProd, Qt::Key_Return);
    EXPECT_TRUE(cell(0, 0).isEmpty()); // nothing taken from the older rows

    ASSERT_TRUE(QTest::qWaitFor([&] { return F->PageControl->currentWidget() == F->TabSheetItens; }, 10000));
    EXPECT_EQ(cell(0, 0), QStringLiteral("103"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("PROMOCAO ACABA HOJE"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(PesqProdTabTest, TheIndexListsTheStatementsRowsAndNeverAChangedOrDeletedProduct)
{
    abrir(QStringLiteral("ITENS"));
    exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA) "
                        "values (100100, 'FILTRO DE CAFÉ', 'UN', 9, 5, 'NAO')"));
    t()->prepararIndice();
    ASSERT_TRUE(t()->indice().aguardar(20000));
    // Changed after the index was read: one with its change column, one without it, one deleted, one added.
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'CAFÉ COADO', DATAATUALIZACAO = current_timestamp where "
                        "CODIGO = 90"));
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'FILTRO DE ÓLEO' where CODIGO = 100100"));
    exec(QStringLiteral("delete from PRODUTO where CODIGO = 60"));
    exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA) "
                        "values (100123, 'café em pó', 'UN', 9, 5, 'NAO')"));
    tecla(Qt::Key_F7);
    digitarNoFoco(QStringLiteral("cafe"));
    ASSERT_TRUE(respondeu(2)) << t()->model().rowCount();
    const sale::ProductQuery q = sale::pesquisaProduto(QStringLiteral("CAFE"), sale::OpcaoPesquisa::Descricao);
    std::vector<qint64> lista, comando;
    for (int i = 0; i < t()->model().rowCount(); ++i)
        lista.push_back(t()->model().produto(i)->codigo);
    auto cur = tdb->lookup(q.sql(0, 100), q.params);
    while (cur.next())
        comando.push_back(cur.int64(QStringLiteral("CODIGO")));
    EXPECT_EQ(lista, comando);
    EXPECT_EQ(lista, (std::vector<qint64>{90, 100123}));
    EXPECT_TRUE(t()->indice().pagina(tdb.db(), q, 0, 100).has_value()); // the index answered
    // Enter takes the product as it is now.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(cell(0, 0), QStringLiteral("90"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("CAFÉ COADO"));
}

} // namespace
