#include "platform/ui/StringGrid.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ui
{

namespace
{
// The key a cell editor had and did not use, on its way up to the window (one UI thread, one key at a time).
const QEvent *g_leftByEditor = nullptr;
// A key typed on a grid is being handed to its cell editor.
bool g_inEditor = false;
} // namespace

// The cell editor: a key it leaves unused goes on to the grid marked as already offered to it, so the grid
// passes it up to the window instead of handing it down again.
class StringGridEditor : public QLineEdit
{
public:
    StringGridEditor(StringGrid *grid, QWidget *parent) : QLineEdit(parent), grid_(grid) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QLineEdit::keyPressEvent(event);
        if (!event->isAccepted() && grid_)
            g_leftByEditor = event;
    }

private:
    QPointer<StringGrid> grid_;
};

// Draws fixed cells as titles and gives the grid the first look at every key typed into an editor.
class StringGridDelegate : public QStyledItemDelegate
{
public:
    explicit StringGridDelegate(StringGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *edit = new StringGridEditor(grid_, parent);
        edit->setFrame(false);
        // The cell follows the editor at once, so the owner reads what is typed while it is typed.
        QPersistentModelIndex cell(index);
        QObject::connect(edit, &QLineEdit::textEdited, grid_, [grid = grid_, cell](const QString &text) {
            if (cell.isValid())
                grid->model()->setData(cell, text);
        });
        grid_->editorCreated(edit);
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // Rewriting the same text would move the cursor and drop the selection mid-typing.
        if (edit && edit->text() != text)
            edit->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            if (index.data(Qt::EditRole).toString() != edit->text())
                model->setData(index, edit->text());
        }
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!grid_->isFixedCell(index.column(), index.row())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QPalette &pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, pal.button());
        painter->setPen(pal.color(QPalette::Light));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        painter->setPen(pal.color(QPalette::Dark));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->setPen(pal.color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && event != grid_->forwarding_) {
            if (auto *edit = qobject_cast<QLineEdit *>(object))
                if (grid_->handleEditorKey(edit, static_cast<QKeyEvent *>(event)))
                    return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    StringGrid *grid_;
};

namespace
{

QChar charOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Escape:
        return QChar(0x1b);
    case Qt::Key_Backspace:
        return QLatin1Char('\b');
    case Qt::Key_Tab:
        return QLatin1Char('\t');
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return {};
}

bool isRowMove(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    init();
}

StringGrid::StringGrid(int colCount, int rowCount, QWidget *parent) : QTableWidget(rowCount, colCount, parent)
{
    init();
}

void StringGrid::init()
{
    delegate_ = new StringGridDelegate(this);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setEditingEnabled(false);
    if (QTableWidget::rowCount() < 1)
        QTableWidget::setRowCount(1);
    if (columnCount() < 1)
        setColumnCount(1);
    setCurrentCell(0, 0);
}

QString StringGrid::cells(int col, int row) const
{
    if (row < 0 || col < 0)
        return {};
    if (row >= QTableWidget::rowCount() || col >= columnCount()) {
        auto it = pending_.find({row, col});
        return it == pending_.end() ? QString() : it->second;
    }
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    if (row < 0 || col < 0)
        return;
    if (row >= QTableWidget::rowCount() || col >= columnCount()) {
        if (text.isEmpty())
            pending_.erase({row, col});
        else
            pending_[{row, col}] = text;
        return;
    }
    if (QTableWidgetItem *it = item(row, col))
        it->setText(text);
    else if (!text.isEmpty())
        setItem(row, col, new QTableWidgetItem(text));
}

void StringGrid::applyPending()
{
    for (auto it = pending_.begin(); it != pending_.end();) {
        const auto [r, c] = it->first;
        if (r < QTableWidget::rowCount() && c < columnCount()) {
            const QString text = it->second;
            it = pending_.erase(it);
            setCells(c, r, text);
        } else {
            ++it;
        }
    }
}

void StringGrid::setColCount(int count)
{
    setColumnCount(std::max(count, fixedCols_ + 1));
    applyPending();
    keepCurrentOutsideFixed();
}

void StringGrid::setRowCount(int count)
{
    QTableWidget::setRowCount(std::max(count, fixedRows_ + 1));
    applyPending();
    keepCurrentOutsideFixed();
}

void StringGrid::setFixedRows(int count)
{
    fixedRows_ = std::max(0, count);
    if (QTableWidget::rowCount() <= fixedRows_)
        QTableWidget::setRowCount(fixedRows_ + 1);
    keepCurrentOutsideFixed();
    viewport()->update();
}

void StringGrid::setFixedCols(int count)
{
    fixedCols_ = std::max(0, count);
    if (columnCount() <= fixedCols_)
        setColumnCount(fixedCols_ + 1);
    keepCurrentOutsideFixed();
    viewport()->update();
}

void StringGrid::keepCurrentOutsideFixed()
{
    const QModelIndex cur = currentIndex();
    const int r = std::clamp(cur.isValid() ? cur.row() : fixedRows_, fixedRows_, QTableWidget::rowCount() - 1);
    const int c = std::clamp(cur.isValid() ? cur.column() : fixedCols_, fixedCols_, columnCount() - 1);
    if (!cur.isValid() || r != cur.row() || c != cur.column())
        setCurrentCell(r, c);
}

int StringGrid::col() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : fixedCols_;
}

int StringGrid::row() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() : fixedRows_;
}

void StringGrid::setCol(int col)
{
    moveTo(col, row());
}

void StringGrid::setRow(int row)
{
    moveTo(col(), row);
}

