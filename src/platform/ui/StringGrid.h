#pragma once
#include <QPointer>
#include <QTableWidget>
#include <map>
#include <utility>

class QLineEdit;

namespace ui
{

class StringGridDelegate;

// A grid of text cells addressed column first, with fixed (title) rows and columns, a current cell
// and in-place editing by typing. Every key reaches the owner first: keyDown (may consume it), then
// keyPress with the typed character (may consume or replace it), whether or not a cell is being edited.
// A cell's text is current while it is edited; Enter closes the editor, then keyPress sees '\r', then
// returnPressed tells the owner to move on.
class StringGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    StringGrid(int colCount, int rowCount, QWidget *parent = nullptr);

    using QTableWidget::edit;
    using QTableWidget::row;

    QString cells(int col, int row) const;
    // A cell outside the grid keeps its text until the grid grows over it.
    void setCells(int col, int row, const QString &text);

    int colCount() const { return columnCount(); }
    void setColCount(int count);
    // Keeps the content of the rows that stay; never fewer rows than the fixed ones plus one.
    void setRowCount(int count);

    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    int col() const;
    int row() const;
    void setCol(int col);
    void setRow(int row);
    // Makes (col, row) current after asking selectCell; false when refused, fixed or outside.
    bool moveTo(int col, int row);

    int colWidths(int col) const;
    void setColWidths(int col, int width);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);

    bool editingEnabled() const { return editing_; }
    // Whether typing may edit cells; the owner may switch it per cell from selectCell.
    void setEditingEnabled(bool on);
    // The whole current row is highlighted.
    void setRowSelect(bool on);

    bool isEditorActive() const { return editorOpen_ && editor_; }
    QLineEdit *activeEditor() const { return isEditorActive() ? editor_.data() : nullptr; }
    void showEditor();
    // Commits the edited text and closes the editor.
    void hideEditor();

    // Empties every cell outside the fixed rows and columns; the row count stays.
    void clear();
    void clearRow(int row);
    void insertRowAt(int row);
    // Removes the row, moving the rows below it up; the last row below the fixed ones is only emptied.
    void deleteRow(int row);

signals:
    void keyDown(QKeyEvent *event, bool *handled);
    void keyPress(QChar *key);
    void keyUp(QKeyEvent *event);
    void selectCell(int col, int row, bool *canSelect);
    void returnPressed(int col, int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class StringGridDelegate;
    void init();
    // Owner's view of a key; true when it was consumed. `replacement` receives the character to type.
    bool preview(QKeyEvent *event, QChar *replacement);
    bool handleEditorKey(QLineEdit *editor, QKeyEvent *event);
    void baseKeyPress(QKeyEvent *event);
    void editorCreated(QLineEdit *editor);
    void applyPending();
    void keepCurrentOutsideFixed();

    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool editing_ = false;
    bool editorOpen_ = false;
    QPointer<QLineEdit> editor_;
    QEvent *forwarding_ = nullptr;                   // key already previewed, on its way to the editor
    std::map<std::pair<int, int>, QString> pending_; // (row, col) written outside the grid
    StringGridDelegate *delegate_ = nullptr;
};

} // namespace ui
