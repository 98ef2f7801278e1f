#pragma once
// The one way a text printout reaches the receipt printer.
#include <QString>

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

} // namespace printing
