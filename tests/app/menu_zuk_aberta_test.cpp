// "Buscar zuk Aberta" of the cashier menu, by keys from F1 on the demo shop: the open-documents tab with
// its search, the menu closed, in both screen models; from the checkout a document is taken over and
// recorded again under its own number; a sale in its closing stays there with the menu open.
#include "AppFixture.h"
#include "app/FechamentoBinding.h"
#include "app/TSZukAbertoTab.h"
#include "platform/ui/StringGrid.h"
#include "printing/TFrMenu.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace
{

class MenuZukAberta : public AppFixture
{
protected:
    // Press and release on whatever has the keyboard.
    static void tecla(Qt::Key k)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the keyboard";
        QTest::keyPress(w, k);
        QWidget *agora = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyRelease(agora, k);
        pump();
    }

    // F1, then Tab through the menu's buttons to "Buscar zuk Aberta" and Enter. `aberto` says whether the
    // menu is still open after the button.
    void buscarPeloMenu(bool *aberto = nullptr)
    {
        bool chegou = false;
        script->onDialog([&](QDialog &d) {
            auto *menu = qobject_cast<printing::TFrMenu *>(&d);
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isActiveWindow() && QApplication::focusWidget(); }, 3000));
            for (int i = 0; i < 20 && QApplication::focusWidget() != menu->BTBuscar; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), menu->BTBuscar);
            chegou = true;
            QTest::keyClick(menu->BTBuscar, Qt::Key_Return);
            if (aberto)
                *aberto = menu->isVisible();
            if (menu->isVisible())
                menu->reject();
        });
        tecla(Qt::Key_F1);
        EXPECT_TRUE(chegou);
    }

    void ativar(app::TFormPrincipal &F)
    {
        QApplication::setActiveWindow(&F); // back from the menu, as a window manager does
        pump();
    }
};

TEST_F(MenuZukAberta, ReopenedFromTheCheckoutAndRecordedUnderItsNumber)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'")); // no till opening
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    const int64_t docs = scalar(QStringLiteral("select count(*) from MOV"));
    app::TFormPrincipal &F = entrar();
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    F.EDCodBarra->setFocus();
    pump();

    buscarPeloMenu();
    ativar(F);
    app::TSZukAbertoTab &tab = *F.ZukAberto;
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSZukAberto);
    EXPECT_EQ(QApplication::focusWidget(), tab.Edit1);
    EXPECT_FALSE(F.DBGridCliente->isVisible());
    // The search ran: every open document of the demo shop ("Todas" is its setting), the open quote 3 among them.
    ASSERT_GE(tab.DBGrid5->rowCount(), 1);
    bool listado = false;
    for (const auto &z : tab.lista())
        listado = listado || z.numero == 3;
    EXPECT_TRUE(listado);

    // The number, Enter to "Buscar", Enter; Tab to "Assumir", Enter.
    digitar(QStringLiteral("3\r"));
    ASSERT_EQ(QApplication::focusWidget(), tab.BTBusca);
    tecla(Qt::Key_Return);
    ASSERT_EQ(tab.DBGrid5->rowCount(), 1);
    ASSERT_EQ(tab.selecionado(), 3);
    tab.BTBusca->setFocus();
    tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tab.BTAssumir);
    tecla(Qt::Key_Return);
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    ASSERT_EQ(QApplication::focusWidget(), F.EDCodBarra);
    ui::StringGrid &g = *F.SG_PDV;
    EXPECT_EQ(g.cells(2, 0), QStringLiteral("FARINHA DE TRIGO 1KG"));
    EXPECT_EQ(g.cells(2, 2), QStringLiteral("MANTEIGA COM SAL 200G"));
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("156,45"));
    EXPECT_EQ(sale::session().numeroReaberto, 3);

    // "0" to the closing, then "Avançar" by keys with the payment in cash.
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.EditCliNome->text(), QStringLiteral("PADARIA PÃO DOURADO LTDA"));
    pagarEmDinheiro();
    script->answerDialog(0); // the print dialog after the recording
    app::FechamentoBinding &b = *F.fecha;
    for (int i = 0; i < 30 && QApplication::focusWidget() != b.ButtonConcluir; ++i)
        tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), b.ButtonConcluir);
    tecla(Qt::Key_Return);
    pump();

    // Recorded again under its own number: no new document, its lines replaced, no longer open.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), docs);
    EXPECT_EQ(text(QStringLiteral("select STATUS from MOV where NUMERO = 3")), QStringLiteral("FECHADO"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = 3")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select cast(sum(VALORTOTAL) * 100 as integer) from MOVPROD where NUMERO = 3")),
              15645);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    EXPECT_TRUE(g.cells(2, 0).isEmpty());
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(MenuZukAberta, OrderEntryModelShowsTheTabInPlaceOfTheItems)
{
    app::TFormPrincipal &F = entrar();
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    buscarPeloMenu();
    ativar(F);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSZukAberto);
    EXPECT_FALSE(F.isTabShown(F.TabSheetItens));
    EXPECT_EQ(QApplication::focusWidget(), F.ZukAberto->Edit1);
    EXPECT_GE(F.ZukAberto->DBGrid5->rowCount(), 1);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(MenuZukAberta, ASaleInItsClosingStaysThereWithTheMenuOpen)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();
    digitar(QStringLiteral("7899999000015\r0\r")); // ARROZ, then to the closing
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    bool aberto = false;
    buscarPeloMenu(&aberto);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_FALSE(F.isTabShown(F.TSZukAberto));
    EXPECT_EQ(F.focusWidget(), F.EditCliNome);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

} // namespace
