// The exchange window driven with keys: find the document, pick the line, type the exit code, insert, and
// process with a cash payment.
#include "closing/TFormFormasPagto.h"
#include "closing/TFrTroca.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"

#include "ClosingFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using closing::TFrTroca;

class TrocaWindowTest : public ClosingFixture
{
protected:
    // A new exchange window on screen with the keyboard, its boxes answered by a script of its own.
    std::unique_ptr<TFrTroca> abrirNova()
    {
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        auto w = std::make_unique<TFrTroca>(db(), closing::TrocaJanela{});
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        return w;
    }
};

TEST_F(TrocaWindowTest, ExchangeProcessedFromTheKeyboard)
{
    QStringList status;
    closing::TrocaJanela j;
    j.status = [&](const QString &t) { status << t; };
    TFrTroca w(db(), j);
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.EdZUK);
    EXPECT_FALSE(w.PageControl->isTabVisible(1));

    type("1");
    key(Qt::Key_Return); // to "Buscar"
    ASSERT_EQ(QApplication::focusWidget(), w.BTBusca);
    key(Qt::Key_Space);
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    EXPECT_EQ(w.EdZuktroca->text(), QString());
    w.Button2->setFocus();
    key(Qt::Key_Space); // "Trocar"
    EXPECT_TRUE(w.PageControl->isTabVisible(1));
    EXPECT_FALSE(w.PageControl->isTabVisible(0));
    EXPECT_EQ(w.EdZuktroca->text(), "1");
    ASSERT_EQ(w.DBGrid2->rowCount(), 3);

    // The first line (1 × 179,90) comes back; product 42 (149,90) goes out.
    QTest::mouseClick(w.DBGrid2->viewport(), Qt::LeftButton, {},
                      w.DBGrid2->visualItemRect(w.DBGrid2->item(0, 1)).center());
    ASSERT_EQ(QApplication::focusWidget(), w.EdQtde_E);
    EXPECT_EQ(w.EDCodigo_E->text(), "44");
    // A quantity typed shows its total at once.
    type("0,5");
    EXPECT_EQ(w.EdTotal_E->text(), "89,95");
    w.EdQtde_E->selectAll();
    type("1");
    EXPECT_EQ(w.EdTotal_E->text(), "179,90");
    // An exit code without a product says so and gives the keyboard back to the code.
    w.EDCodigo_S->setFocus();
    script->answer(ui::mrOk);
    type("999999");
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(shown(QStringLiteral("Produto 999999 não encontrado")));
    EXPECT_EQ(w.EDCodigo_S->text(), QString());
    EXPECT_EQ(w.EdTotal_S->text(), "0,000");
    ASSERT_EQ(QApplication::focusWidget(), w.EDCodigo_S);
    type("42");
    key(Qt::Key_Return);
    EXPECT_EQ(w.EDValor_S->text(), "149,90");
    EXPECT_EQ(w.EdTotal_S->text(), "149,900");
    ASSERT_EQ(QApplication::focusWidget(), w.BTInserir);
    EXPECT_EQ(w.SGTroca->rowCount(), 1); // the Enter that chose the product inserts nothing by itself
    key(Qt::Key_Space);
    EXPECT_EQ(w.SGTroca->rowCount(), 3);
    EXPECT_EQ(w.LbDifTroca->text(), "-30,00");

    const double antes =
        db().lookupRow(QStringLiteral("select EST1 from PRODUTO where CODIGO = 44"))->number(QStringLiteral("EST1"));
    script->onDialog([](QDialog &d) {
        auto &f = dynamic_cast<closing::TFormFormasPagto &>(d);
        ASSERT_TRUE(f.regras().adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {}).adicionada);
        f.regras().confirmar({}, {});
        d.accept();
    });
    script->answer(ui::mrYes); // "Confirma a troca?"
    script->answer(ui::mrOk);  // "Troca gravada."
    w.Button1->setFocus();
    key(Qt::Key_Space);
    EXPECT_FALSE(script->hasUnexpected());
    EXPECT_TRUE(shown(QStringLiteral("Confirma a troca?")));
    EXPECT_FALSE(w.Button1->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.Button4); // "Sair"
    db().readTransaction().commitRetaining();
    EXPECT_DOUBLE_EQ(
        db().lookupRow(QStringLiteral("select EST1 from PRODUTO where CODIGO = 44"))->number(QStringLiteral("EST1")),
        antes + 1);
    const auto l = db().lookupRow(QStringLiteral("select * from LANCFUNC where HISTORICO starting with 'TROCA'"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->money(QStringLiteral("VALOR")), text::toAmount(u"-30"));
    EXPECT_EQ(l->text(QStringLiteral("ORIGEM")), "SAIDA");
    EXPECT_EQ(status.last(), QString());
}

