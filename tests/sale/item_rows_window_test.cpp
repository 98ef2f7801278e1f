// StringGridItem drawn from the session's item rows: after every key the widget and the rows hold the same
// texts and the same current cell, and what is typed reaches the rows before Enter.
#include "ItemGridFixture.h"
#include "sale/SaleSession.h"

namespace
{

using sale::col::Codigo;
using sale::col::Descricao;
using sale::col::Qtde;

class ItemRowsWindow : public ItemGridFixture
{
protected:
    // Every cell and the current cell of the widget are those of the session's rows.
    void mesmasLinhas()
    {
        const sale::ItemRows &rows = sale::session().gradeItens;
        ASSERT_EQ(grid->rowCount(), rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < sale::col::Count; ++c)
                ASSERT_EQ(grid->cells(c, r), rows.cells(c, r)) << "cell " << c << "," << r;
        EXPECT_EQ(grid->col(), rows.col());
        EXPECT_EQ(grid->row(), rows.row());
    }
};

TEST_F(ItemRowsWindow, WidgetAndRowsNeverDifferThroughASale)
{
    abrir(QStringLiteral("ITENS"));
    sale::ItemRows &rows = sale::session().gradeItens;

    // Typed, not yet confirmed: already in the rows.
    digitar(QStringLiteral("10"));
    EXPECT_TRUE(grid->isEditorActive());
    EXPECT_EQ(rows.cells(Descricao, 0), QStringLiteral("10"));
    digitar(QStringLiteral("0"));
    tecla(Qt::Key_Return);
    mesmasLinhas();
    EXPECT_EQ(rows.cells(Codigo, 0), QStringLiteral("100"));
    EXPECT_EQ(rows.col(), Qtde);

    for (const char *k : {"2", "", ""})
        linha(QString::fromLatin1(k));
    linha(QStringLiteral("1234567"));
    linha(QStringLiteral("3*15"));
    mesmasLinhas();
    ASSERT_EQ(rows.linhas().size(), 3u);
    EXPECT_EQ(rows.linhas()[2].codigo, QStringLiteral("16"));

    // Arrow keys move the rows' current cell; Del removes the line from both.
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    mesmasLinhas();
    script->answer(ui::mrYes);
    tecla(Qt::Key_Delete);
    mesmasLinhas();
    ASSERT_EQ(rows.linhas().size(), 2u);

    // A step that writes the rows (the rules, a reopened document) shows on the widget at once.
    rows.setCells(Descricao, 0, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_EQ(grid->cells(Descricao, 0), QStringLiteral("ARROZ TIPO 1"));
    rows.setRowCount(rows.rowCount() + 2);
    mesmasLinhas();

    // The screen reset empties both.
    rows.limpar();
    mesmasLinhas();
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(ItemRowsWindow, ACellBeingEditedKeepsWhatWasTypedUntilARuleReplacesIt)
{
    abrir(QStringLiteral("ITENS"));
    sale::ItemRows &rows = sale::session().gradeItens;
    digitar(QStringLiteral("ARR"));
    ASSERT_TRUE(grid->isEditorActive());
    // Another cell written meanwhile leaves the editor open.
    rows.setCells(Qtde, 0, QStringLiteral("1"));
    EXPECT_TRUE(grid->isEditorActive());
    EXPECT_EQ(rows.cells(Descricao, 0), QStringLiteral("ARR"));
    // The cell being edited: the editor closes and the rule's text is what both show.
    rows.setCells(Descricao, 0, QStringLiteral("ARROZ"));
    EXPECT_FALSE(grid->isEditorActive());
    EXPECT_EQ(grid->cells(Descricao, 0), QStringLiteral("ARROZ"));
    mesmasLinhas();
}

} // namespace
