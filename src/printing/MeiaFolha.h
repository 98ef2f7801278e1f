#pragma once
// The half-page receipt and the promissory notes (one per instalment) on the matrix printer, composed
// into a report from the recorded document. Sending the report is the caller's.
#include "printing/DocumentoCupom.h"

namespace print
{
class MatrixReport;
}

namespace printing
{

// The header block of the half page (lines 1 to 14, or 16 for a return); returns its last line.
int Cabecalho(const DocumentoCupom &doc, print::MatrixReport &r);
// The half-page receipt; returns its last line.
int comporRelCupom(const DocumentoCupom &doc, print::MatrixReport &r);
// One promissory note per instalment, the first on line 3, each 26 lines after the previous one;
// returns the line of the final feed mark.
int comporCupomPARCELAS(const DocumentoCupom &doc, print::MatrixReport &r);

} // namespace printing
