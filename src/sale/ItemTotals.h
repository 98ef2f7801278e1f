#pragma once
// Running totals of the item grid: the sum of the line totals, the cash-price total with the amount the cash
// prices take off, the term total with the financing index, and the texts of the labels that show them.
#include "platform/text/Money.h"
#include "sale/ItemGridCells.h"
#include <QString>
#include <functional>
#include <optional>

namespace sale
{

// A cell read as an amount: thousands points dropped, decimal comma; empty or not a number gives nullopt.
std::optional<double> numeroCelula(const QString &texto);

// Sum of the line totals (column 5); empty cells count 0.
text::Money BuscaValorTotal(const ItemGridCells &grid);

struct TotalAVista {
    text::Money total;                     // the cash-price total
    text::Money desconto;                  // what the cash prices take off the list total
    text::Money totalLista;                // quantity x price over the lines with a code
    text::Money somaDigitada;              // quantity x the typed price (column 8), for the term total
    std::optional<text::Money> totalPrazo; // with the financing factor, when asked and found
};

// `descPermitido` gives the permitted discount of a code; `fator` the financing factor (nullopt: none).
TotalAVista BuscaValorTotalAVista(const ItemGridCells &grid,
                                  const std::function<text::Money(const QString &)> &descPermitido,
                                  std::optional<double> fator);

// The label texts of the totals.
struct ItemTotalsText {
    QString nItens;                    // LabelNItens
    QString totalGeral;                // LabelTotalGeral and LabelGeralVlrTotal
    QString totalVista;                // LabelTotalVista
    QString descontoRS;                // Label121, Label125: "R$ " + amount
    QString descontoPct;               // Label123, Label126: percent + "%"
    std::optional<QString> totalPrazo; // LBTotalPrazo
};

// The formats of the grid's cells: money "####0.00", quantities and typed prices "####0.000".
QString fmt2(double v);
QString fmt2(text::Money v);
QString fmt3(double v);

// A typed price or quantity: points are the decimal comma unless the text has a comma of its own (then they
// group thousands), so "9.5" and "1.234,50" both read as meant; a leading comma gets a "0".
QString precoComoDigitado(const QString &texto);
// The one reading of a typed quantity or price, in every step and field: precoComoDigitado, then the amount.
// nullopt for an empty text, a text that is not a number, or a value beyond what an amount holds.
std::optional<double> lerDigitado(const QString &texto);
// The same, throwing text::ConversionError for a text that cannot be read.
double lerDigitadoOuErro(const QString &texto);
// A weight text that means nothing was weighed.
bool semPeso(const QString &peso);

// Number of lines with a product code.
int contarItens(const ItemGridCells &grid);

} // namespace sale
