#include "UiPrinters.h"
#include "platform/ui/StatusWindow.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using ui::StatusWindow;

TEST(StatusWindow, ShowsTextAndEmptyTextHides)
{
    StatusWindow &w = StatusWindow::instance();
    EXPECT_TRUE(StatusWindow::exists());
    EXPECT_EQ(&w, &StatusWindow::instance());
    w.show(QStringLiteral("Conectando ao banco de dados..."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.text(), QStringLiteral("Conectando ao banco de dados..."));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lbl1"))->text(), QStringLiteral("Status do sistema"));
    EXPECT_EQ(w.size(), QSize(550, 55));
    w.show(QString());
    EXPECT_FALSE(w.isVisible());
    w.show(QString()); // hiding a hidden window is harmless
    EXPECT_FALSE(w.isVisible());
}

TEST(StatusWindow, LetsPendingEventsRun)
{
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&] { ran = true; }, Qt::QueuedConnection);
    StatusWindow::instance().show(QStringLiteral("Aguarde"));
    EXPECT_TRUE(ran);
    StatusWindow::instance().show(QString());
}

TEST(StatusWindow, ShowDuringPendingEventsDoesNotRecurse)
{
    StatusWindow &w = StatusWindow::instance();
    int depthInside = -1;
    bool laterRanBeforeInnerReturned = true;
    bool laterRan = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // Posted now: a nested show that let events run would run it before returning.
            QMetaObject::invokeMethod(
                qApp, [&] { laterRan = true; }, Qt::QueuedConnection);
            w.show(QStringLiteral("B"));
            depthInside = w.depth();
            laterRanBeforeInnerReturned = laterRan;
        },
        Qt::QueuedConnection);
    w.show(QStringLiteral("A"));
    EXPECT_EQ(depthInside, 1);
    EXPECT_FALSE(laterRanBeforeInnerReturned);
    EXPECT_EQ(w.text(), QStringLiteral("B"));
    EXPECT_EQ(w.depth(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(laterRan);
    w.show(QString());
}

TEST(StatusWindow, TheWindowTypedInKeepsTheKeyboard)
{
    QWidget janela;
    auto *campo = new QLineEdit(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    campo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 3000));
    StatusWindow &w = StatusWindow::instance();
    w.show(QStringLiteral("Aguarde"));
    EXPECT_EQ(QApplication::activeWindow(), &janela); // shown without taking the keyboard
    w.show(QString());
    EXPECT_EQ(QApplication::activeWindow(), &janela);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(campo->text(), QStringLiteral("7"));
}
