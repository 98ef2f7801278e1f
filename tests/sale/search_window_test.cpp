// The product list pop-up of item entry and the customer fields, driven by keys on the main window.
#include "ItemGridFixture.h"
#include "app/ClienteBinding.h"
#include "app/FechamentoBinding.h"
#include "app/ProdutoPopup.h"
#include "data/MainWindowVars.h"
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>

namespace
{

class ProdutoPopupTest : public ItemGridFixture
{
protected:
    QTableView *lista() { return F->produtoPopup->DBGridProdutos; }
    void listaTecla(Qt::Key k)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_EQ(w, lista());
        QTest::keyClick(w, k);
        pump();
    }
};

TEST_F(ProdutoPopupTest, EnterTakesTheProductByThePriceRule)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("preco"));
    ASSERT_FALSE(F->PanelPesquisa->isHidden());
    EXPECT_EQ(lista()->model()->rowCount(), 2); // PRECO SIMPLES, SEM PRECO
    listaTecla(Qt::Key_Return);
    EXPECT_TRUE(F->PanelPesquisa->isHidden());
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("10,00"));
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(sale::session().vPrecoReferencia, QStringLiteral("10,00"));
}

TEST_F(ProdutoPopupTest, AltDescTakesTheListPriceWithAMark)
{
    exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, ALTDESC, "
                        "PRECOPROMOCAO_ZUK) values (950, 'SERVICO LIVRE', 'UN', 25, 0, 'NAO', 'SIM', 20)"));
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("servico"));
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(cell(1, 0), QStringLiteral("!SERVICO LIVRE"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("25,00"));
    EXPECT_EQ(sale::session().vPrecoReferencia, QStringLiteral("25,000"));
    EXPECT_EQ(sale::session().vPrecoPromocao, QStringLiteral("20,00"));
    EXPECT_EQ(grid->col(), 1);
}

TEST_F(ProdutoPopupTest, SerialPickAndItsEscape)
{
    abrir(QStringLiteral("ITENS"));
    QString serie = QStringLiteral("LQ-0001");
    int pedidos = 0;
    itens->entry().view().escolherSerie = [&](qint64 codigo, const QString &) {
        EXPECT_EQ(codigo, 42);
        EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("POS4116")); // an error here is logged with it
        ++pedidos;
        return serie;
    };
    linha(QStringLiteral("liquidif"));
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(cell(7, 0), QStringLiteral("LQ-0001"));
}

