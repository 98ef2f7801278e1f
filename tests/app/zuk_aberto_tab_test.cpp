// The tab "Zuk Aberto" driven by keys: the search from the criterion field, the reopen into the item grid
// and the cancel with its history.
#include "app/FechamentoBinding.h"
#include "app/TSZukAbertoTab.h"
#include "sale/ItemGridFixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

class ZukAbertoTabTest : public ItemGridFixture
{
protected:
    app::TSZukAbertoTab *tab = nullptr;
    void SetUp() override
    {
        ItemGridFixture::SetUp();
        exec(QStringLiteral("delete from MOVPROD"));
        exec(QStringLiteral("delete from MOV"));
        tdb->runScriptText(QStringLiteral(
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV, OBS, NZUK_FVENDA, TIPO_ZUK, "
            "ACRECDESCONT, PORC_DESC, DESCONTO) values (801, 1, 'CONSUMIDOR', 0, 'ROMANEIO', 'ABERTO', '2026-03-10', "
            "'PEDIDO DA WEB', 4411, 'REABERTO', 'A', 2.5, 0.75);\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, DESCMAX, VALORTOTAL) values "
            "(1, 801, 100, 'PRECO SIMPLES', 3, 10, 0, 30);\n"
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV) values (802, 1, "
            "'CONSUMIDOR', 0, 'A VISTA', 'ABERTO', '2026-03-10');\n"));
        abrir(QStringLiteral("ITENS"));
        tab = F->ZukAberto;
        ASSERT_NE(tab, nullptr);
    }
    void ativar()
    {
        QApplication::setActiveWindow(F);
        pump();
    }
};

TEST_F(ZukAbertoTabTest, TypedNumberIsSearchedAndTheDocumentTakenOverIntoTheItemGrid)
{
    tab->abrir();
    ativar(); // the status window of the search took the activation away
    tab->Edit1->setFocus();
    pump();
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSZukAberto);
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("ZUK_ABERTA"));
    ASSERT_EQ(QApplication::focusWidget(), tab->Edit1);
    EXPECT_EQ(tab->DBGrid5->rowCount(), 0); // "ZUK retroativa": today's; the test documents are not of today

    tab->CheckBox2->setChecked(true);
    tab->CheckBox1->setChecked(false);
    QTest::keyClicks(tab->Edit1, QStringLiteral("801"));
    QTest::keyClick(tab->Edit1, Qt::Key_Return);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), tab->BTBusca);
    QTest::keyClick(tab->BTBusca, Qt::Key_Space);
    pump();
    ASSERT_EQ(tab->DBGrid5->rowCount(), 1);
    EXPECT_EQ(tab->selecionado(), 801);

    tab->BTAssumir->click();
    pump();
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("3,000"));
    EXPECT_EQ(cell(5, 0), QStringLiteral("30,00"));
    EXPECT_EQ(F->LabelUltZuk->text(), QStringLiteral("Número ZUK: 801"));
    EXPECT_EQ(F->Label98->text(), QStringLiteral("ZUK REABERTA"));
    EXPECT_EQ(F->EditObs1->text(), QStringLiteral("PEDIDO DA WEB"));
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("30,00"));
    // The closing's add-or-discount fields as stored.
    EXPECT_EQ(F->fecha->EditAcresDesc->currentText(), QStringLiteral("A"));
    EXPECT_EQ(F->EditAcresDescPorcent->text(), QStringLiteral("2,50"));
    EXPECT_EQ(F->EditAcrescDescValor->text(), QStringLiteral("0,75"));
    EXPECT_EQ(sale::session().numeroReaberto, 801);
    EXPECT_EQ(sale::session().vNumZukVendas, 4411);
    EXPECT_EQ(sale::session().vStatusZuk, QStringLiteral("Aberto"));
    EXPECT_EQ(data::ctx().vNumZuk, 801);
    EXPECT_FALSE(F->isTabShown(F->TSZukAberto));
    EXPECT_TRUE(textos().empty());

    // Taking over another document while this one is on screen asks first; No keeps the screen.
    tab->abrir();
    tab->CheckBox2->setChecked(true);
    tab->CheckBox1->setChecked(false);
    tab->BTBuscaClick();
    script->answer(ui::mrNo);
    tab->BTAssumirClick();
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(sale::session().numeroReaberto, 801);
}

