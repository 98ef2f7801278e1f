// The instalment and cheque tabs driven by keys: generation, row editing, the shared "Fechar" (chain to
// the cheque tab, the hand-over to the recording) and "Cancelar".
#include "AppFixture.h"
#include "app/ParcelasBinding.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using app::TFormPrincipal;

namespace
{

class ParcelasTab : public AppFixture
{
protected:
    app::ParcelasBinding *P = nullptr;
    int gravacoes = 0;
    std::vector<sale::Instalment> parcelasGravadas;
    std::vector<sale::Cheque> chequesGravados;
    bool botoesDuranteGravacao = true;

    TFormPrincipal &abrir()
    {
        TFormPrincipal &F = start();
        F.PageControl->setEnabled(true);
        F.show();
        QApplication::setActiveWindow(&F);
        P = F.parcelas;
        P->hoje = [this] { return agora.date(); };
        P->envRecPerg = [] { return false; };
        P->gravar = [this] {
            ++gravacoes;
            parcelasGravadas = sale::session().parcelas;
            chequesGravados = sale::session().cheques;
            botoesDuranteGravacao = P->ButtonRecConcluir->isEnabled() || P->BRRecCheque->isEnabled();
        };
        return F;
    }
    void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyPress(e, Qt::Key_Return);
        QTest::keyRelease(e, Qt::Key_Return);
    }
    QString d(int dias) const { return text::formatDate(agora.date().addDays(dias)); }
};

} // namespace

TEST_F(ParcelasTab, GeneratesEditsAndHandsThePlanToTheRecording)
{
    TFormPrincipal &F = abrir();
    sale::session().vTotalAPrazo = text::Money::fromUnits(100);
    P->abrirParcelas();
    ASSERT_EQ(QApplication::focusWidget(), P->EditContRecQuantPag);
    EXPECT_EQ(P->LabelRecTotalZuk->text(), QStringLiteral("100,00"));
    digitar(P->EditContRecQuantPag, QStringLiteral("3"));
    auto *g = F.StringGridContaRec;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cells(2, 3), QStringLiteral("33,34"));
    EXPECT_EQ(g->cells(1, 1), d(30));
    EXPECT_EQ(P->LabelRecTotalPar->text(), QStringLiteral("100,00"));
    EXPECT_EQ(QApplication::focusWidget(), P->EDDiaPadrao);

    // Row 1: 40 days, then the value typed "33.33" (a point as the decimal mark).
    g->setRow(1);
    digitar(P->EDDIA, QStringLiteral("40"));
    EXPECT_EQ(P->EditContaRecData->text(), d(40));
    EXPECT_EQ(QApplication::focusWidget(), P->EditContaRecData);
    QTest::keyClick(P->EditContaRecData, Qt::Key_Return);
    EXPECT_EQ(g->cells(1, 1), d(40));
    EXPECT_EQ(QApplication::focusWidget(), P->EditContaRecValor);
    digitar(P->EditContaRecValor, QStringLiteral("33.3"));
    EXPECT_EQ(g->cells(2, 1), QStringLiteral("33,30"));
    EXPECT_EQ(P->LBDiferenca->text(), QStringLiteral("0,03"));
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), P->EDDIA);

    // The totals differ: refused in a box.
    script->answer(ui::mrOk);
    P->ButtonRecConcluir->click();
    EXPECT_EQ(gravacoes, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.text, QStringLiteral("O Total das Parcelas diferente do Total do Aprazo, VERIFIQUE!"));
    EXPECT_EQ(boxes()[0].spec.caption, QStringLiteral("::: Aviso :::"));

    g->setCells(2, 1, QStringLiteral("33,33"));
    P->ButtonRecConcluir->setFocus();
    QTest::keyClick(P->ButtonRecConcluir, Qt::Key_Return);
    ASSERT_EQ(gravacoes, 1);
    EXPECT_FALSE(botoesDuranteGravacao);
    EXPECT_TRUE(P->ButtonRecConcluir->isEnabled());
    ASSERT_EQ(parcelasGravadas.size(), 3u);
    EXPECT_EQ(parcelasGravadas[0].dias, 40);
    EXPECT_EQ(parcelasGravadas[0].vencimento, agora.date().addDays(40));
    EXPECT_EQ(parcelasGravadas[2].valor, text::Money::fromRaw(333400));
    EXPECT_TRUE(chequesGravados.empty());
}

