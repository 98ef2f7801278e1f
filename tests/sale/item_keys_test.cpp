// The item entry driven as the window system drives it: every key pressed and released, with its modifiers,
// on the focused widget of each grid and edit, in both layouts; and the closed till seen from the item entry.
#include "ItemGridFixture.h"
#include "app/KeyCommands.h"
#include "data/LoginControle.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"

namespace
{

using sale::col::Codigo;
using sale::col::Descricao;
using sale::col::Qtde;
using sale::col::Total;

struct Tecla {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keys a cashier presses by the way: modifiers, locks, Insert, every F-key and the arrows that stay in a field.
std::vector<Tecla> teclasDePassagem()
{
    std::vector<Tecla> t = {
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier},
        {Qt::Key_CapsLock, Qt::NoModifier}, {Qt::Key_Insert, Qt::NoModifier},       {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
    };
    for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
        t.push_back({Qt::Key(f), Qt::NoModifier});
    t.push_back({Qt::Key_F3, Qt::ShiftModifier});
    return t;
}

class ItemKeys : public ItemGridFixture
{
protected:
    void ativar()
    {
        QApplication::setActiveWindow(F);
        ASSERT_TRUE(QTest::qWaitForWindowActive(F));
    }
    // Press and release on the widget that has the focus, as the window system delivers them.
    static void pressionar(Qt::Key key, Qt::KeyboardModifiers mods, const QString &text = {})
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        if (QWidget *now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, key, mods, text);
            QApplication::sendEvent(now, &release);
        }
        pump();
    }
    static void digitarReal(const QString &texto)
    {
        for (QChar ch : texto) {
            const QString s(ch);
            const Qt::Key key = ch == QLatin1Char('*') ? Qt::Key_Asterisk : Qt::Key(ch.toUpper().unicode());
            const Qt::KeyboardModifiers mods = ch == QLatin1Char('*') ? Qt::ShiftModifier : Qt::NoModifier;
            if (mods & Qt::ShiftModifier)
                pressionar(Qt::Key_Shift, Qt::ShiftModifier);
            pressionar(key, mods, s);
        }
    }
    static void enter() { pressionar(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
    // Every key of the list on the focused widget; the widget keeps the focus and what was typed.
    void todasAsTeclas(const char *onde, QWidget *esperado, const std::function<QString()> &texto)
    {
        ASSERT_EQ(QApplication::focusWidget(), esperado) << onde;
        const QString antes = texto();
        for (const Tecla &t : teclasDePassagem()) {
            SCOPED_TRACE(std::string(onde) + " key " + std::to_string(t.key));
            pressionar(t.key, t.modifiers);
            EXPECT_EQ(texto(), antes);
        }
    }
};

TEST_F(ItemKeys, PassingKeysInEveryGridAndEditLoseNothing)
{
    for (const char *layout : {"ITENS", "CAB"}) {
        SCOPED_TRACE(layout);
        abrir(QString::fromLatin1(layout));
        // The keyboard map turns F-keys into commands (tested on its own); here the item entry's own handling
        // of the keys that pass it by.
        delete F->teclas;
        F->teclas = nullptr;
        ativar();
        if (QLatin1String(layout) == QLatin1String("ITENS")) {
            // The grid with no editor, then with a cell being typed.
            grid->setFocus();
            pump();
            todasAsTeclas("grid", grid, [&] { return cell(Descricao, 0); });
            digitarReal(QStringLiteral("100"));
            enter();
            ASSERT_EQ(grid->col(), Qtde);
            digitarReal(QStringLiteral("1"));
            ASSERT_TRUE(grid->isEditorActive());
            todasAsTeclas("quantity cell", grid->activeEditor(), [&] { return cell(Qtde, 0); });
            enter();
            enter();
            enter();
            // A cashier's "3*<barcode>" with Shift+8 in the code column.
            digitarReal(QStringLiteral("3*15"));
            enter();
            EXPECT_EQ(cell(Codigo, 0), QStringLiteral("100"));
            EXPECT_EQ(cell(Total, 0), QStringLiteral("10,00"));
            EXPECT_EQ(cell(Codigo, 1), QStringLiteral("16"));
            EXPECT_EQ(cell(Total, 1), QStringLiteral("9,00"));
        } else {
            itens->EdDesc->setFocus();
            pump();
            digitarReal(QStringLiteral("a"));
            todasAsTeclas("EdDesc", itens->EdDesc, [&] { return itens->EdDesc->text(); });
            itens->EdDesc->clear();
            digitarReal(QStringLiteral("100"));
            enter();
            ASSERT_EQ(QApplication::focusWidget(), itens->EDQuant);
            digitarReal(QStringLiteral("1"));
            todasAsTeclas("EDQuant", itens->EDQuant, [&] { return itens->EDQuant->text(); });
            enter();
            ASSERT_EQ(QApplication::focusWidget(), itens->EDUnit);
            todasAsTeclas("EDUnit", itens->EDUnit, [&] { return itens->EDUnit->text(); });
            itens->EDDesconto->setFocus();
            pump();
            digitarReal(QStringLiteral("1"));
            todasAsTeclas("EDDesconto", itens->EDDesconto, [&] { return itens->EDDesconto->text(); });
            EXPECT_EQ(itens->EdCodigo->text(), QStringLiteral("100"));
        }
        EXPECT_TRUE(textos().empty());
        window.reset();
        dm.reset();
    }
}

TEST_F(ItemKeys, ClosedTillStopsTheEntryAndSaysSoInTheHeader)
{
    abrir(QStringLiteral("ITENS"));
    ini::IniFile controle(os::controleIni());
    ASSERT_TRUE(controle.writeString(data::secaoCaixaFunc(data::mw().vCNPJ, data::ctx().vCodFunc), u"DATA_FECHAMENTO",
                                     data::textoData(os::Clock::today())));
    script->answer(ui::mrOk);
    linha(QStringLiteral("100"));
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("CAIXA FECHADO!")});
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(F->LabelNomeEmpresa->text(), QStringLiteral("CAIXA FECHADO"));
    EXPECT_EQ(cell(Codigo, 0), QString());
}

} // namespace
