#pragma once
// The order and item lists of the order API, read into the rows of the order grid and the item grid.
// Each JSON object of a reply is one row, whatever the order of its members; nothing else makes a row.
#include "platform/text/Money.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace salesforce
{

// One order of the order list (a row of `StringGrid1`).
struct PedidoLinha {
    QString id;
    QString codigo_usuario;
    QString codigo_cliente;
    QString razao_social;
    QString total_desconto;
    QString DescForpgto;
    QString DescParcela;
    QString total_pedido;
    QString datahora;
    QString importado; // the server's flag as sent
    QString imp;       // column 9: "1" when the order counts as imported (server flag or already in MOV)

    // The text of grid column 0..9; the amounts (4 and 7) as the programs show them ("1.234,50"), a text
    // that is not a number as received.
    QString coluna(int c) const;
};

// One item of an order (a row of `StringGrid2`).
struct ItemLinha {
    QString Pedido;
    QString Codigo;
    QString Descricao;
    QString qtde;          // as received
    QString valor_nominal; // as received
    QString desc_Valor;    // as received
    QString Total_liquido; // as received
    // The amounts read from the texts above (0 when empty or not a number, see erro).
    text::Money quantidade, valorUnit, desconto, totalLiquido;
    text::Money percentual; // discount ÷ (unit value × quantity) × 100, four decimals; 0 without a discount
    QString erro;           // why an amount could not be read; empty when all were read

    // Column 5 is the percentage "###0.00"; the quantity "2,000" and the amounts "1.234,50" as the programs show
    // them, a text that is not a number as received.
    QString coluna(int c) const;
};

inline constexpr int kColunasPedido = 10;
inline constexpr int kColunasItem = 7;
extern const std::array<const char *, kColunasPedido> kCabecalhoPedidos;
extern const std::array<int, kColunasPedido> kLarguraPedidos;
extern const std::array<const char *, kColunasItem> kCabecalhoItens;
extern const std::array<int, kColunasItem> kLarguraItens;

// A reply read: `ok` is false when it was not JSON (an empty reply after a failed request too).
template <typename Linha> struct Leitura {
    bool ok = false;
    QString erro;
    std::vector<Linha> linhas;
};

// The order list: an array of order objects (a single object counts as one order). Column 9 is left
// empty; the caller fills it.
Leitura<PedidoLinha> lerPedidos(const QString &resposta);
// The items of an order, with their amounts and discount percentage.
Leitura<ItemLinha> lerItens(const QString &resposta);

// An amount as the service writes it: digits with an optional decimal point ("10.50", "-2", "3.").
// Empty or blank is 0; anything else (a comma, letters, an exponent) gives nullopt.
std::optional<text::Money> lerDecimal(const QString &texto);

} // namespace salesforce
