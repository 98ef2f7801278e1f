#include "UiPrinters.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using ui::StringGrid;

namespace
{

// A shown grid with editing on, as the item grid is.
struct GridFixture : ::testing::Test {
    StringGrid grid{9, 1};
    QString typed;                // characters the owner saw, in order
    std::vector<QString> entered; // cell text at each Enter
    void SetUp() override
    {
        grid.setEditingEnabled(true);
        grid.resize(600, 200);
        grid.show();
        grid.setFocus();
        QObject::connect(&grid, &StringGrid::keyPress, [this](QChar *c) { typed += *c; });
        QObject::connect(&grid, &StringGrid::returnPressed,
                         [this](int col, int row) { entered.push_back(grid.cells(col, row)); });
    }
};

} // namespace

TEST(StringGrid, CellsAreColumnFirstAndSurviveResizing)
{
    StringGrid g(3, 2);
    g.setCells(2, 1, QStringLiteral("c2r1"));
    g.setCells(0, 0, QStringLiteral("c0r0"));
    ASSERT_NE(g.item(1, 2), nullptr);
    EXPECT_EQ(g.item(1, 2)->text(), QStringLiteral("c2r1"));
    EXPECT_EQ(g.cells(2, 1), QStringLiteral("c2r1"));
    EXPECT_EQ(g.cells(1, 1), QString());

    g.setRowCount(5);
    g.setColCount(6);
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.colCount(), 6);
    EXPECT_EQ(g.cells(2, 1), QStringLiteral("c2r1"));
    g.setRowCount(1);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("c0r0"));
    EXPECT_EQ(g.cells(2, 1), QString());
    g.setRowCount(0); // never below one row
    EXPECT_EQ(g.rowCount(), 1);
}

TEST(StringGrid, CellWrittenOutsideAppearsWhenGridGrows)
{
    StringGrid g(3, 1);
    g.setCells(1, 1, QStringLiteral("next"));
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("next"));
    g.setRowCount(2);
    ASSERT_NE(g.item(1, 1), nullptr);
    EXPECT_EQ(g.item(1, 1)->text(), QStringLiteral("next"));
}

TEST(StringGrid, FixedRowsStayOutOfReachAndClearKeepsThem)
{
    StringGrid g(3, 3);
    g.setFixedRows(1);
    g.setCells(0, 0, QStringLiteral("DIAS"));
    g.setCells(1, 0, QStringLiteral("DATA"));
    g.setCells(0, 1, QStringLiteral("30"));
    g.setCells(2, 2, QStringLiteral("10,00"));
    EXPECT_EQ(g.row(), 1);
    EXPECT_TRUE(g.isFixedCell(1, 0));
    EXPECT_FALSE(g.moveTo(0, 0));
    g.setRow(0);
    EXPECT_EQ(g.row(), 1);

    g.clear();
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("DIAS"));
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("DATA"));
    EXPECT_EQ(g.cells(0, 1), QString());
    EXPECT_EQ(g.cells(2, 2), QString());

    g.setRowCount(1); // one fixed row needs one row under it
    EXPECT_EQ(g.rowCount(), 2);
}

TEST(StringGrid, FixedColumnsAndKeyboardCannotEnterFixedArea)
{
    StringGrid g(3, 3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.show();
    g.setFocus();
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.row(), 1);
    QTest::keyClick(&g, Qt::Key_Up);
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.row(), 1);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.row(), 2);
}

TEST(StringGrid, DeleteInsertAndClearRow)
{
    StringGrid g(2, 3);
    for (int r = 0; r < 3; ++r)
        g.setCells(0, r, QString::number(r));
    g.deleteRow(1);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("0"));
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("2"));
    g.insertRowAt(1);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(0, 1), QString());
    EXPECT_EQ(g.cells(0, 2), QStringLiteral("2"));
    g.deleteRow(2);
    g.deleteRow(1);
    g.deleteRow(0); // the last row is emptied, not removed
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cells(0, 0), QString());
}

TEST(StringGrid, ColumnWidthsAndCurrentCell)
{
    StringGrid g(9, 2);
    const int widths[] = {91, 461, 66, 82, 66, 81, 23, 92, 1};
    for (int c = 0; c < 9; ++c)
        g.setColWidths(c, widths[c]);
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g.colWidths(c), widths[c]);
    g.setDefaultRowHeight(20);
    EXPECT_EQ(g.rowHeight(1), 20);
    g.setCol(3);
    g.setRow(1);
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(g.row(), 1);
    EXPECT_FALSE(g.moveTo(9, 0));
}

