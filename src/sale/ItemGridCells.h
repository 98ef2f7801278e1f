#pragma once
// The item grid as the item-entry rules see it: text cells addressed column first, a current cell, rows
// added at the end and removed anywhere. The window's StringGrid implements it (StringGridCells); the rules
// never touch a widget.
#include <QString>

namespace ui
{
class StringGrid;
}

namespace sale
{

// Columns of the item grid.
namespace col
{
constexpr int Codigo = 0;
constexpr int Descricao = 1;
constexpr int Qtde = 2;
constexpr int Unit = 3;
constexpr int Desconto = 4;
constexpr int Total = 5;
constexpr int Marca = 6; // "LB"
constexpr int Serie = 7;
constexpr int Digitado = 8; // the unit price as typed, for the term total
constexpr int Count = 9;
} // namespace col

class ItemGridCells
{
public:
    virtual ~ItemGridCells() = default;
    virtual QString cells(int col, int row) const = 0;
    virtual void setCells(int col, int row, const QString &text) = 0;
    virtual int rowCount() const = 0;
    virtual void setRowCount(int rows) = 0;
    virtual int col() const = 0;
    virtual int row() const = 0;
    virtual void moveTo(int col, int row) = 0;
    // Removes the row, moving the later rows up; the only row is emptied instead.
    virtual void deleteRow(int row) = 0;
    // Closes a cell editor so that its text is in the cell.
    virtual void commit() {}

    int lastRow() const { return rowCount() - 1; }
    void clearRow(int row)
    {
        for (int c = 0; c < col::Count; ++c)
            setCells(c, row, QString());
    }
};

class StringGridCells : public ItemGridCells
{
public:
    explicit StringGridCells(ui::StringGrid &grid) : grid_(grid) {}
    QString cells(int col, int row) const override;
    void setCells(int col, int row, const QString &text) override;
    int rowCount() const override;
    void setRowCount(int rows) override;
    int col() const override;
    int row() const override;
    void moveTo(int col, int row) override;
    void deleteRow(int row) override;
    void commit() override;

private:
    ui::StringGrid &grid_;
};

} // namespace sale
