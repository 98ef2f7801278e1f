#pragma once
// The item lines of the sale on screen: for the "PDV" model the checkout's lines (SG_PDV only shows them),
// for the "PEDIDO" model those read from the item grid's rows (StringGridItem only shows them).
#include "sale/SaleDocument.h"
#include <QString>
#include <vector>

namespace app
{

class TFormPrincipal;

// The lines of the sale of `modelo` ("PDV": the checkout's; anything else: the item grid's).
std::vector<sale::SaleLine> linhasDaVenda(const TFormPrincipal &F, const QString &modelo);

} // namespace app
