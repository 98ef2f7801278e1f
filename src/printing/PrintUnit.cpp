#include "printing/PrintUnit.h"

namespace printing
{

using text::Money;

TipoAcrescimo tipoAcrescimo(const QString &K)
{
    const QString k = K.trimmed();
    if (k == QLatin1String("A"))
        return TipoAcrescimo::Acrescimo;
    if (k == QLatin1String("D"))
        return TipoAcrescimo::Desconto;
    return TipoAcrescimo::Nenhum;
}

QString rotuloDesconto(const QString &K)
{
    return tipoAcrescimo(K) == TipoAcrescimo::Desconto ? QStringLiteral("DESCONTO...:")
                                                       : QStringLiteral("ACRESCIMO..:");
}

void PrintUnit::fimDespacho()
{
    vItensImpressos = 0;
    totais.S = Money();
}

PrintUnit &unidade()
{
    static PrintUnit u;
    return u;
}

} // namespace printing
