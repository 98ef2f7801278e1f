#include "app/CheckoutCells.h"

#include "platform/ui/StringGrid.h"
#include "sale/Checkout.h"

#include <QPainter>

namespace app
{

Qt::Alignment SG_PDVDrawCell::alinhamento(int col)
{
    return (col <= sale::pdv::Descricao ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
}

void SG_PDVDrawCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selecionada = option.state.testFlag(QStyle::State_Selected);
    const QPalette &pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selecionada ? pal.highlight() : pal.base());
    painter->setFont(option.font);
    painter->setPen(selecionada ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    const QRect r = option.rect.adjusted(2, 1, -2, 0);
    painter->setClipRect(option.rect);
    painter->drawText(r, int(alinhamento(index.column())) | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

void desenharSG_PDV(ui::StringGrid &grid)
{
    QFont f = grid.font();
    f.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                   QStringLiteral("DejaVu Sans Condensed")});
    f.setStretch(QFont::SemiCondensed);
    grid.setFont(f);
    QPalette pal = grid.palette();
    pal.setColor(QPalette::Base, QColor(0xdd, 0xe4, 0xee)); // light blue-grey
    pal.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80)); // navy
    grid.setPalette(pal);
    grid.setItemDelegate(new SG_PDVDrawCell(&grid));
}

} // namespace app
