// Which implementation of the printouts the print dialog uses: the receipts' class derives from
// Printouts and replaces the ones it draws.
#include "printing/Printouts.h"

namespace printing
{

std::unique_ptr<Printouts> criarPrintouts()
{
    return std::make_unique<Printouts>();
}

} // namespace printing
