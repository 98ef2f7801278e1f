// A cash sale typed on the demo shop from the login to "Avançar": items in the item grid, the closing tab,
// a discount by value, the payment dialog answered by keys, the recording and the screens reset.
#include "AppFixture.h"
#include "app/FechamentoBinding.h"
#include "closing/TFormFormasPagto.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

class FechamentoWindow : public AppFixture
{
protected:
    // ARROZ 2 x 27,90 on the closing tab; a discount is released by the managers' own passwords (not the
    // supervisor table).
    app::TFormPrincipal &noFechamentoComGerente()
    {
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'T_LIBER_CLI_SUPERVI'"));
        app::TFormPrincipal &F = entrar();
        digitar(QStringLiteral("1\r2\r\r\r"));
        digitar(QStringLiteral("0\r"));
        EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
        return F;
    }
};

TEST_F(FechamentoWindow, CashSaleTypedAndClosedWithAvancarIsRecorded)
{
    // No received-amount field and no payment conditions in the payment dialog: the forms list takes the
    // focus at opening and Enter on a form goes straight to its amount.
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    app::TFormPrincipal &F = entrar();     // ANA
    digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
    ASSERT_EQ(F.LabelTotalGeral->text(), QStringLiteral("55,80"));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    pump();
    app::FechamentoBinding &b = *F.fecha;
    EXPECT_EQ(F.EditOperacao->text(), QStringLiteral("V"));
    EXPECT_EQ(b.LBOperacao->text(), QStringLiteral("VENDA"));
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("55,80"));

    // The customer by its code in the name field, the seller's password, a discount of 5,00.
    focar(F.EditCliNome);
    digitar(QStringLiteral("2\r"));
    focar(F.EditSenhaVendedor);
    digitar(QStringLiteral("1234"));
    focar(F.EditAcrescDescValor);
    digitar(QStringLiteral("5x,00\r")); // the letter is dropped
    EXPECT_EQ(F.EditAcrescDescValor->text(), QStringLiteral("5,000"));
    EXPECT_EQ(F.LabelGeralVlrPagar->text(), QStringLiteral("50,80"));

    // The payment dialog: cash for the whole amount, by keys.
    bool viu = false;
    pagarEmDinheiro([&](closing::TFormFormasPagto &dlg) {
        viu = true;
        EXPECT_EQ(dlg.EditVlrRecebido->text(), QStringLiteral("50,80"));
        // Behind it, the footer as the closing computed it, and "Avançar" disabled while it is open.
        EXPECT_EQ(F.LabelGeralAcresDesc->text(), QStringLiteral("5,00"));
        EXPECT_FALSE(b.ButtonConcluir->isEnabled());
    });
    script->answerDialog(0); // the print dialog after the recording

    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    focar(b.ButtonConcluir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(viu);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    // The document total stays the items' total; the discount and the net amount stand beside it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where NUMERO = %1 and CODC = 2 and VALORVENDA = 55.80 "
                                    "and ACRECDESCONT = 'D' and DESCONTO = 5 and VR_ZUK_LIQ = 50.80")
                         .arg(n)),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = %1").arg(n)), 1);
    // The screens are ready for the next sale.
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_TRUE(F.StringGridItem->cells(0, 0).isEmpty());
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(FechamentoWindow, CancelarGoesBackToTheItemsAndEnterInTheValueFieldChecksTheLimit)
{
    app::TFormPrincipal &F = noFechamentoComGerente();
    app::FechamentoBinding &b = *F.fecha;

    focar(F.EditAcrescDescValor);
    digitar(QStringLiteral("20,00\r")); // 35 % of 55,80
    EXPECT_TRUE(b.Panel4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), b.EDSenhaDescAcrec);
    digitar(QStringLiteral("4321\r")); // CARLOS releases it
    EXPECT_TRUE(b.Panel4->isHidden());
    EXPECT_EQ(F.LabelGeralVlrPagar->text(), QStringLiteral("35,80"));

    script->answer(ui::mrYes);
    b.ButtonCancelar->click();
    pump();
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_EQ(F.StringGridItem->cells(0, 0), QStringLiteral("1")); // the sale is still there
}

