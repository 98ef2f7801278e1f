#pragma once
// The narrow receipts of the matrix and receipt printers, composed into a report from the recorded
// document. Each function sets the report up, opens it and places the texts; sending it is the caller's.
// Each returns the last line it used.
#include "printing/DocumentoCupom.h"

namespace print
{
class MatrixReport;
}

namespace printing
{

// Receipt of 7,5 cm ("3- ...") or 10 cm ("4- ..."), with the credit block of a credit sale.
int comporCupomIMP(const DocumentoCupom &doc, print::MatrixReport &r);
// Cash sale on the authenticating printer; `cabecalho`: the dialog's "Imprimir Cabeçalho".
int comporCupomAutenticado(const DocumentoCupom &doc, print::MatrixReport &r, bool cabecalho);
// Other conditions on the authenticating printer. `valorAPrazo`: the credit part of the sale.
// Returns the last line of the trimmed page.
int comporCupomAutentic(const DocumentoCupom &doc, print::MatrixReport &r, text::Money valorAPrazo);
// Simplified receipt on a 43-line page.
int comporCupomSimplificado(const DocumentoCupom &doc, print::MatrixReport &r);
// Quote with cash and term amounts on a 43-line page.
int comporCupomSimplificadoOrcamento(const DocumentoCupom &doc, print::MatrixReport &r);

} // namespace printing
