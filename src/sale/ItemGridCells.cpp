#include "sale/ItemGridCells.h"
#include "platform/ui/StringGrid.h"

namespace sale
{

QString StringGridCells::cells(int col, int row) const
{
    return grid_.cells(col, row);
}

void StringGridCells::setCells(int col, int row, const QString &text)
{
    // A cell being edited shows the editor's text: write through the editor's cell only after closing it.
    if (grid_.isEditorActive() && col == grid_.col() && row == grid_.row())
        grid_.hideEditor();
    grid_.setCells(col, row, text);
}

int StringGridCells::rowCount() const
{
    return grid_.rowCount();
}

void StringGridCells::setRowCount(int rows)
{
    grid_.setRowCount(rows);
}

int StringGridCells::col() const
{
    return grid_.col();
}

int StringGridCells::row() const
{
    return grid_.row();
}

void StringGridCells::moveTo(int col, int row)
{
    grid_.hideEditor();
    grid_.moveTo(col, row);
}

void StringGridCells::deleteRow(int row)
{
    grid_.hideEditor();
    grid_.deleteRow(row);
}

void StringGridCells::commit()
{
    grid_.hideEditor();
}

} // namespace sale
