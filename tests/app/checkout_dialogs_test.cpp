// The weighing dialog against a scale simulated on a pseudo-terminal, and the quantity-and-price dialog
// driven by keys: what each hands back to the checkout.
#include "BalancaSimulada.h"
#include "app/TFRBalanca.h"
#include "app/TfrmQuantidadePreco.h"
#include "platform/ui/DialogScript.h"
#include "sale/PriceRule.h"
#include "sale/SaleSession.h"
#include "support/DbFixture.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using app::TFRBalanca;

namespace
{

void tecla(QWidget *w, Qt::Key k)
{
    ASSERT_NE(w, nullptr);
    QTest::keyPress(w, k);
    QTest::keyRelease(w, k);
}

class BalancaFixture : public ::testing::Test
{
protected:
    BalancaSimulada balanca;
    ScaleSimulator &sim = balanca.sim;
    sale::SaleSession sessao;
    ui::DialogScript script;

    // One weighing; `passo` runs with the dialog on screen.
    QString pesar(const std::function<void(TFRBalanca &)> &passo)
    {
        script.onDialog([&](QDialog &d) { passo(static_cast<TFRBalanca &>(d)); });
        return TFRBalanca::pesar(sessao);
    }
};

} // namespace

TEST_F(BalancaFixture, AGoodWeightIsConfirmedWithEnter)
{
    sim.setAnswer("\x02"
                  "01250\x03");
    sessao.vPesoLido = QStringLiteral("9,999"); // a weight of an earlier line never comes back
    const QString peso = pesar([](TFRBalanca &d) {
        EXPECT_EQ(d.EDPeso->text(), QStringLiteral("1,250"));
        EXPECT_EQ(d.Memo1->text(), QStringLiteral("Leitura OK !"));
        EXPECT_EQ(d.focusWidget(), d.BTConfirma);
        tecla(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(peso, QStringLiteral("1,250"));
    EXPECT_EQ(sessao.vPesoLido, QStringLiteral("1,250"));
}

TEST_F(BalancaFixture, UnstableZeroAndEscGiveNoWeight)
{
    sim.setAnswer("\x02"
                  "IIIII\x03");
    sessao.vPesoLido = QStringLiteral("9,999");
    QString peso = pesar([this](TFRBalanca &d) {
        EXPECT_TRUE(d.Memo1->text().startsWith(QStringLiteral("Peso Instavel !")));
        // "Confirmar" refuses the status code the box shows.
        script.answer(ui::mrOk);
        tecla(d.BTConfirma, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.EDPeso->setText(QStringLiteral("0,0"));
        script.answer(ui::mrOk);
        tecla(d.BTConfirma, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        tecla(d.EDPeso, Qt::Key_Escape);
    });
    EXPECT_TRUE(peso.isEmpty());
    EXPECT_TRUE(sessao.vPesoLido.isEmpty());
    int avisos = 0;
    for (const auto &r : script.records())
        if (r.spec.text == QStringLiteral("Peso não é inválido, VERIFIQUE!"))
            ++avisos;
    EXPECT_EQ(avisos, 2);
}

TEST_F(BalancaFixture, NoAnswerGivesManualEntry)
{
    sim.setAnswer({});
    const QString peso = pesar([](TFRBalanca &d) {
        EXPECT_EQ(d.Kilos->text(), QStringLiteral("SEM COMUNICAÇÃO COM A BALANÇA"));
        EXPECT_EQ(d.focusWidget(), d.EDPeso);
        d.EDPeso->setText(QStringLiteral("0,725"));
        tecla(d.EDPeso, Qt::Key_Return); // to "Confirmar"
        tecla(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(peso, QStringLiteral("0,725"));

    // Settings that are not numbers: manual entry too, no abort.
    TFRBalanca::fonteConfiguracao() = [] { return std::optional<devices::ScaleSettings>(devices::ScaleSettings{}); };
    const QString manual = pesar([](TFRBalanca &d) {
        EXPECT_EQ(d.Kilos->text(), QStringLiteral("SEM COMUNICAÇÃO COM A BALANÇA"));
        tecla(d.EDPeso, Qt::Key_Escape);
    });
    EXPECT_TRUE(manual.isEmpty());
}

class QuantidadePrecoDialog : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    sale::PriceRule rule{tdb.db()};
    sale::SaleSession sessao;
    sale::SaleSettings settings;
    ui::DialogScript script;

    void SetUp() override
    {
        tdb.db().execCommitted(
            QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, DESCMAXPERMITIDO, EST1, DESATIVA, "
                           "PRODUTO_PESADO_BAL) values (300, 'VINTE REAIS', 'UN', 20.00, 10, 10, 'NAO', 'NAO')"));
        tdb.db().execCommitted(QStringLiteral("update PWSUPER set SAltPrecoTelaVendar = '4321'"));
        settings.hoje = QDate(2026, 3, 10);
    }
};

TEST_F(QuantidadePrecoDialog, OkWaitsForTheReleaseOfALowerPrice)
{
    sale::QuantidadePreco qp(tdb.db(), rule, sessao, settings);
    qp.abrir(QStringLiteral("300"), 2, text::Money::fromUnits(20));
    app::TfrmQuantidadePreco d(qp);
    d.show();
    QApplication::setActiveWindow(&d);
    d.EdtQuant->setFocus();
    QApplication::processEvents();
    tecla(d.EdtQuant, Qt::Key_Return); // to the price
    EXPECT_EQ(d.focusWidget(), d.EdtValorUnitario);
    d.EdtValorUnitario->setText(QStringLiteral("15,00"));
    tecla(d.EdtValorUnitario, Qt::Key_Return); // leaves the price: the release panel opens
    QApplication::processEvents();
    EXPECT_TRUE(d.PanelLiberacao->isVisible());
    EXPECT_FALSE(d.pnlQuantidade->isEnabled());

    // OK by the mouse while the release is pending: refused.
    script.answer(ui::mrOk);
    QTest::mouseClick(d.BTOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());

    d.EDSenha->setText(QStringLiteral("4321"));
    tecla(d.EDSenha, Qt::Key_Return);
    EXPECT_TRUE(d.EDSenha->text().isEmpty());
    tecla(d.BTOk, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(qp.valor(), text::Money::fromUnits(15));
    EXPECT_DOUBLE_EQ(qp.quantidade(), 2);
    EXPECT_TRUE(qp.liberado());
}

TEST_F(QuantidadePrecoDialog, AWrongPasswordKeepsThePanelForAnotherTryWithTheListPriceBack)
{
    tdb.db().execCommitted(QStringLiteral("update PRODUTO set P_NF = 19 where CODIGO = 300"));
    settings.tipoVenda = QStringLiteral("Atacado"); // the price rule's price is the wholesale one
    sale::QuantidadePreco qp(tdb.db(), rule, sessao, settings);
    qp.abrir(QStringLiteral("300"), 1, text::Money::fromUnits(19));
    app::TfrmQuantidadePreco d(qp);
    d.show();
    QApplication::setActiveWindow(&d);
    d.EdtQuant->setFocus();
    QApplication::processEvents();
    tecla(d.EdtQuant, Qt::Key_Return);
    ASSERT_EQ(d.focusWidget(), d.EdtValorUnitario);
    d.EdtValorUnitario->setText(QStringLiteral("15,00"));
    tecla(d.EdtValorUnitario, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(d.PanelLiberacao->isVisible());

    script.answer(ui::mrOk);
    QTest::keyClicks(d.EDSenha, QStringLiteral("1111"));
    tecla(d.EDSenha, Qt::Key_Return);
    EXPECT_EQ(script.last().spec.text, QStringLiteral("Senha não Confere. Verifique!"));
    EXPECT_TRUE(d.PanelLiberacao->isVisible());
    EXPECT_FALSE(d.pnlQuantidade->isEnabled());
    EXPECT_EQ(d.focusWidget(), d.EDSenha);
    EXPECT_TRUE(d.EDSenha->text().isEmpty());
    EXPECT_EQ(d.EdtValorUnitario->text(), QStringLiteral("20,00"));

    // Another try: an empty entry gives up and brings the price rule's price back.
    tecla(d.EDSenha, Qt::Key_Return);
    EXPECT_FALSE(d.PanelLiberacao->isVisible());
    EXPECT_TRUE(d.pnlQuantidade->isEnabled());
    EXPECT_EQ(d.EdtValorUnitario->text(), QStringLiteral("19,00"));
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(QuantidadePrecoDialog, EscCancels)
{
    sale::QuantidadePreco qp(tdb.db(), rule, sessao, settings);
    qp.abrir(QStringLiteral("300"), 1, text::Money::fromUnits(20));
    app::TfrmQuantidadePreco d(qp);
    d.show();
    d.EdtQuant->setText(QStringLiteral("9"));
    tecla(d.EdtQuant, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
