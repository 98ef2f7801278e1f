#pragma once
// The item lines of the sale on screen, read from the grid of the model in use: StringGridItem ("PEDIDO"),
// or SG_PDV ("PDV") through the checkout's own reader.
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
// The lines of the grid of `modelo` ("PDV": the checkout grid; anything else: the item grid).
std::vector<sale::SaleLine> linhasDaVenda(const TFormPrincipal &F, const QString &modelo);

} // namespace app