TEST(StringGrid, SelectCellCanRefuse)
{
    StringGrid g(7, 1);
    std::vector<std::pair<int, int>> asked;
    QObject::connect(&g, &StringGrid::selectCell, [&](int col, int row, bool *can) {
        asked.emplace_back(col, row);
        *can = col != 5;
    });
    g.show();
    g.setFocus();
    g.setCol(4);
    EXPECT_EQ(g.col(), 4);
    g.setCol(5);
    EXPECT_EQ(g.col(), 4);
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.col(), 4);
    EXPECT_EQ(asked.back(), std::make_pair(5, 0));
}

TEST_F(GridFixture, FastBurstIsCommittedExactlyAndInOrder)
{
    grid.setCol(1);
    QTest::keyClicks(&grid, QStringLiteral("7891234567895\r"));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], QStringLiteral("7891234567895"));
    EXPECT_EQ(grid.cells(1, 0), QStringLiteral("7891234567895"));
    EXPECT_EQ(typed, QStringLiteral("7891234567895\r"));
    EXPECT_FALSE(grid.isEditorActive());
}

TEST_F(GridFixture, KeysSentToTheEditorAreSeenByTheOwner)
{
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_A, Qt::NoModifier); // opens the editor
    ASSERT_TRUE(grid.isEditorActive());
    QLineEdit *editor = grid.activeEditor();
    QTest::keyClicks(editor, QStringLiteral("rroz 5kg"));
    EXPECT_EQ(grid.cells(1, 0), QStringLiteral("arroz 5kg")); // the cell follows the editor
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(entered, std::vector<QString>{QStringLiteral("arroz 5kg")});
    EXPECT_EQ(typed, QStringLiteral("arroz 5kg\r"));
}

// A station without a window manager never activates the window: the keys still reach the grid after a cell
// was typed and entered, so the next cell can be typed.
TEST(StringGrid, KeyboardStaysInTheGridOfAWindowNeverActivated)
{
    QWidget janela;
    StringGrid grid(9, 1, &janela);
    grid.setEditingEnabled(true);
    grid.resize(600, 200);
    grid.setFocus(); // the window is neither shown nor active: the focus is the window's focus child
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_1, Qt::NoModifier, '1');
    ASSERT_TRUE(grid.isEditorActive());
    QTest::keyClick(grid.activeEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid.isEditorActive());
    EXPECT_EQ(janela.focusWidget(), &grid);
}

TEST_F(GridFixture, TypingReplacesTheCellAndOwnerCanFilterCharacters)
{
    grid.setCells(2, 0, QStringLiteral("1"));
    grid.setCol(2);
    QObject::connect(&grid, &StringGrid::keyPress, [](QChar *c) {
        if (*c == QLatin1Char('.'))
            *c = QLatin1Char(','); // a point is typed as a comma
        else if (c->isLetter())
            *c = QChar(); // letters are refused
    });
    QTest::keyClicks(&grid, QStringLiteral("2x.5\r"));
    EXPECT_EQ(entered, std::vector<QString>{QStringLiteral("2,5")});
}

TEST_F(GridFixture, KeyDownMayConsumeAndArrowsCommitAndMove)
{
    grid.setRowCount(2);
    std::vector<int> downs;
    QObject::connect(&grid, &StringGrid::keyDown, [&](QKeyEvent *e, bool *handled) {
        downs.push_back(e->key());
        if (e->key() == Qt::Key_Delete)
            *handled = true;
    });
    grid.setCol(2);
    QTest::keyClicks(&grid, QStringLiteral("3"));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.cells(2, 0), QStringLiteral("3"));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_FALSE(grid.isEditorActive());
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.cells(2, 0), QStringLiteral("3"));
    EXPECT_EQ(downs, (std::vector<int>{Qt::Key_3, Qt::Key_Delete, Qt::Key_Down}));
}

TEST_F(GridFixture, WithoutEditingKeysStillReachTheOwner)
{
    grid.setEditingEnabled(false);
    grid.setCells(0, 0, QStringLiteral("10"));
    QTest::keyClicks(&grid, QStringLiteral("9\r"));
    EXPECT_EQ(grid.cells(0, 0), QStringLiteral("10"));
    EXPECT_EQ(typed, QStringLiteral("9\r"));
    EXPECT_EQ(entered, std::vector<QString>{QStringLiteral("10")});
}

