#pragma once
// The full-page ZUK document: 135 columns at 17 cpi, company and number lines, customer and seller block,
// one line per item (two column sets), a second header for long documents, payment lines and totals,
// remarks and signature, instalments, and the delivery receipt with its stub.
#include "printing/Printouts.h"

namespace db
{
class Database;
}
namespace print
{
class MatrixReport;
}

namespace printing
{

// Composes document `doc.numero` into `report` (page set-up included, report opened, not closed) and leaves
// S, D, E, the label, L, vLinha and vItensImpressos in the print unit. false when the document has no MOV
// row (nothing composed). Database errors reach the caller.
bool comporZUK1(print::MatrixReport &report, db::Database &db, const DocumentoImpressao &doc);

// The number text of the number line: "ZUK" + 31 blanks + "N: " + seven digits.
QString numeroZuk(int numero);

} // namespace printing
