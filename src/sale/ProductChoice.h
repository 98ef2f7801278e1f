#pragma once
// A product chosen in a product list (the pop-up list of item entry, the search tab) written into the
// sale: the entry row of the item grid or the item panel's fields, and the sale-state variables. The row
// is the one item entry was filling when the list opened; a completed line is never written.
#include "sale/ItemEntry.h"
#include "sale/ItemPanel.h"
#include "sale/ProductRow.h"
#include "sale/SaleMessage.h"
#include <functional>
#include <optional>

namespace sale
{

struct SaleSession;

struct EscolhaResultado {
    bool aceito = false;                // false: nothing was written (`mensagens` say why)
    std::vector<SaleMessage> mensagens; // to show
    QString avisoCompra;                // Edit9: "PRODUTO JÁ PEDIDO" or empty
    Foco foco = Foco::Nenhum;           // where the focus goes
};

class ProductChoice
{
public:
    ProductChoice(ItemEntry &entry, SaleSession &session, std::function<db::Database &()> banco)
        : entry_(entry), s_(session), banco_(std::move(banco))
    {
    }

    // The entry row: the row item entry was filling when the list opened (-1: none).
    void abrir(int linhaEntrada) { linha_ = linhaEntrada; }
    int linha() const { return linha_; }

    // Enter (or a double click) in the pop-up list. `painel`: the item panel's fields in the "CAB" layout,
    // null in the "ITENS" layout.
    EscolhaResultado escolherLista(const ProductRow &p, PainelItens *painel);
    // Enter in the search tab's grid (`selecionar` false) or "Selecionar" (true).
    EscolhaResultado escolherPesquisa(const ProductRow &p, PainelItens *painel, bool selecionar);

    // The row may take a product: the entry row, and not a completed line.
    bool linhaLivre() const;

private:
    std::optional<SaleMessage> recusa(const ProductRow &p) const;
    ItemEntry &entry_;
    SaleSession &s_;
    std::function<db::Database &()> banco_;
    int linha_ = -1;
};

} // namespace sale
