#pragma once
// The item lines of the sale on screen: for the "PDV" model the session's lines (SG_PDV only shows them),
// for the "PEDIDO" model those read from StringGridItem.
#include "sale/SaleDocument.h"
#include <QString>
#include <vector>

namespace ui
{
class StringGrid;
}

namespace app
{

class TFormPrincipal;

// Lines of the item grid (columns: code, description, quantity, unit, discount, total, "LB", serial).
std::vector<sale::SaleLine> linhasPedido(const ui::StringGrid &grid);
// The lines of the sale of `modelo` ("PDV": the session's; anything else: the item grid's).
std::vector<sale::SaleLine> linhasDaVenda(const TFormPrincipal &F, const QString &modelo);

} // namespace app