TEST_F(ParcelasTab, BothPartsGoThroughTheChequeTabAndRefusedDates)
{
    TFormPrincipal &F = abrir();
    auto &s = sale::session();
    s.vTotalAPrazo = text::Money::fromUnits(90);
    s.vTotalCheque = text::Money::fromUnits(250);
    P->abrirParcelas();
    digitar(P->EditContRecQuantPag, QStringLiteral("2"));

    // A repeated date is refused.
    F.StringGridContaRec->setCells(1, 2, F.StringGridContaRec->cells(1, 1));
    script->answer(ui::mrOk);
    P->ButtonRecConcluir->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.text, QStringLiteral("Data Venc. repetida  ") + d(30) + QStringLiteral(", VERIFIQUE!"));
    F.StringGridContaRec->setCells(1, 2, d(60));

    // First "Fechar": the cheque tab, nothing recorded.
    P->ButtonRecConcluir->click();
    EXPECT_EQ(gravacoes, 0);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSCheque);
    EXPECT_EQ(QApplication::focusWidget(), P->EDQtdeCheque);
    EXPECT_EQ(P->LBTotal_Cheque->text(), QStringLiteral("250,00"));
    digitar(P->EDQtdeCheque, QStringLiteral("2"));
    EXPECT_EQ(F.StringGridCheque->cells(2, 1), QStringLiteral("125,00"));
    EXPECT_EQ(F.StringGridCheque->cells(1, 2), d(60));
    EXPECT_EQ(QApplication::focusWidget(), P->EDNCheque);
    digitar(P->EDNCheque, QStringLiteral("000123"));
    EXPECT_EQ(F.StringGridCheque->cells(0, 1), QStringLiteral("000123"));

    // Second "Fechar" records both parts.
    P->BRRecCheque->click();
    ASSERT_EQ(gravacoes, 1);
    EXPECT_EQ(parcelasGravadas.size(), 2u);
    ASSERT_EQ(chequesGravados.size(), 2u);
    EXPECT_EQ(chequesGravados[0].numero, QStringLiteral("000123"));
    EXPECT_EQ(chequesGravados[1].valor, text::Money::fromUnits(125));
    EXPECT_TRUE(script->unexpected().empty());
}

TEST_F(ParcelasTab, WithoutTheRecordingHookTheStatusSaysSo)
{
    TFormPrincipal &F = abrir();
    P->gravar = nullptr;
    sale::session().vTotalCheque = text::Money::fromUnits(80);
    P->abrirCheque();
    digitar(P->EDQtdeCheque, QStringLiteral("1"));
    P->BRRecCheque->click();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(sale::session().cheques.size(), 1u);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSCheque);
}

TEST_F(ParcelasTab, CancelarAsksAndKeepsThePayments)
{
    TFormPrincipal &F = abrir();
    auto &s = sale::session();
    s.vTotalAPrazo = text::Money::fromUnits(100);
    s.setPagamentos({sale::PaymentLine(QStringLiteral("5"), QStringLiteral("Prazo"), QStringLiteral("100,00"),
                                       QStringLiteral("0"), QString())});
    P->abrirParcelas();
    digitar(P->EditContRecQuantPag, QStringLiteral("2"));
    script->answer(ui::mrNo);
    P->ButtonRecCancelar->click();
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetContaRec);
    EXPECT_EQ(F.StringGridContaRec->rowCount(), 3);

    script->answer(ui::mrYes);
    P->ButtonRecCancelar->setFocus();
    QTest::keyClick(P->ButtonRecCancelar, Qt::Key_Return);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].spec.text, QStringLiteral("Deseja voltar a tela dos itens?"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_FALSE(F.isTabShown(F.TabSheetContaRec));
    EXPECT_EQ(F.StringGridContaRec->rowCount(), 2);
    EXPECT_TRUE(F.StringGridContaRec->cells(2, 1).isEmpty());
    EXPECT_EQ(s.pagamentos().size(), 1u);
    // The items tab, shown again, starts the credit part over (the next "Avançar" computes it anew).
    EXPECT_EQ(s.vTotalAPrazo, text::Money());
    EXPECT_EQ(gravacoes, 0);
}