TEST_F(FechamentoWindow, LeavingThePercentFieldChecksTheLimitAndAsksForTheRelease)
{
    app::TFormPrincipal &F = noFechamentoComGerente();
    app::FechamentoBinding &b = *F.fecha;

    // 20 % against a limit of 10 %, and the keyboard taken elsewhere without Enter.
    focar(F.EditAcresDescPorcent);
    digitar(QStringLiteral("20"));
    script->answer(ui::mrOk);
    focar(F.EditObs1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.text, QStringLiteral("O desconto não pode ser maior que 10%"));
    EXPECT_TRUE(b.Panel4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), b.EDSenhaDescAcrec);
    digitar(QStringLiteral("4321\r")); // CARLOS releases it
    EXPECT_TRUE(b.Panel4->isHidden());
    EXPECT_EQ(F.LabelGeralVlrPagar->text(), QStringLiteral("44,64"));
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(FechamentoWindow, CodesTypedWithEnterAndTheFinalCloseEndsTheProgram)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    for (const char *sigla : {"ZUK_FECH_FINAL", "T_FECH_ZUK_CAIXA"}) // the cashier fields shown
        exec(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values (:S, 'SIM') matching (SIGLA)"),
             {{"S", QString::fromLatin1(sigla)}});
    app::TFormPrincipal &F = entrar(QStringLiteral("4321")); // CARLOS, a manager: the station ends after his sale
    digitar(QStringLiteral("1\r1\r\r\r"));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    app::FechamentoBinding &b = *F.fecha;
    focar(F.EditCliNome);
    digitar(QStringLiteral("2\r"));

    // The salesperson by code: the name comes, the focus goes on to the password.
    F.EditCodVendedor->setEnabled(true);
    focar(F.EditCodVendedor);
    ASSERT_EQ(QApplication::focusWidget(), F.EditCodVendedor); // the list beside it takes no focus
    F.EditCodVendedor->clear();
    EXPECT_TRUE(b.DBBusca->isVisible()); // the employees beside the code
    EXPECT_EQ(b.DBBusca->rowCount(), 5);
    digitar(QStringLiteral("3\r"));
    EXPECT_TRUE(b.DBBusca->isHidden());
    EXPECT_EQ(F.EditNomeVendedor->text(), QStringLiteral("JOÃO PEDRO ALMEIDA"));
    EXPECT_EQ(QApplication::focusWidget(), F.EditSenhaVendedor);

    // The cashier by code (letters dropped), then the cashier's password.
    focar(F.EditCodCaixa);
    digitar(QStringLiteral("2x\r"));
    EXPECT_EQ(F.EditCodCaixa->text(), QStringLiteral("2"));
    EXPECT_EQ(F.EditNomeCaixa->text(), QStringLiteral("CARLOS ALBERTO LIMA"));
    EXPECT_EQ(QApplication::focusWidget(), F.EDSenhaCaixa);
    digitar(QStringLiteral("4321\r"));
    EXPECT_EQ(QApplication::focusWidget(), F.EditComissao->isHidden() ? F.EditEntregar : F.EditComissao);

    script->onDialog([&](QDialog &d) {
        auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->ListBoxFormasPagto->hasFocus(); }, 3000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    script->answerDialog(0); // the print dialog
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    focar(b.ButtonConcluir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from MOV where NUMERO = %1 and CODFUNC = 3 and COD_CAIXA = 2").arg(n)),
        1);
    EXPECT_EQ(terminations, 1); // the program's own end, instead of a new sale
}