TEST_F(GridFixture, SecondEntryAfterOwnerMovesOn)
{
    // The owner moves to the next column on each Enter, as the item grid does.
    QObject::connect(&grid, &StringGrid::returnPressed, [this](int col, int) { grid.setCol(col + 1); });
    grid.setCol(1);
    QTest::keyClicks(&grid, QStringLiteral("arroz\r2\r10,5\r"));
    EXPECT_EQ(grid.cells(1, 0), QStringLiteral("arroz"));
    EXPECT_EQ(grid.cells(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.cells(3, 0), QStringLiteral("10,5"));
    EXPECT_EQ(grid.col(), 4);
}

TEST(StringGrid, TabFromAnEditedCellLeavesTheGrid)
{
    QWidget window;
    auto *grid = new StringGrid(3, 1, &window);
    auto *next = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(next);
    grid->setEditingEnabled(true);
    window.show();
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("12"));
    ASSERT_TRUE(grid->isEditorActive());
    QTest::keyClick(grid->activeEditor(), Qt::Key_Tab);
    EXPECT_FALSE(grid->isEditorActive());
    EXPECT_EQ(grid->cells(0, 0), QStringLiteral("12"));
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(window.focusWidget(), next);
}

namespace
{

// Keys a cell editor has no use for: they must go on to the window, once, and never back into the editor.
struct IgnoredKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};
const IgnoredKey kIgnoredKeys[] = {
    {Qt::Key_Shift, Qt::ShiftModifier, "Shift"}, {Qt::Key_Control, Qt::ControlModifier, "Ctrl"},
    {Qt::Key_Alt, Qt::AltModifier, "Alt"},       {Qt::Key_CapsLock, Qt::NoModifier, "Caps Lock"},
    {Qt::Key_Insert, Qt::NoModifier, "Insert"},  {Qt::Key_F1, Qt::NoModifier, "F1"},
    {Qt::Key_F5, Qt::NoModifier, "F5"},          {Qt::Key_F10, Qt::NoModifier, "F10"},
    {Qt::Key_F12, Qt::NoModifier, "F12"},        {Qt::Key_F3, Qt::ShiftModifier, "Shift+F3"},
};

// Records the keys that reach the window holding the grid.
class KeyWindow : public QWidget
{
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.push_back(event->key());
        event->accept();
    }
};

// As the window system delivers a key: press and release to the widget that has the focus (or to `to`).
void pressAndRelease(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = {}, QWidget *to = nullptr)
{
    QWidget *target = to ? to : QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (QWidget *now = to ? to : QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &release);
    }
}

} // namespace

TEST(StringGrid, KeysTheEditorIgnoresGoOnToTheWindowOnce)
{
    for (const bool toGrid : {false, true}) {
        SCOPED_TRACE(toGrid ? "keys sent to the grid itself" : "keys sent to the focused editor");
        KeyWindow window;
        auto *grid = new StringGrid(3, 1, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        grid->setEditingEnabled(true);
        std::vector<int> downs;
        QObject::connect(grid, &StringGrid::keyDown, [&](QKeyEvent *e, bool *) { downs.push_back(e->key()); });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        pressAndRelease(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        ASSERT_TRUE(grid->isEditorActive());
        ASSERT_EQ(QApplication::focusWidget(), grid->activeEditor());
        QWidget *to = toGrid ? grid : nullptr;
        for (const IgnoredKey &k : kIgnoredKeys) {
            SCOPED_TRACE(k.name);
            window.keys.clear();
            downs.clear();
            pressAndRelease(k.key, k.modifiers, {}, to);
            EXPECT_EQ(window.keys, std::vector<int>{k.key});
            EXPECT_EQ(downs, std::vector<int>{k.key}); // the owner sees it once
            EXPECT_TRUE(grid->isEditorActive());
            EXPECT_EQ(grid->cells(0, 0), QStringLiteral("1"));
        }
        // Shift+8 types the "*" of a quantity prefix.
        pressAndRelease(Qt::Key_Shift, Qt::ShiftModifier, {}, to);
        pressAndRelease(Qt::Key_Asterisk, Qt::ShiftModifier, QStringLiteral("*"), to);
        pressAndRelease(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), to);
        EXPECT_EQ(grid->cells(0, 0), QStringLiteral("1*7"));
    }
}