TEST_F(ProdutoPopupTest, SerialPickLeftWithoutAChoiceLeavesNoSerial)
{
    abrir(QStringLiteral("ITENS"));
    int pedidos = 0;
    itens->entry().view().escolherSerie = [&](qint64, const QString &) {
        ++pedidos;
        return QString();
    };
    linha(QStringLiteral("liquidif"));
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("42"));
    EXPECT_TRUE(cell(7, 0).isEmpty());
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(ProdutoPopupTest, WeighedProductCompletesTheLineOrWaitsForTheQuantity)
{
    abrir(QStringLiteral("ITENS"));
    QString peso = QStringLiteral("1,500");
    itens->entry().view().pesar = [&] { return peso; };
    linha(QStringLiteral("queijo"));
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(cell(2, 0), QStringLiteral("1,500"));
    EXPECT_EQ(cell(5, 0), QStringLiteral("60,00"));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(ProdutoPopupTest, DoubleClickIsEnterAndNoWeightWaitsForTheQuantity)
{
    abrir(QStringLiteral("ITENS"));
    itens->entry().view().pesar = [] { return QStringLiteral("0,000"); };
    linha(QStringLiteral("queijo"));
    // A double click as the window system delivers it: press, release, double click, release.
    const QPoint at = lista()->visualRect(lista()->model()->index(0, 1)).center();
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(lista()->viewport(), Qt::LeftButton, {}, at);
    pump();
    EXPECT_TRUE(F->PanelPesquisa->isHidden());
    EXPECT_EQ(cell(0, 0), QStringLiteral("50"));
    EXPECT_TRUE(cell(2, 0).isEmpty());
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(ProdutoPopupTest, CompletedLinesAreNeverWrittenAndDeactivatedProductsAreRefused)
{
    abrir(QStringLiteral("ITENS"));
    linha(QStringLiteral("preco"));
    listaTecla(Qt::Key_Escape);
    EXPECT_TRUE(F->PanelPesquisa->isHidden());
    EXPECT_EQ(grid->col(), 1);

    // A list opened for a completed line takes nothing into it.
    grid->setCells(0, 0, QStringLiteral("100"));
    grid->setCells(1, 0, QStringLiteral("PRECO SIMPLES"));
    grid->setCells(5, 0, QStringLiteral("10,00"));
    sale::ProductRow p;
    p.codigo = 15;
    p.descricao = QStringLiteral("CODIGO QUINZE");
    F->produtoPopup->abrir({p}, 0);
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));

    p.desativa = QStringLiteral("SIM");
    F->produtoPopup->abrir({p}, 1);
    grid->setRowCount(2);
    script->answer(ui::ModalResult::mrOk);
    listaTecla(Qt::Key_Return);
    EXPECT_TRUE(mostrou(QStringLiteral("Produto desativado, não pode ser vendido!")));
    EXPECT_TRUE(cell(0, 1).isEmpty());

    // An empty list: Enter does nothing.
    F->produtoPopup->abrir({}, 1);
    listaTecla(Qt::Key_Return);
    EXPECT_FALSE(F->PanelPesquisa->isHidden());
}

TEST_F(ProdutoPopupTest, ColumnsFollowTheCompanyPricesAndTheNoticeShowsOnlyWithText)
{
    exec(QStringLiteral("insert into COMPRAS2 (NLANC, CodP, estconf) values (1, 100, null)"));
    abrir(QStringLiteral("ITENS"));
    auto titulos = [&] {
        QStringList t;
        for (int c = 0; c < 9; ++c)
            t << lista()->model()->headerData(c, Qt::Horizontal).toString();
        return t.join(QLatin1Char('|'));
    };
    struct Caso {
        const char *indice;
        const char *markup;
        const char *titulos;
    };
    const Caso casos[] = {
        {"SIM", "SIM",
         "Código|Descrição do Produto|Referencia|Ref|Est. Médio|PV. AVista|PV. APrazo|Fabricante|NFABRICA"},
        {"NAO", "NAO",
         "Código|Descrição do Produto|Referencia|Ref|Est. Médio|P. Venda|Cód.Fabrica|Fabricante|NFABRICA"},
    };
    EXPECT_TRUE(F->produtoPopup->Edit9->isHidden()); // empty: the grid's titles stay visible
    for (const Caso &c : casos) {
        data::mw().vUsarIndiceFinanceiro = QString::fromUtf8(c.indice);
        data::mw().vUsarMarkup = QString::fromUtf8(c.markup);
        linha(QStringLiteral("preco"));
        ASSERT_FALSE(F->PanelPesquisa->isHidden());
        EXPECT_EQ(titulos(), QString::fromUtf8(c.titulos)) << c.indice;
        listaTecla(Qt::Key_Escape);
        grid->clearRow(0);
        grid->moveTo(1, 0);
        grid->setFocus();
        pump();
    }
    data::mw().vUsarIndiceFinanceiro = QStringLiteral("SIM");
    linha(QStringLiteral("preco"));
    // The price column in the company's terms: the term price beside the cash one.
    EXPECT_EQ(lista()->model()->index(0, 5).data().toString(), QStringLiteral("10,00"));
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(F->produtoPopup->Edit9->text(), QStringLiteral("PRODUTO JÁ PEDIDO"));
    EXPECT_FALSE(F->produtoPopup->Edit9->isHidden());
}

