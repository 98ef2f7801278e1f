#pragma once
// Running totals of the item grid: the sum of the line totals, the cash-price total with the amount the cash
// prices take off, the term total with the financing index, and the texts of the labels that show them.
#include "platform/text/Money.h"
#include "sale/ItemGridCells.h"
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sale
{

// A cell read as an amount: thousands points dropped, decimal comma; empty or not a number gives nullopt.
std::optional<double> numeroCelula(const QString &texto);

// The grid's cells as the totals read them, kept from one total to the next: a row is read again only when a
// cell the totals use changed, so an Enter on one line does not read every line again. The results are those
// of reading every cell each time.
class LeituraTotais
{
public:
    struct Linha {
        // The cells as last read.
        QString qtde, unit, digitado, total;
        bool lida = false;
        std::optional<double> q, p;           // quantity and unit price as typed
        text::Money linha;                    // q x p, to cents
        text::Money digitada;                 // q x the typed price (or p)
        text::Money lista;                    // q x p
        std::optional<text::Money> totalLido; // column 5 (nullopt: unreadable)
        bool totalPronto = false;
        // The cash-price amount of the line for the permitted discount it was last worked out with.
        std::optional<std::pair<double, text::Money>> vista;
    };

    // Row `r` of `grid`, read again only when its quantity, price or typed price changed.
    Linha &valores(const ItemGridCells &grid, int r);
    // Row `r`'s total cell (column 5), read again only when it changed.
    const Linha &total(const ItemGridCells &grid, int r);

private:
    Linha &linha(int r);
    std::vector<Linha> linhas_;
};

// Sum of the line totals (column 5); empty cells count 0. With `leitura`, rows unchanged since its last use
// are not parsed again.
text::Money BuscaValorTotal(const ItemGridCells &grid, LeituraTotais *leitura = nullptr);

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
                                  std::optional<double> fator, LeituraTotais *leitura = nullptr);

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

// A finished line of the item grid in the columns' formats, whichever path wrote it (typed, scanned, label,
// reopened, ticket): quantity "####0.000", unit price and total "####0.00". A value with more decimals than its format
// keeps its text, so no digit of what was charged is lost.
void formatarLinhaGrade(ItemGridCells &grid, int row);

// Number of lines with a product code.
int contarItens(const ItemGridCells &grid);

} // namespace sale