TEST_F(TrocaWindowTest, KeysOnlyFromTheSearchThroughTheProductSearchToInserir)
{
    TFrTroca w(db(), closing::TrocaJanela{});
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();

    type("1");
    key(Qt::Key_Return); // to "Buscar"
    key(Qt::Key_Return); // the search; the list takes the keyboard
    ASSERT_EQ(QApplication::focusWidget(), w.DBGrid1);
    key(Qt::Key_Return); // "Trocar"
    ASSERT_TRUE(w.PageControl->isTabVisible(1));
    ASSERT_EQ(QApplication::focusWidget(), w.DBGrid2);
    EXPECT_EQ(w.EdZuktroca->text(), "1");

    // Enter takes the line that comes back; Enter after its quantity goes on to the exit code.
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.EdQtde_E);
    EXPECT_EQ(w.EDCodigo_E->text(), "44");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.EDCodigo_S);

    // The product search: Tab leaves the exit code for the search button, and the list is reached by Enter.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.BTBuscaProd);
    key(Qt::Key_Space);
    ASSERT_TRUE(w.PageControl->isTabVisible(2));
    ASSERT_EQ(QApplication::focusWidget(), w.EDBuscaProdPDV);
    type("leite");
    EXPECT_EQ(w.EDBuscaProdPDV->text(), "LEITE");
    ASSERT_GT(w.DBGrid4->rowCount(), 0);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.DBGrid4);
    key(Qt::Key_Return); // "Adicionar"
    ASSERT_TRUE(w.PageControl->isTabVisible(1));
    EXPECT_EQ(w.EDCodigo_S->text(), "10");
    EXPECT_EQ(w.EdQtde_S->text(), "1");
    EXPECT_EQ(w.EdTotal_S->text(), "6,990");
    ASSERT_EQ(QApplication::focusWidget(), w.BTInserir);
    EXPECT_EQ(w.SGTroca->rowCount(), 1); // the Enter that chose the product inserts nothing by itself
    key(Qt::Key_Space);
    EXPECT_EQ(w.SGTroca->rowCount(), 3);
    EXPECT_EQ(w.LbDifTroca->text(), "-172,91");
    // Ready for the next line that comes back.
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid2);
    EXPECT_FALSE(script->hasUnexpected());
}

// A character typed as one key event, as the window system delivers a character outside the keyboard's
// layout (an emoji from the character picker).
static void typeCharacter(const QString &c)
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, c, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, c, Qt::NoModifier);
}

// A customer name typed in the document search that no document can hold finds nothing and says why, in
// place of the database's words; the product search, run at every key, just finds nothing for it.
TEST_F(TrocaWindowTest, SearchTextsNoColumnCanHoldFindNothingWithTheReason)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char *nome;
        QString texto;     // typed before the character
        QString extra;     // one more character, typed as one key event
        const char *aviso; // "" when the search finds the demo customer
    };
    const Case cases[] = {
        {"emoji", QStringLiteral("FERREIRA"), emoji, "O campo \"Cliente\" tem um caractere que o banco de dados"},
        {"longer than the column", QString(46, QLatin1Char('F')), QString(), "O campo \"Cliente\" aceita até 45"},
        {"accents", QStringLiteral("ANTÔNIO"), QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        const auto janela = abrirNova();
        TFrTroca &w = *janela;
        ASSERT_EQ(QApplication::focusWidget(), w.EdZUK);
        type(c.texto);
        if (!c.extra.isEmpty())
            typeCharacter(c.extra);
        EXPECT_EQ(w.EdZUK->text(), c.texto + c.extra);
        if (*c.aviso)
            script->answer(ui::mrOk);
        key(Qt::Key_Return); // to "Buscar"
        key(Qt::Key_Return); // the search
        EXPECT_FALSE(script->hasUnexpected());
        if (*c.aviso) {
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_TRUE(boxes().front().startsWith(QString::fromUtf8(c.aviso))) << boxes().front().toStdString();
            EXPECT_EQ(w.DBGrid1->rowCount(), 0);
            // The keyboard is back on the text, to correct it.
            EXPECT_EQ(QApplication::focusWidget(), w.EdZUK);
            EXPECT_EQ(w.EdZUK->selectedText(), c.texto + c.extra);
        } else {
            EXPECT_TRUE(boxes().isEmpty());
            ASSERT_EQ(w.DBGrid1->rowCount(), 1);
            EXPECT_EQ(w.DBGrid1->item(0, 3)->text(), QStringLiteral("ANTÔNIO FERREIRA DA SILVA"));
        }
    }

    // The product search: "LEITE" lists products; one key more that no description can hold lists none,
    // without a box at every key.
    const auto janela = abrirNova();
    TFrTroca &w = *janela;
    type("1");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // "Trocar"
    ASSERT_TRUE(w.PageControl->isTabVisible(1));
    w.BTBuscaProd->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), w.EDBuscaProdPDV);
    type("leite");
    ASSERT_GT(w.DBGrid4->rowCount(), 0);
    typeCharacter(emoji);
    EXPECT_EQ(w.DBGrid4->rowCount(), 0);
    key(Qt::Key_Backspace);
    EXPECT_GT(w.DBGrid4->rowCount(), 0);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(script->hasUnexpected());
}
