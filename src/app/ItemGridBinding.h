#pragma once
// StringGridItem drawn from the session's item rows: a row that changes is drawn again, and what the
// cashier does on the widget (typing into a cell, moving the current cell) goes into the rows at once.
#include "sale/ItemRows.h"
#include <QObject>

namespace ui
{
class StringGrid;
}

namespace app
{

class ItemGridBinding : public QObject, public sale::ItemRowsView
{
    Q_OBJECT
public:
    // The rows start as the grid of a new sale, shown by `grid`.
    ItemGridBinding(ui::StringGrid &grid, sale::ItemRows &rows, QObject *parent);
    ~ItemGridBinding() override;

    void fecharEditor() override;
    void celulaMudou(int col, int row) override;
    void linhasMudaram() override;
    void linhaRemovida(int row) override;
    bool moverPara(int col, int row) override;

private:
    void desenharLinha(int row);
    void seguirCursor();

    ui::StringGrid &grid_;
    sale::ItemRows &rows_;
    bool desenhando_ = false; // rows added or removed on the widget by the rows themselves
};

} // namespace app