TEST_F(ProdutoPopupTest, ItemPanelTakesTheProduct)
{
    abrir(QStringLiteral("CAB"));
    itens->EdDesc->setFocus();
    pump();
    campo(itens->EdDesc, QStringLiteral("PRECO"));
    ASSERT_FALSE(F->PanelPesquisa->isHidden());
    listaTecla(Qt::Key_Return);
    EXPECT_EQ(itens->EdCodigo->text(), QStringLiteral("100"));
    EXPECT_EQ(itens->EdDesc->text(), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(itens->EDUnit->text(), QStringLiteral("10,00"));
    EXPECT_EQ(QApplication::focusWidget(), itens->EDQuant);
}

class ClienteWindowTest : public ItemGridFixture
{
protected:
    void SetUp() override
    {
        ItemGridFixture::SetUp();
        exec(QStringLiteral("delete from LOCAL"));
        exec(QStringLiteral("insert into LOCAL (CODIGO, LOCALIDADE, codsetor) values (5, 'CENTRO', 3)"));
        exec(QStringLiteral("delete from CLIENTES"));
        exec(QStringLiteral("insert into CLIENTES (CODIGO, NOME, CPF, BLOQUEAR, CODLOCAL, PERFIL) values "
                            "(10, 'MARIA DA SILVA', '012.345.678-90', 'VIP', 5, 'A')"));
        exec(QStringLiteral("insert into CLIENTES (CODIGO, NOME, CPF, BLOQUEAR, PERFIL) values "
                            "(11, 'MARIO SOUZA', '', 'BLOQUEADO', 'B')"));
    }
    void fechamento()
    {
        F->setTabShown(F->TabSheetFecha, true);
        F->PageControl->setCurrentWidget(F->TabSheetFecha);
        F->EDCLIENTE->hide();
        F->EditCliNome->setEnabled(true);
        F->EditCliNome->setFocus();
        pump();
    }
};

TEST_F(ClienteWindowTest, ClosingTabNameListAndChoice)
{
    abrir(QStringLiteral("ITENS"));
    fechamento();
    campo(F->EditCliNome, QStringLiteral("MAR"));
    ASSERT_FALSE(F->DBGridCliente->isHidden());
    EXPECT_EQ(F->DBGridCliente->model()->rowCount(), 2);
    EXPECT_EQ(F->CODIGO_CLIENTE, QStringLiteral("10"));
    EXPECT_EQ(QApplication::focusWidget(), F->DBGridCliente);
    // The blocked customer is drawn in red.
    EXPECT_EQ(F->DBGridCliente->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QTest::keyClick(F->DBGridCliente, Qt::Key_Return);
    pump();
    EXPECT_TRUE(F->DBGridCliente->isHidden());
    EXPECT_EQ(F->EditCliNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(F->EDCodCliente->text(), QStringLiteral("10"));
    EXPECT_EQ(F->clientes->CBResPromo->currentText(), QStringLiteral("S"));
    EXPECT_EQ(sale::session().vCodSetorCliente, QStringLiteral("3"));
}

TEST_F(ClienteWindowTest, ClosingTabCodeAndQuickSale)
{
    abrir(QStringLiteral("ITENS"));
    fechamento();
    int avancou = 0;
    F->clientes->avancar = [&] { ++avancou; };
    campo(F->EditCliNome, QStringLiteral("11"));
    EXPECT_EQ(F->EDCodCliente->text(), QStringLiteral("11"));
    EXPECT_EQ(F->clientes->EditCliSituacao->text(), QStringLiteral("BLOQUEADO"));
    F->EditCliNome->setFocus();
    pump();
    campo(F->EditCliNome, QStringLiteral("0"));
    EXPECT_EQ(avancou, 1);
    EXPECT_EQ(F->EditOperacao->text(), QStringLiteral("V"));
    F->EditCliNome->setFocus();
    pump();
    script->answer(ui::ModalResult::mrOk);
    campo(F->EditCliNome, QStringLiteral("ZZZ"));
    EXPECT_TRUE(mostrou(QStringLiteral("cliente não encontrado!")));
}

TEST_F(ClienteWindowTest, HeaderFieldTakesACodeOrListsNames)
{
    abrir(QStringLiteral("ITENS"));
    F->EDCLIENTE->show();
    F->EDCLIENTE->setEnabled(true);
    F->EDCLIENTE->setFocus();
    pump();
    QTest::keyClicks(F->EDCLIENTE, QStringLiteral("11"));
    pump();
    EXPECT_EQ(F->EDCodcli->text(), QStringLiteral("11"));
    EXPECT_EQ(F->CODIGO_CLIENTE, QStringLiteral("11"));
    F->EDCLIENTE->clear();
    QTest::keyClicks(F->EDCLIENTE, QStringLiteral("maria"));
    pump();
    EXPECT_EQ(F->EDCLIENTE->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(F->DBGridCliente->isHidden());
    // Below the field, and whole inside the window.
    EXPECT_GT(F->DBGridCliente->y(), F->EDCLIENTE->mapTo(F, QPoint(0, 0)).y());
    EXPECT_LE(F->DBGridCliente->geometry().right(), F->width());
    EXPECT_EQ(F->EDCodcli->text(), QStringLiteral("10"));
    QTest::keyClick(F->EDCLIENTE, Qt::Key_Return);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), F->DBGridCliente);
    QTest::keyClick(F->DBGridCliente, Qt::Key_Return);
    pump();
    EXPECT_EQ(F->EDCLIENTE->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(F->DBGridCliente->isHidden());
}

// The list is wide enough to read the names, its notes sit under it whatever the model placed it, show the
// highlighted customer's block and remarks, and go with it when Esc puts the list away.
TEST_F(ClienteWindowTest, TheNotesFollowTheListAndGoWithIt)
{
    exec(QStringLiteral("update CLIENTES set OBSBLOQ = 'CHEQUE DEVOLVIDO', OBS = 'LIGAR ANTES' where CODIGO = 11"));
    for (const char *modelo : {"PEDIDO", "PDV"}) {
        SCOPED_TRACE(modelo);
        abrir(QStringLiteral("ITENS"));
        data::ctx().vModeloZuk = QString::fromLatin1(modelo);
        fechamento();
        campo(F->EditCliNome, QStringLiteral("MAR"));
        ASSERT_FALSE(F->DBGridCliente->isHidden());
        QPlainTextEdit *notas = F->clientes->MemoCliente;
        EXPECT_FALSE(notas->isHidden());
        EXPECT_EQ(notas->geometry().left(), F->DBGridCliente->geometry().left());
        EXPECT_EQ(notas->geometry().top(), F->DBGridCliente->geometry().bottom() + 1);
        EXPECT_EQ(notas->width(), F->DBGridCliente->width());
        EXPECT_GE(F->DBGridCliente->columnWidth(1), 200);
        QTest::keyClick(F->DBGridCliente, Qt::Key_Down);
        pump();
        EXPECT_EQ(F->CODIGO_CLIENTE, QStringLiteral("11"));
        EXPECT_TRUE(notas->toPlainText().startsWith(QLatin1String("BLOQUEADO CHEQUE DEVOLVIDO\nLIGAR ANTES")))
            << notas->toPlainText().toStdString();
        script->answer(ui::mrNo); // "Deseja voltar a tela dos itens?"
        QTest::keyClick(F->DBGridCliente, Qt::Key_Escape);
        pump();
        EXPECT_TRUE(F->DBGridCliente->isHidden());
        EXPECT_TRUE(notas->isHidden());
    }
}

// Entering the name field puts the operations list away and lets "Avançar" be used; "0" is a sale labelled
// "VENDA"; any other text copies the operation label into LBOperacao; a customer taken moves the focus on to
// the first of the operation code, the operation (whose list then takes the keyboard) and the discount
// selector that can take it.
TEST_F(ClienteWindowTest, NameFieldEntryOperationLabelsAndTheFocusAfterAChoice)
{
    abrir(QStringLiteral("ITENS"));
    app::FechamentoBinding &fecha = *F->fecha;
    F->setTabShown(F->TabSheetFecha, true);
    F->PageControl->setCurrentWidget(F->TabSheetFecha);
    F->EDCLIENTE->hide();
    fecha.DBGridOperacao->show();
    fecha.ButtonConcluir->setEnabled(false);
    F->EditCliNome->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_TRUE(fecha.DBGridOperacao->isHidden());
    EXPECT_TRUE(fecha.ButtonConcluir->isEnabled());

    struct Caso {
        const char *nome;
        bool edop;
        bool operacao;
        QWidget *foco;
    };
    const Caso casos[] = {
        {"EDOP shown", true, true, F->EDOP},
        {"operation enabled", false, true, fecha.DBGridOperacao},
        {"neither", false, false, fecha.EditAcresDesc},
    };
    for (const Caso &c : casos) {
        F->EDOP->setVisible(c.edop);
        F->EditOperacao->setEnabled(c.operacao);
        fecha.LabelOperacao->setText(QStringLiteral("ORÇAMENTO"));
        fecha.LBOperacao->clear();
        F->EditCliNome->setFocus(Qt::TabFocusReason);
        pump();
        campo(F->EditCliNome, QStringLiteral("10"));
        EXPECT_EQ(fecha.LBOperacao->text(), QStringLiteral("ORÇAMENTO")) << c.nome;
        EXPECT_EQ(F->EDCodCliente->text(), QStringLiteral("10")) << c.nome;
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.nome;
    }
    F->EDOP->hide();
    F->EditOperacao->setEnabled(true);

    int avancou = 0;
    F->clientes->avancar = [&] { ++avancou; };
    F->EditCliNome->setFocus(Qt::TabFocusReason);
    pump();
    campo(F->EditCliNome, QStringLiteral("0"));
    EXPECT_EQ(avancou, 1);
    EXPECT_EQ(F->EditOperacao->text(), QStringLiteral("V"));
    EXPECT_EQ(fecha.LabelOperacao->text(), QStringLiteral("VENDA"));
    EXPECT_EQ(fecha.LBOperacao->text(), QStringLiteral("VENDA"));
}

// The customer goes with the sale: after the reset neither the fields nor CODIGO_CLIENTE hold the last
// one, so a quick sale that follows is not recorded under it.
TEST_F(ClienteWindowTest, TheNextSaleStartsWithoutTheLastCustomer)
{
    abrir(QStringLiteral("ITENS"));
    fechamento();
    campo(F->EditCliNome, QStringLiteral("10"));
    ASSERT_EQ(F->CODIGO_CLIENTE, QStringLiteral("10"));
    ASSERT_EQ(F->clientes->EditCliSituacao->text(), QStringLiteral("VIP"));
    ASSERT_EQ(sale::session().vCodLocalCliente, QStringLiteral("5"));
    F->EDCodcli->setText(QStringLiteral("10"));
    F->EDCLIENTE->setText(QStringLiteral("MARIA DA SILVA"));
    F->DBGridCliente->show();

    ASSERT_FALSE(F->limpar_Telas_Posicionar());
    EXPECT_TRUE(F->CODIGO_CLIENTE.isEmpty());
    for (QLineEdit *e : {F->EDCodcli, F->EDCLIENTE, F->EDCodCliente, F->EditCliNome, F->EditCliCpf,
                         F->clientes->EDPerfil, F->clientes->EditCliSituacao})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(F->DBGridCliente->isHidden());
    EXPECT_TRUE(sale::session().vCodLocalCliente.isEmpty());
    EXPECT_TRUE(sale::session().vCodSetorCliente.isEmpty());

    QString codigoNaVendaRapida = QStringLiteral("?");
    F->clientes->avancar = [&] { codigoNaVendaRapida = F->CODIGO_CLIENTE + F->EDCodCliente->text(); };
    fechamento();
    campo(F->EditCliNome, QStringLiteral("0"));
    EXPECT_TRUE(codigoNaVendaRapida.isEmpty()) << codigoNaVendaRapida.toStdString();
}

} // namespace

#include "app/PesqProdPDV.h"

namespace
{

class PesqProdPDVTest : public ItemGridFixture
{
};

TEST_F(PesqProdPDVTest, TypingSearchesAndEnterHandsTheBarcodeToTheCheckout)
{
    exec(QStringLiteral("insert into BARRA (codBarra, codpro) values ('7890000000017', 15)"));
    abrir(QStringLiteral("ITENS"));
    app::PesqProdPDV *t = F->pesqProdPDV;
    QString entregue;
    t->entregar = [&](const QString &c) { entregue = c; };
    F->setTabShown(F->TSPesqProdPDV, true);
    F->PageControl->setCurrentWidget(F->TSPesqProdPDV);
    t->EDBuscaProdPDV->setFocus();
    pump();
    QTest::keyClicks(t->EDBuscaProdPDV, QStringLiteral("codigo q"));
    // The search waits for the typing to pause and answers from its own thread.
    // Waited for and asserted: Qt's try-compare macros return silently from a failing gtest body.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->model->buscando() && t->model->rowCount() == 1; }, 10000));
    QTest::keyClick(t->EDBuscaProdPDV, Qt::Key_Down);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), t->DBGrid4);
    QTest::keyClick(t->DBGrid4, Qt::Key_Return);
    pump();
    // No CODIGOBARRA: the first BARRA code.
    EXPECT_EQ(entregue, QStringLiteral("7890000000017"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSPDV);
}

TEST_F(PesqProdPDVTest, AStaleAnswerNeverReplacesANewerOne)
{
    abrir(QStringLiteral("ITENS"));
    sale::ProductListModel &m = *F->pesqProdPDV->model;
    sale::SaleSwitches sw;
    m.buscar(sale::pesquisaProdutoPDV(QStringLiteral("PRECO"), sw));
    const int velha = m.geracao();
    m.buscar(sale::pesquisaProdutoPDV(QStringLiteral("QUEIJO"), sw));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.buscando(); }, 10000));
    QTest::qWait(200); // an answer to the older search, if any came, came by now
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.produto(0)->codigo, 50);
    EXPECT_GT(m.geracao(), velha);
}