bool StringGrid::moveTo(int col, int row)
{
    if (row < fixedRows_ || col < fixedCols_ || row >= QTableWidget::rowCount() || col >= columnCount())
        return false;
    bool can = true;
    emit selectCell(col, row, &can);
    if (!can)
        return false;
    if (col != this->col() || row != this->row())
        setCurrentCell(row, col);
    return true;
}

int StringGrid::colWidths(int col) const
{
    return columnWidth(col);
}

void StringGrid::setColWidths(int col, int width)
{
    setColumnWidth(col, width);
}

int StringGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < QTableWidget::rowCount(); ++r)
        setRowHeight(r, height);
}

void StringGrid::setEditingEnabled(bool on)
{
    editing_ = on;
    setEditTriggers(
        on ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed)
           : QAbstractItemView::NoEditTriggers);
}

void StringGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void StringGrid::showEditor()
{
    if (!isEditorActive())
        edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

void StringGrid::hideEditor()
{
    if (QLineEdit *ed = activeEditor()) {
        commitData(ed);
        closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
}

void StringGrid::editorCreated(QLineEdit *editor)
{
    editor_ = editor;
    editorOpen_ = true;
}

void StringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == editor_) {
        editorOpen_ = false;
        editor_ = nullptr;
    }
    // The keyboard goes back to the grid when it was in the editor. The view does this only for an active
    // window; a station whose X session has no window manager never activates one, and the next keys
    // typed would go to the window itself.
    const bool teclado = editor && (editor->hasFocus() || window()->focusWidget() == editor);
    QTableWidget::closeEditor(editor, hint);
    if (teclado && window()->focusWidget() != this)
        setFocus();
}

bool StringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!editing_ || !index.isValid() || isFixedCell(index.column(), index.row()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void StringGrid::clear()
{
    hideEditor();
    pending_.clear();
    for (int r = fixedRows_; r < QTableWidget::rowCount(); ++r)
        clearRow(r);
}

void StringGrid::clearRow(int row)
{
    for (int c = fixedCols_; c < columnCount(); ++c)
        setCells(c, row, QString());
}

void StringGrid::insertRowAt(int row)
{
    insertRow(std::clamp(row, fixedRows_, QTableWidget::rowCount()));
}

void StringGrid::deleteRow(int row)
{
    if (row < fixedRows_ || row >= QTableWidget::rowCount())
        return;
    if (QTableWidget::rowCount() > fixedRows_ + 1)
        removeRow(row);
    else
        clearRow(row);
    keepCurrentOutsideFixed();
}

bool StringGrid::preview(QKeyEvent *event, QChar *replacement)
{
    bool handled = false;
    emit keyDown(event, &handled);
    if (handled)
        return true;
    const QChar ch = charOf(event);
    *replacement = ch;
    if (ch.isNull())
        return false;
    const bool enter = ch == QLatin1Char('\r');
    if (enter)
        hideEditor(); // the owner reads the committed cell
    QChar typed = ch;
    emit keyPress(&typed);
    if (typed.isNull())
        return true;
    *replacement = typed;
    if (enter) {
        emit returnPressed(col(), row());
        return true;
    }
    return false;
}

void StringGrid::baseKeyPress(QKeyEvent *event)
{
    QEvent *previous = forwarding_;
    forwarding_ = event; // when this key opens an editor, the editor receives it already previewed
    QTableWidget::keyPressEvent(event);
    forwarding_ = previous;
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    if (QLineEdit *ed = activeEditor()) {
        if (event == g_leftByEditor || g_inEditor) {
            // The editor had this key and left it (Shift, F-keys, Insert...): it goes on to the window.
            g_leftByEditor = nullptr;
            event->ignore();
            return;
        }
        // A key typed on the grid itself while a cell is edited belongs to the editor. What the editor
        // leaves has already gone on to the window from there.
        g_inEditor = true;
        QCoreApplication::sendEvent(ed, event);
        g_inEditor = false;
        g_leftByEditor = nullptr;
        event->accept();
        return;
    }
    g_leftByEditor = nullptr;
    QChar typed;
    if (preview(event, &typed)) {
        event->accept();
        return;
    }
    if (!typed.isNull() && typed != charOf(event)) {
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(typed));
        baseKeyPress(&changed);
        return;
    }
    baseKeyPress(event);
}

bool StringGrid::handleEditorKey(QLineEdit *editor, QKeyEvent *event)
{
    QChar typed;
    if (preview(event, &typed))
        return true;
    if (isRowMove(event->key())) {
        hideEditor();
        QTableWidget::keyPressEvent(event);
        return true;
    }
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !tabKeyNavigation()) {
        // Tab leaves the grid for the next control, as it does when no cell is edited.
        hideEditor();
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (!typed.isNull() && typed != charOf(event)) {
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(typed));
        QEvent *previous = forwarding_;
        forwarding_ = &changed;
        QCoreApplication::sendEvent(editor, &changed);
        forwarding_ = previous;
        return true;
    }
    return false;
}

void StringGrid::keyReleaseEvent(QKeyEvent *event)
{
    emit keyUp(event);
    QTableWidget::keyReleaseEvent(event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid())
        return cur;
    const int r = std::max(next.row(), fixedRows_);
    const int c = std::max(next.column(), fixedCols_);
    if (cur.isValid() && r == cur.row() && c == cur.column())
        return cur;
    bool can = true;
    emit selectCell(c, r, &can);
    return can ? model()->index(r, c) : cur;
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid()) {
        if (isFixedCell(at.column(), at.row()))
            return;
        if (at != currentIndex()) {
            bool can = true;
            emit selectCell(at.column(), at.row(), &can);
            if (!can)
                return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

} // namespace ui
