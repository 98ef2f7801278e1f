// The focused control is marked in every window, and the activation comes back to the window under a dialog
// that closes when nothing else gives it back (an X session without a window manager).
#include "platform/ui/FocusMark.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

class FocusMarkTest : public ::testing::Test
{
protected:
    void SetUp() override { ui::installFocusMark(*qApp); }
    void TearDown() override { ui::removeFocusMark(*qApp); }
};

// The colour of the frame just inside a control's edge, half-way down its left side.
QColor frame(QWidget &window, QWidget *control)
{
    const QImage image = window.grab().toImage();
    const QPoint p = control->mapTo(&window, QPoint(1, control->height() / 2));
    return image.pixelColor(p);
}

} // namespace

TEST_F(FocusMarkTest, TheFocusedControlCarriesTheFrameAndTabMovesIt)
{
    QDialog w;
    auto *row = new QHBoxLayout(&w);
    auto *edit = new QLineEdit(&w);
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), &w);
    auto *sair = new QPushButton(QStringLiteral("Sair"), &w);
    for (QWidget *c : {static_cast<QWidget *>(edit), static_cast<QWidget *>(confirmar), static_cast<QWidget *>(sair)})
        row->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QColor marca(0x00, 0x50, 0xc8);

    edit->setFocus();
    EXPECT_EQ(frame(w, edit), marca);
    EXPECT_NE(frame(w, confirmar), marca);
    // Tab, as the keyboard sends it, moves the mark to the button; Shift+Tab back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), confirmar);
    EXPECT_EQ(frame(w, confirmar), marca);
    EXPECT_NE(frame(w, edit), marca);
    EXPECT_NE(frame(w, sair), marca);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(frame(w, sair), marca);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(frame(w, confirmar), marca);
    EXPECT_NE(frame(w, sair), marca);
}

TEST_F(FocusMarkTest, ClosingADialogGivesTheActivationBackToTheWindowUnderIt)
{
    QWidget principal;
    auto *campo = new QLineEdit(&principal);
    principal.show();
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    campo->setFocus();

    // A message box over the dialog over the window, each closed in turn; after each close the session
    // activates nothing, as an X session without a window manager does.
    QDialog dialogo(&principal);
    auto *sair = new QPushButton(QStringLiteral("Sair"), &dialogo);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    sair->setFocus();
    QDialog caixa(&dialogo);
    caixa.setModal(true);
    caixa.show();
    QApplication::setActiveWindow(&caixa);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));

    caixa.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }, 2000));
    EXPECT_TRUE(sair->hasFocus());
    // The dialog takes keys again: Esc closes it, and the window under it is active with its field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &principal; }, 2000));
    EXPECT_TRUE(campo->hasFocus());
}
