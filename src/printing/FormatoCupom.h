#pragma once
// Number texts and amounts due of the receipts. Numbers are never cut: a value wider than its field
// keeps every character (it runs to the left of the field); only descriptive texts are cut.
#include "platform/print/MatrixReport.h"
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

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
// A number of an item line: right-aligned in a field of `largura` characters that starts at `coluna`, or,
// with `largura` 0, starting at `coluna`.
struct NumeroLinha {
    int coluna = 1;
    int largura = 0;
    QString texto;
};
// An item line of a narrow receipt in one font: the code, the description from `colDescricao` (at most
// `maxDescricao` characters) and the numbers, left to right. Every number is printed whole and apart from
// its neighbours: where two would touch, the left one moves left until a blank separates them, and the
// description ends a blank before the first number (and starts a blank after the code).
void imprimirLinhaItem(print::MatrixReport &r, int linha, print::FonteSet fonte, const QString &codigo,
                       int colDescricao, const QString &descricao, int maxDescricao,
                       const std::vector<NumeroLinha> &numeros);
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
