#pragma once
// The item grid's rows of the sale on screen ("PEDIDO" model), kept by the session as the texts of their
// cells, exactly as each step wrote them ("1" or "1,000", a "!" before a description, the typed price in
// the last column). The StringGridItem widget only shows them: a binding in the window draws the rows that
// change and hands back what the cashier types into a cell, so the two never differ. The typed values of
// the lines are read from these texts in one place, linhas().
#include "sale/ItemGridCells.h"
#include "sale/SaleDocument.h"
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace sale
{

// What shows the rows (the window's grid). Each call comes after the rows changed, except fecharEditor,
// which comes before a write or a move so that a cell being edited keeps what was typed into it.
class ItemRowsView
{
public:
    virtual ~ItemRowsView() = default;
    // Closes a cell editor, its text going into its cell (and so into the rows).
    virtual void fecharEditor() = 0;
    // One cell changed.
    virtual void celulaMudou(int col, int row) = 0;
    // The number of rows changed (rows kept their place; new rows may carry texts written ahead).
    virtual void linhasMudaram() = 0;
    // Row `row` was removed, the later rows moving up.
    virtual void linhaRemovida(int row) = 0;
    // Makes (col, row) current, as the cashier would; false when the grid refuses. The view tells the rows
    // where the current cell is through cursorMovido.
    virtual bool moverPara(int col, int row) = 0;
};

class ItemRows : public ItemGridCells
{
public:
    ItemRows();
    // The rows of another session (a reset): taken only while no grid shows these rows; a grid on screen
    // keeps showing the sale's rows until the screen reset empties them (limpar()).
    ItemRows(const ItemRows &other);
    ItemRows &operator=(const ItemRows &other);

    QString cells(int col, int row) const override;
    // A cell beyond the last row keeps its text until the rows grow over it.
    void setCells(int col, int row, const QString &text) override;
    int rowCount() const override { return int(rows_.size()); }
    // Keeps the rows that stay; never fewer than one.
    void setRowCount(int rows) override;
    int col() const override { return col_; }
    int row() const override { return row_; }
    void moveTo(int col, int row) override;
    void deleteRow(int row) override;
    void commit() override;

    // One empty row: the grid of a new sale (the current cell stays in it).
    void limpar();

    // The lines of the rows that have a code or a description (code, description, quantity, unit price,
    // discount, total, "LB", serial), read from the cell texts.
    std::vector<SaleLine> linhas() const;

    // The grid that shows the rows; nullptr for none. The view is told of every change from then on.
    void ligar(ItemRowsView *view);
    ItemRowsView *view() const { return view_; }

    // From the view: what the cashier did on the grid itself. The rows follow without telling the view back.
    void textoDigitado(int col, int row, const QString &text);
    void cursorMovido(int col, int row);
    void linhasInseridas(int first, int count);
    void linhasRemovidas(int first, int count);

private:
    using Row = std::array<QString, col::Count>;
    void aplicarPendentes();
    void manterCursor();

    std::vector<Row> rows_;
    std::map<std::pair<int, int>, QString> pendentes_; // (row, col) written beyond the last row
    int col_ = 0;
    int row_ = 0;
    ItemRowsView *view_ = nullptr;
};

} // namespace sale