// Enter while the newest text's answer is still on its way takes nothing from the older rows on screen; once
// the answer is in, Enter takes its product.
TEST_F(PesqProdPDVTest, AChoiceWaitsForTheNewestAnswer)
{
    abrir(QStringLiteral("ITENS"));
    app::PesqProdPDV *t = F->pesqProdPDV;
    QString entregue;
    t->entregar = [&](const QString &c) { entregue = c; };
    t->abrir(QString());
    QTest::keyClicks(t->EDBuscaProdPDV, QStringLiteral("etiqueta"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->model->buscando() && t->model->rowCount() == 3; }, 10000));
    QTest::keyClick(t->EDBuscaProdPDV, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), t->DBGrid4);

    t->EDBuscaProdPDV->setText(QStringLiteral("SEM PRECO"));
    t->Pesquisar_Produto_PDV();
    QTest::keyClick(t->DBGrid4, Qt::Key_Return); // before the answer: the rows are still the old text's
    EXPECT_TRUE(entregue.isEmpty()) << entregue.toStdString();
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSPesqProdPDV);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->model->desatualizada() && t->model->rowCount() == 1; }, 10000));
    QTest::keyClick(t->DBGrid4, Qt::Key_Return);
    EXPECT_EQ(entregue, QStringLiteral("0000000002000"));
}

} // namespace
