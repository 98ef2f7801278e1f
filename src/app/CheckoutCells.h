#pragma once
// The drawing of the checkout grid SG_PDV (SG_PDVDrawCell): each cell filled with the grid's brush (the
// current row keeps its highlight), its text on one line from the top, left-aligned in the item, code and
// description columns and right-aligned in the quantity, price and total columns; navy text in a narrow
// font on a light blue-grey grid.
#include <QStyledItemDelegate>

namespace ui
{
class StringGrid;
}

namespace app
{

class SG_PDVDrawCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The alignment of a column's text.
    static Qt::Alignment alinhamento(int col);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The checkout grid's look and its drawing.
void desenharSG_PDV(ui::StringGrid &grid);

} // namespace app
