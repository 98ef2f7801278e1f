#pragma once
// The one way a text printout reaches the receipt printer.
#include <QString>
#include <functional>

namespace print
{
class MatrixReport;
}

namespace printing
{

struct ResultadoImpressao {
    bool impresso = false;
    QString erro; // for the operator; empty when printed
};

// Sends `texto` (lines joined by line breaks, printer tags decoded, converted to the printer's code page,
// one copy) to the shared receipt printer with the configured model and port. With `desativar` false the
// printer stays active for the next printout. A failure never raises: it is logged (Logs/zuk.log and an
// ERROS row under the current position marker), the printer is deactivated so the next try opens the port
// again, and the caller gets the reason.
ResultadoImpressao Imprimir_PosPrinter(const QString &texto, bool desativar = true);

// Imprimir_PosPrinter, and on a failure a warning with the reason that offers to try again.
// True when the text was printed; false when the operator gave up.
bool imprimirPosPrinterComAviso(const QString &texto, bool desativar = true);

// Sends a matrix report printed on the receipt printer (through `fechar`), then cuts the paper and opens
// the drawer there. When the report's print queue is the receipt printer's own port, the cut and drawer
// bytes travel at the end of the report's job, so they can never overtake its text; otherwise they go to
// the receipt printer after the report was handed over. A failed cut is only logged (the slip printed);
// a failed report throws as `fechar` does.
void fecharComCorte(print::MatrixReport &r, const std::function<void(print::MatrixReport &)> &fechar);

} // namespace printing