TEST_F(FechamentoWindow, EnteringTheOperationOpensItsListAndUpGoesBackByTheTable)
{
    exec(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values ('T_FECH_ZUK_CAIXA', 'SIM') matching "
                        "(SIGLA)")); // the cashier fields shown
    app::TFormPrincipal &F = entrar();
    digitar(QStringLiteral("1\r2\r\r\r"));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    app::FechamentoBinding &b = *F.fecha;
    auto foco = [] { return QApplication::focusWidget(); };
    auto nome = [&] { return foco() ? foco()->objectName().toStdString() : std::string("-"); };
    auto tecla = [&](Qt::Key k) {
        QTest::keyClick(foco(), k, Qt::NoModifier);
        pump();
    };

    // Entering the operation opens the list on its first row; a letter moves to that operation, Enter takes it.
    focar(F.EditOperacao);
    ASSERT_TRUE(b.DBGridOperacao->isVisible());
    EXPECT_EQ(foco(), b.DBGridOperacao) << nome();
    EXPECT_EQ(b.DBGridOperacao->currentRow(), 0);
    digitar(QStringLiteral("T\r"));
    pump();
    EXPECT_EQ(F.EditOperacao->text(), QStringLiteral("T"));
    EXPECT_EQ(b.LBOperacao->text(), QStringLiteral("TRANSF"));
    EXPECT_TRUE(b.DBGridOperacao->isHidden());
    EXPECT_EQ(foco(), F.EDOP) << nome(); // the payment kind, shown on the demo terminal
    // Enter in it goes on to the next field shown, towards the D/A selector.
    tecla(Qt::Key_Return);
    EXPECT_NE(foco(), F.EDOP) << nome();
    while (foco() != b.EditAcresDesc && foco() != F.EDOP && foco() != F.EditOperacao) {
        const QWidget *antes = foco();
        tecla(Qt::Key_Return);
        ASSERT_NE(foco(), antes) << nome();
    }
    EXPECT_EQ(foco(), b.EditAcresDesc) << nome();

    // Entering the operation again opens the list again. Esc is the window's "Cancelar" first: answered
    // No, it leaves the list for the field, where the letter is typed.
    focar(F.EditOperacao);
    EXPECT_EQ(foco(), b.DBGridOperacao) << nome();
    script->answer(ui::mrNo);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(foco(), F.EditOperacao) << nome();
    EXPECT_TRUE(b.DBGridOperacao->isHidden());
    F.EditOperacao->selectAll();
    digitar(QStringLiteral("V\r"));
    pump();
    EXPECT_EQ(b.LBOperacao->text(), QStringLiteral("VENDA"));
    EXPECT_EQ(foco(), F.EDOP) << nome();

    // Down moves the choice; Up on the first row leaves the list for the customer.
    focar(F.EditOperacao);
    ASSERT_EQ(foco(), b.DBGridOperacao) << nome();
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), b.DBGridOperacao) << nome();
    EXPECT_EQ(b.DBGridOperacao->currentRow(), 0);
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), F.EditCliNome) << nome();
    EXPECT_TRUE(b.DBGridOperacao->isHidden());

    // Up from the delivery list goes to the cashier code, from there to the salesperson code, or to the
    // salesperson password while the code is disabled.
    focar(F.EditEntregar);
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), F.EditCodCaixa) << nome();
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), F.EditCodVendedor) << nome();
    F.EditCodVendedor->setEnabled(false);
    focar(F.EditCodCaixa);
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), F.EditSenhaVendedor) << nome();

    // A code typed into the cashier field replaces the one there (the text is selected on entry).
    F.EditCodCaixa->setText(QStringLiteral("2"));
    F.EditCodCaixa->setFocus(Qt::OtherFocusReason);
    pump();
    digitar(QStringLiteral("1"));
    EXPECT_EQ(F.EditCodCaixa->text(), QStringLiteral("1"));
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// A sale closed by keys from the customer to "Avançar" with the financing index on (the operation-kind
// field shown): Enter on it goes on to the number of payments, the index list being on the item tab. After
// the sale the station's post-sale command runs and, the operator's drawer being over the limit, the limit
// picture is shown until the cashier menu (F1) is opened.
TEST_F(FechamentoWindow, SaleByKeysThroughTheIndexFieldsThenPostSaleCommandAndDrawerLimit)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    exec(QStringLiteral("update EMPRESA set LIMITE_DIM_CAIXA = 50, UsarIndiceFinanceiro = 'SIM'"));
    const QString ran = programDir.path(QStringLiteral("posvenda.txt"));
    const QString cmd = programDir.script(QStringLiteral("posvenda"), QStringLiteral("echo ran >> '%1'").arg(ran));
    writeFile(ownIniPath(), QStringLiteral("[PROGRAMAS]\r\nPOS_VENDA=%1\r\n").arg(cmd));

    app::TFormPrincipal &F = entrar();     // ANA
    digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    pump();
    app::FechamentoBinding &b = *F.fecha;
    EXPECT_TRUE(b.IMG_Limite->isHidden());
    ASSERT_TRUE(F.EDOP->isVisible());
    focar(F.EditCliNome);
    digitar(QStringLiteral("2\r"));
    ASSERT_EQ(QApplication::focusWidget(), F.EDOP);
    digitar(QStringLiteral("\r")); // no payment kind: the first form of the list
    EXPECT_EQ(QApplication::focusWidget(), F.EDQtdePgto);
    focar(F.EditSenhaVendedor);
    digitar(QStringLiteral("1234"));

    pagarEmDinheiro();
    script->answerDialog(0); // the print dialog after the recording
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    focar(b.ButtonConcluir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    // The footer of the new sale starts at zero, not with the recorded sale's amounts.
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(F.LabelGeralVlrPagar->text(), QStringLiteral("0,00"));
    EXPECT_EQ(F.LabelGeralAcresDesc->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 5000));
    QFile f(ran);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ran\n")); // once, after the print dialog

    EXPECT_TRUE(b.IMG_Limite->isVisible());
    script->answerDialog(0);           // the cashier menu
    QApplication::setActiveWindow(&F); // back from the print dialog, as a window manager does
    pump();
    focar(F.StringGridItem);
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F1);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F1);
    pump();
    EXPECT_TRUE(b.IMG_Limite->isHidden());
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// The payment-kind field the focus goes to after the customer takes one letter, in capitals: a password
// typed there by mistake leaves one character, not the password in clear.
TEST_F(FechamentoWindow, PaymentKindFieldTakesOneCapitalLetter)
{
    exec(QStringLiteral("update EMPRESA set UsarIndiceFinanceiro = 'SIM'"));
    app::TFormPrincipal &F = entrar();
    digitar(QStringLiteral("1\r2\r\r\r0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    focar(F.EditCliNome);
    digitar(QStringLiteral("2\r"));
    ASSERT_EQ(QApplication::focusWidget(), F.EDOP);
    digitar(QStringLiteral("1234"));
    EXPECT_EQ(F.EDOP->text(), QStringLiteral("1"));
    F.EDOP->clear();
    digitar(QStringLiteral("ab"));
    EXPECT_EQ(F.EDOP->text(), QStringLiteral("A"));
}

} // namespace
