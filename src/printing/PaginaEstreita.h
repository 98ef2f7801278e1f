#pragma once
// The page set-up every report of the counter starts from (print dialog, cash dialog, cashier menu), and
// the narrow page of the receipt printers: one continuous strip through the print queue.
#include <QString>
#include <functional>

namespace print
{
class MatrixReport;
}

namespace printing
{

// The design settings of the counter's reports: Epson family on "LPT1" straight to the port, 150 columns,
// page length 1, 6 lines per inch, 10 cpi, one copy, accented letters transliterated, no preview.
void configuracaoPadrao(print::MatrixReport &r);

// The narrow page on top of the design settings: through the print queue, continuous (page length 1, so
// the roll feeds one line at the end), 12 cpi, 6 lines per inch. The column count stays as it is.
void paginaEstreita(print::MatrixReport &r);

// Printer family from the company's EMPRESA.TipodeImpressora: "GRAFICO", "EPSON", "RIMA" (and "HP" where
// the layout accepts it); any other value keeps the family the report has.
void modeloDaEmpresa(print::MatrixReport &r, const QString &tipoDeImpressora, bool aceitaHP = false);

// Trimmed close: the page is as long as its last used line while `fechar` sends it, so the printer feeds
// no further than the text; then the page length is 1 again.
void fecharAparado(print::MatrixReport &r, int ultimaLinha, const std::function<void(print::MatrixReport &)> &fechar);

} // namespace printing
