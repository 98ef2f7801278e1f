#include "app/GridLines.h"
#include "app/CheckoutBinding.h"
#include "app/TFormPrincipal.h"
#include "sale/SaleSession.h"

namespace app
{

std::vector<sale::SaleLine> linhasDaVenda(const TFormPrincipal &F, const QString &modelo)
{
    if (modelo == QLatin1String("PDV"))
        return F.caixa->linhas(); // the session's lines
    return sale::session().gradeItens.linhas();
}

} // namespace app
