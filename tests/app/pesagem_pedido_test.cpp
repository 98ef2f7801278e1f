// Weighing in the PEDIDO model, by keys on the demo shop with a scale simulated on a pseudo-terminal: Alt+B
// shows the product of the item grid's entry row and writes its weight into that row only, or says what to
// do when the row has no product; a weighed product typed into the item grid opens the same dialog.
#include "AppFixture.h"
#include "BalancaSimulada.h"
#include "app/TFRBalanca.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace
{

class PesagemPedido : public AppFixture
{
protected:
    BalancaSimulada balanca;
    ScaleSimulator &sim = balanca.sim;

    // Alt+B pressed and released on whatever has the keyboard.
    static void altB()
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
        QApplication::sendEvent(w, &press);
        QWidget *agora = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
        QApplication::sendEvent(agora, &release);
        pump();
    }

    // How many message boxes asked the cashier to put a product in the entry row first.
    int avisosSemProduto() const
    {
        int n = 0;
        for (const auto &r : boxes())
            if (r.spec.text.contains(QStringLiteral("linha de entrada")))
                ++n;
        return n;
    }
};

TEST_F(PesagemPedido, AltBWeighsTheProductOfTheEntryRowAndNothingElse)
{
    app::TFormPrincipal &F = entrar(); // ANA, PEDIDO model
    ui::StringGrid &g = *F.StringGridItem;
    ASSERT_EQ(QApplication::focusWidget(), &g);

    // No product in the entry row: a message, no weighing.
    script->answer(ui::mrOk);
    altB();
    EXPECT_EQ(avisosSemProduto(), 1);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_TRUE(g.cells(0, 0).isEmpty());

    digitar(QStringLiteral("1\r")); // ARROZ by its code; the cursor waits on its quantity
    ASSERT_EQ(g.cells(0, 0), QStringLiteral("1"));
    ASSERT_TRUE(g.cells(5, 0).isEmpty());
    sim.setAnswer("\x02"
                  "01500\x03");
    bool pesou = false;
    script->onDialog([&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->Panel2->isVisible());
        EXPECT_FALSE(b->Panel2->isEnabled());
        EXPECT_EQ(b->Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(b->Edit2->text(), QStringLiteral("ARROZ AGULHINHA TIPO 1 5KG"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return b->EDPeso->text() == QStringLiteral("1,500"); }, 5000));
        pesou = true;
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    });
    altB();
    EXPECT_TRUE(pesou);
    QApplication::setActiveWindow(&F); // the offscreen platform does not give it back after the dialog
    pump();
    ASSERT_EQ(QApplication::focusWidget(), &g);
    EXPECT_EQ(g.cells(2, 0), QStringLiteral("1,500"));
    EXPECT_EQ(g.cells(3, 0), QStringLiteral("27,90"));
    EXPECT_EQ(g.cells(5, 0), QStringLiteral("41,85"));
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_TRUE(g.cells(0, 1).isEmpty());
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("41,85"));

    // The weighed line is complete and the entry row empty again: another Alt+B changes nothing.
    script->answer(ui::mrOk);
    altB();
    EXPECT_EQ(avisosSemProduto(), 2);
    EXPECT_EQ(g.cells(2, 0), QStringLiteral("1,500"));
    EXPECT_EQ(g.cells(5, 0), QStringLiteral("41,85"));
    EXPECT_EQ(g.rowCount(), 2);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// A product sold by weight typed into the item grid is weighed on the scale; Esc in the dialog leaves the
// product in the row waiting for a quantity, and never brings back an earlier weight.
TEST_F(PesagemPedido, AWeighedProductInTheItemGridOpensTheScale)
{
    app::TFormPrincipal &F = entrar();
    ui::StringGrid &g = *F.StringGridItem;
    ASSERT_EQ(QApplication::focusWidget(), &g);

    sim.setAnswer("\x02"
                  "00750\x03");
    bool pesou = false;
    script->onDialog([&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->Panel2->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return b->EDPeso->text() == QStringLiteral("0,750"); }, 5000));
        pesou = true;
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    });
    digitar(QStringLiteral("1003\r")); // BANANA, sold by weight
    EXPECT_TRUE(pesou);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("1003"));
    EXPECT_EQ(g.cells(2, 0), QStringLiteral("0,750"));
    EXPECT_FALSE(g.cells(5, 0).isEmpty());
    ASSERT_EQ(g.rowCount(), 2);
    QApplication::setActiveWindow(&F); // the offscreen platform does not give it back after the dialog
    pump();

    // Esc: nothing weighed, the product waits in the row for a quantity typed by hand.
    sale::session().vPesoLido = QStringLiteral("0,750");
    script->onDialog([&](QDialog &d) {
        ASSERT_NE(d.focusWidget(), nullptr);
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    digitar(QStringLiteral("1004\r")); // TOMATE
    QApplication::setActiveWindow(&F);
    pump();
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("1004"));
    EXPECT_TRUE(g.cells(2, 1).isEmpty());
    EXPECT_TRUE(g.cells(5, 1).isEmpty());
    EXPECT_EQ(g.col(), 2);
    EXPECT_TRUE(sale::session().vPesoLido.isEmpty());
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

} // namespace