TEST_F(ZukAbertoTabTest, CancelAsksForTheHistoryThenConfirmsAndRefreshesTheList)
{
    tab->abrir();
    tab->CheckBox2->setChecked(true);
    tab->CheckBox1->setChecked(false);
    tab->BTBuscaClick();
    ASSERT_EQ(tab->DBGrid5->rowCount(), 2);
    tab->Edit1->setText(QStringLiteral("801"));
    tab->BTBuscaClick();
    ASSERT_EQ(tab->selecionado(), 801);

    ativar();
    tab->Button3->click();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), tab->Edit2);
    script->answer(ui::mrOk);
    QTest::keyClick(tab->Edit2, Qt::Key_Return);
    pump();
    EXPECT_TRUE(mostrou(QStringLiteral("Histórico obrigatório, VERIFIQUE!")));
    EXPECT_EQ(QApplication::focusWidget(), tab->Edit2);

    script->answer(ui::mrYes);
    QTest::keyClicks(tab->Edit2, QStringLiteral("CLIENTE DESISTIU"));
    QTest::keyClick(tab->Edit2, Qt::Key_Return);
    pump();
    EXPECT_TRUE(mostrou(QStringLiteral("Confirma o cancelamento?")));
    EXPECT_EQ(text(QStringLiteral("select CANCELA from MOV where NUMERO = 801")), QStringLiteral("CANCELADO"));
    EXPECT_EQ(text(QStringLiteral("select HISTORICO from MOV where NUMERO = 801")), QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(tab->DBGrid5->rowCount(), 0); // cancelled: no longer listed
    EXPECT_FALSE(tab->Panel2->isVisible());
}

TEST_F(ZukAbertoTabTest, DocumentTakenOverIntoTheCheckoutLeavesAnEmptyRowForTheNextReading)
{
    data::ctx().vModeloZuk = QStringLiteral("PDV");
    sale::session().vContadorItens = 1;
    tab->abrir();
    tab->CheckBox2->setChecked(true);
    tab->CheckBox1->setChecked(false);
    tab->Edit1->setText(QStringLiteral("801"));
    tab->BTBuscaClick();
    ASSERT_EQ(tab->selecionado(), 801);
    tab->BTAssumirClick();
    ASSERT_EQ(F->SG_PDV->rowCount(), 2);
    EXPECT_EQ(F->SG_PDV->cells(1, 0), QStringLiteral("100"));
    EXPECT_EQ(F->SG_PDV->cells(5, 0), QStringLiteral("30,00"));
    EXPECT_TRUE(F->SG_PDV->cells(2, 1).isEmpty());
}

TEST_F(ZukAbertoTabTest, MovingIntoTheCriterionSearchesWithTheChosenRadioAndTypedTextIsInCapitals)
{
    exec(QStringLiteral("insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV) values (803, 7, "
                        "'MARIA DAS DORES', 0, 'ORCAMENTO', 'ORCADO', '2026-03-11')"));
    tab->abrir();
    ativar();
    tab->CheckBox2->setChecked(true);
    tab->CheckBox1->setChecked(false);
    tab->Edit1->setFocus();
    QTest::keyClicks(tab->Edit1, QStringLiteral("maria"));
    EXPECT_EQ(tab->Edit1->text(), QStringLiteral("MARIA"));
    QTest::keyClick(tab->Edit1, Qt::Key_Return);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), tab->BTBusca);

    // Choosing the customer criterion puts the focus in the text, which searches at once.
    tab->RBCliente->click();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), tab->Edit1);
    ASSERT_EQ(tab->DBGrid5->rowCount(), 1);
    EXPECT_EQ(tab->selecionado(), 803);

    // Back to the number: the same text is no number, told once.
    tab->BTBusca->setFocus();
    script->answer(ui::mrOk);
    tab->RBNZUK->click();
    pump();
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Erro na busca, VERIFIQUE!")});

    // The window getting the focus back does not search again.
    tab->DBGrid5->setFocus();
    tab->Edit1->setText(QStringLiteral("803"));
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(tab->Edit1, &volta);
    EXPECT_EQ(tab->selecionado(), 0); // the failed search left the list empty
    EXPECT_EQ(textos().size(), 1u);

    // Enter, Enter from the criterion searches; the open quote is found by its number.
    tab->Edit1->clear();
    tab->Edit1->setFocus(); // blank number, all dates: the "ABERTO" ones only
    pump();
    ASSERT_EQ(tab->DBGrid5->rowCount(), 2);
    QTest::keyClicks(tab->Edit1, QStringLiteral("803"));
    QTest::keyClick(tab->Edit1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), tab->BTBusca);
    QTest::keyClick(tab->BTBusca, Qt::Key_Return);
    pump();
    ASSERT_EQ(tab->DBGrid5->rowCount(), 1);
    EXPECT_EQ(tab->selecionado(), 803);
    EXPECT_EQ(textos().size(), 1u);
}

} // namespace
