#include "sale/LimiteLinha.h"
#include "platform/text/Format.h"
#include <cmath>

namespace sale
{

QString quantidadeForaDoLimite(double quantidade, std::optional<double> precoUnitario)
{
    if (!std::isfinite(quantidade) || quantidade > kQuantidadeMaxima)
        return QStringLiteral("Quantidade %1 maior que a permitida em um item (%2). Confira a quantidade digitada, "
                              "VERIFIQUE!")
            .arg(text::formatFloat(u"#,##0.###", quantidade), text::formatFloat(u"#,##0.000", kQuantidadeMaxima));
    if (precoUnitario && quantidade > 0 && std::fabs(*precoUnitario) * quantidade > kTotalLinhaMaximo.toDouble())
        return QStringLiteral("O total do item (%1 x %2) passa do valor permitido em um item (%3). Confira a "
                              "quantidade e o preço, VERIFIQUE!")
            .arg(text::formatFloat(u"#,##0.###", quantidade), text::formatFloat(u"#,##0.00", *precoUnitario),
                 text::formatFloat(u"#,##0.00", kTotalLinhaMaximo));
    return {};
}

} // namespace sale
