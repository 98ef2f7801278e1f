#include "app/ItemGridBinding.h"
#include "platform/ui/StringGrid.h"

namespace app
{

ItemGridBinding::ItemGridBinding(ui::StringGrid &grid, sale::ItemRows &rows, QObject *parent)
    : QObject(parent), grid_(grid), rows_(rows)
{
    rows_.ligar(nullptr);
    rows_.limpar();
    rows_.ligar(this);
    linhasMudaram();

    // The window goes before its bindings: the rows stop drawing on a grid that is gone.
    connect(&grid_, &QObject::destroyed, this, [this] {
        if (rows_.view() == this)
            rows_.ligar(nullptr);
    });
    QAbstractItemModel *m = grid_.model();
    // Typed into a cell (the editor writes each keystroke into its cell), or written on the widget.
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        for (int r = a.row(); r <= b.row(); ++r)
            for (int c = a.column(); c <= b.column(); ++c) {
                const QString t = grid_.cells(c, r);
                if (rows_.cells(c, r) != t)
                    rows_.textoDigitado(c, r, t);
            }
    });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (!desenhando_)
            rows_.linhasInseridas(first, last - first + 1);
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (!desenhando_)
            rows_.linhasRemovidas(first, last - first + 1);
    });
    connect(&grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col >= 0)
            rows_.cursorMovido(col, row);
    });
}

ItemGridBinding::~ItemGridBinding()
{
    if (rows_.view() == this)
        rows_.ligar(nullptr);
}

void ItemGridBinding::fecharEditor()
{
    grid_.hideEditor();
}

void ItemGridBinding::celulaMudou(int col, int row)
{
    const QString t = rows_.cells(col, row);
    if (grid_.cells(col, row) != t)
        grid_.setCells(col, row, t);
}

void ItemGridBinding::desenharLinha(int row)
{
    for (int c = 0; c < sale::col::Count; ++c)
        celulaMudou(c, row);
}

void ItemGridBinding::seguirCursor()
{
    rows_.cursorMovido(grid_.col(), grid_.row());
}

void ItemGridBinding::linhasMudaram()
{
    desenhando_ = true;
    grid_.setRowCount(rows_.rowCount());
    desenhando_ = false;
    for (int r = 0; r < rows_.rowCount(); ++r)
        desenharLinha(r);
    seguirCursor();
}

void ItemGridBinding::linhaRemovida(int row)
{
    desenhando_ = true;
    grid_.deleteRow(row);
    desenhando_ = false;
    seguirCursor();
}

bool ItemGridBinding::moverPara(int col, int row)
{
    const bool ok = grid_.moveTo(col, row);
    seguirCursor();
    return ok;
}

} // namespace app
