// The cost panel of the "Custo" tab, by keys on the demo shop: an item typed in, F4 and the profitability
// password, the panel opened from the tab, a wrong and a right access password, F5 to leave.
#include "AppFixture.h"
#include "app/CalcPorcentagem.h"
#include "app/TSLucratic.h"
#include "data/MainWindowVars.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

class CalcPorcentagemWindow : public AppFixture
{
};

TEST_F(CalcPorcentagemWindow, PasswordThenTheSaleCostBySebraeAndF5Leaves)
{
    // F5 of the window starts the stock program: on the panel it only closes the panel.
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('THAB_CART_FIDEL', 'DES_AC_ZUK')"));
    exec(QStringLiteral("update EMPRESA set FORMACAOPRECO = 'SEBRAE'"));
    exec(QStringLiteral("update PRODUTO set CUSTOMEDIO = 20, DESCONTO = 0, IPI = 0, SUBSTITUICAO = 0, FRETE = 0, "
                        "DIF_ICMS = 0, CUSTOFIXO = 10, IMPOSTOOUTROS = 0, FINANCEIRO = 0, PIS = 0, COFINS = 0 where "
                        "CODIGO = 1"));
    app::TFormPrincipal &F = entrar();
    digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
    ASSERT_EQ(F.LabelTotalGeral->text(), QStringLiteral("55,80"));
    data::mw().vFormacaoPreco = QStringLiteral("SEBRAE");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    pump();
    digitar(QStringLiteral("9999\r")); // the profitability password
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSLucratic);
    auto *aba = F.TSLucratic->findChild<app::TSLucratic *>();
    ASSERT_NE(aba, nullptr);

    QTest::mouseClick(aba->BTCalcPorcentagem, Qt::LeftButton);
    pump();
    app::CalcPorcentagem &c = app::calcPorcentagem(F);
    ASSERT_TRUE(F.PanelCalcPorcentagem->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), c.Edit248);

    // A wrong password closes the panel.
    script->answer(ui::mrOk);
    digitar(QStringLiteral("1111\r"));
    EXPECT_TRUE(F.PanelCalcPorcentagem->isHidden());
    ASSERT_FALSE(script->records().empty());
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Senha Incorreta, verifique!"));

    // The right one shows the cost of the sale: 2 x (20,00 + 10 % of 27,90) = 45,58 of 55,80.
    QTest::mouseClick(aba->BTCalcPorcentagem, Qt::LeftButton);
    pump();
    digitar(QStringLiteral("9999\r"));
    ASSERT_TRUE(c.Panel5->isVisible());
    EXPECT_EQ(c.LabelVenda->text(), QStringLiteral("Valor da venda: 55,800"));
    EXPECT_EQ(c.LabelCusto->text(), QStringLiteral("Custo total: 45,580"));
    EXPECT_EQ(c.LabelPercentual->text(), QStringLiteral("Custo %: 81,685"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    pump();
    EXPECT_TRUE(F.PanelCalcPorcentagem->isHidden());
    EXPECT_TRUE(c.Panel5->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), aba->StringGridLucrativ); // back to the tab it was opened from
    for (const auto &r : script->records())
        EXPECT_FALSE(r.spec.text.contains(QStringLiteral("ajuste de estoque"))) << r.spec.text.toStdString();
}

TEST_F(CalcPorcentagemWindow, KeysOnlyTheCostPanelThenEscBackToTheItems)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('THAB_CART_FIDEL', 'DES_AC_ZUK')"));
    app::TFormPrincipal &F = entrar();
    digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    pump();
    digitar(QStringLiteral("9999\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSLucratic);
    auto *aba = F.TSLucratic->findChild<app::TSLucratic *>();
    ASSERT_NE(aba, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), aba->StringGridLucrativ);

    // Alt+C opens the cost panel; Esc there closes only the panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    pump();
    app::CalcPorcentagem &c = app::calcPorcentagem(F);
    ASSERT_TRUE(F.PanelCalcPorcentagem->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), c.Edit248);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(F.PanelCalcPorcentagem->isHidden());
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSLucratic);
    ASSERT_EQ(QApplication::focusWidget(), aba->StringGridLucrativ);

    // Another unit price tried on the tab's copy: 2 x 30,00.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(aba->StringGridLucrativ->item(0, 3)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(aba->StringGridLucrativ->item(0, 5)->text(), QStringLiteral("60,00"));

    // Esc on the tab takes it away and gives the keyboard back to the item grid, the sale untouched.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(F.isTabShown(F.TSLucratic));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_EQ(QApplication::focusWidget(), F.StringGridItem);
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("55,80"));
}

} // namespace
