// The demo list of the README, as a cashier would go through it on the demo shop: a login, a product by its
// code, one by its barcode, a weighed one by its scale label, then the closing tab.
#include "AppFixture.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace
{

class DemoSale : public AppFixture
{
};

TEST_F(DemoSale, TheReadmeListWorksOnTheDemoShop)
{
    app::TFormPrincipal &F = entrar(); // ANA
    ASSERT_TRUE(F.PanelSenha->isHidden());
    ui::StringGrid *g = F.StringGridItem;
    ASSERT_EQ(QApplication::focusWidget(), g);

    digitar(QStringLiteral("1\r2\r\r\r"));      // ARROZ by its code, 2 x 27,90
    digitar(QStringLiteral("7899999000022\r")); // FEIJAO by its barcode, 8,49
    digitar(QStringLiteral("2001002043604\r")); // PRESUNTO, a 1 kg label worth 43,60
    EXPECT_EQ(g->cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(g->cells(5, 0), QStringLiteral("55,80"));
    EXPECT_EQ(g->cells(0, 1), QStringLiteral("2"));
    EXPECT_EQ(g->cells(5, 1), QStringLiteral("8,49"));
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("1002"));
    EXPECT_EQ(g->cells(5, 2), QStringLiteral("43,60"));
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("107,89"));
    EXPECT_TRUE(boxes().empty()) << boxes().front().spec.text.toStdString();

    digitar(QStringLiteral("0\r"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
}

} // namespace
