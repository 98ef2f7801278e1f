#pragma once
// The stock rules of a sale line in the PEDIDO model: the switch block, the per-product block and the
// warning. Pure: the caller gives the figures (read through PriceRule), the rules say what to show and
// whether the line may go on.
#include "platform/text/Money.h"
#include "sale/SaleMessage.h"
#include "sale/SaleSettings.h"
#include <vector>

namespace sale
{

struct StockInput {
    double quantidade = 0;
    text::Money estoque;        // EST1 now (Buscar_EstMedio)
    text::Money estoqueListado; // vEstoqueItem: the figure the product list showed; 0 = not listed
    QString venderNegativo;     // Bloque_pelo_Produto
    bool kit = false;           // Verificar_se_temComp gave other than "N"
};

enum class StockOrder {
    QuantityStep, // quantity typed in the grid or panel: warning, product block, switch block
    BarcodeLine,  // a barcode or label line of the item grid: switch block, then the warning
};

struct StockVerdict {
    bool ignorada = false; // kit, "Devolução" or "Orçamento": no rule ran
    bool aviso = false;    // the warning was due
    bool bloqueioProduto = false;
    bool bloqueioChave = false;
    bool recusada = false;              // the line may not go on
    std::vector<SaleMessage> mensagens; // in the order they are shown
};

StockVerdict verificarEstoque(const StockInput &in, StockOrder order, const SaleSettings &settings);

} // namespace sale
