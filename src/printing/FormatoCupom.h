#pragma once
// Number texts and amounts due of the receipts. Numbers are never cut: a value wider than its field
// keeps every character (it runs to the left of the field); only descriptive texts are cut.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <QTime>

namespace printing
{

struct DocumentoCupom;

// The value with the mask ("#,##0.00", ...), pt-BR.
QString fmtValor(QStringView mascara, text::Money valor);
// Right-aligned in `largura` with blanks; a longer text stays whole.
QString alinharNumero(const QString &numero, int largura);
// Quantity in its shortest decimal form: "1", "2,5", "0,35".
QString quantidadeCurta(text::Money quantidade);
// A document number in seven digits with leading zeros (never cut).
QString numeroSeteDigitos(int numero);
// A label padded or cut to `largura` followed by the number right-aligned in `larguraValor`; a wider number
// takes its room from the end of the label, so the line keeps its width and the number stays whole.
QString linhaRotulo(const QString &rotulo, const QString &numero, int largura = 31, int larguraValor = 12);
QString textoData(const QDate &d);
QString textoHora(const QTime &t);

// The amount due of a receipt, by the variant of the totals rule the receipt uses.
enum class RegraCupom {
    Entrada,    // S - E -/+ D
    Indice,     // S - E + D + J (K "A" or empty), S - E - D (K "D")
    PrecoVista, // N -/+ D, N = S for a cash sale with the financing index on, else S - E; K empty: S or S - E
    Linha,      // L -/+ D
};

struct TotaisCupom {
    text::Money S;  // sum of the stored item totals
    text::Money E;  // down payment
    text::Money D;  // discount or surcharge value
    text::Money J;  // financing index surcharge (index rule only)
    text::Money T;  // amount due
    QString rotulo; // "ACRESCIMO..:" or "DESCONTO...:"
};

// `L` is the sum of the amounts the receipt printed on its item lines (line rule). A kind of discount other
// than "A" or "D" counts as none in every variant, so the amount due is never left at zero.
TotaisCupom calcularTotais(const DocumentoCupom &doc, RegraCupom regra, text::Money L = {});

} // namespace printing
