// The loyalty card dialog driven with keys: a typed name finds the customer, a box is ticked and "Gravar"
// saves the card of that customer.
#include "closing/TFRCartaoFidelidade.h"
#include "platform/db/Database.h"

#include "ClosingFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TEST_F(ClosingFixture, CartaoFidelidadeTypedLookupSavesTheCard)
{
    closing::TFRCartaoFidelidade w(db());
    w.LDDesc1->setText(QStringLiteral("CAFÉ"));
    w.LDDesc2->setText(QStringLiteral("DESCONTO"));
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.MaskEdit4);

    // Nobody found: the warning, and the search field keeps the focus and the text.
    script->answer(ui::mrOk);
    type(QStringLiteral("ZZZ"));
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(shown(QStringLiteral("Cliente não encontrado!")));
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdit4);
    EXPECT_EQ(w.MaskEdit4->text(), "ZZZ");

    w.MaskEdit4->clear();
    type(QStringLiteral("JOS"));
    key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.DBGrid5);
    EXPECT_EQ(w.Edit1->text(), "3");
    EXPECT_FALSE(w.chk[0]->isChecked());

    w.chk[0]->setFocus();
    key(Qt::Key_Space);
    w.chk[19]->setFocus();
    key(Qt::Key_Space);
    w.btn1->setFocus();
    key(Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(script->hasUnexpected());
    const auto r = db().lookupRow(QStringLiteral("select * from CARTAO_FIDELIDADE where COD_CLI = 3"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(QStringLiteral("MARCAR1_1")), "-1");
    EXPECT_EQ(r->text(QStringLiteral("MARCAR1_2")), "0");
    EXPECT_EQ(r->text(QStringLiteral("MARCAR2_10")), "-1");
    EXPECT_EQ(r->text(QStringLiteral("DESCRICAO1")), QStringLiteral("CAFÉ"));
}

TEST_F(ClosingFixture, CartaoFidelidadeEnterLooksUpWhenTheWindowLostTheKeyboard)
{
    // A warning box may leave the dialog without the window focus: the focus then never leaves the search
    // field, and Enter must look the customer up all the same, once.
    closing::TFRCartaoFidelidade w(db());
    w.show();
    QApplication::processEvents();
    QTest::keyClicks(w.MaskEdit4, QStringLiteral("ant"));
    QTest::keyClick(w.MaskEdit4, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Edit1->text(), "4");
    EXPECT_EQ(w.DBGrid5->rowCount(), 1);

    script->answer(ui::mrOk);
    w.MaskEdit4->clear();
    QTest::keyClicks(w.MaskEdit4, QStringLiteral("ZZZ"));
    QTest::keyClick(w.MaskEdit4, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(shown(QStringLiteral("Cliente não encontrado!")));
    EXPECT_FALSE(script->hasUnexpected()); // one warning, not one per attempt to move the focus
}
