#include "printing/FormatoCupom.h"
#include "platform/text/Format.h"
#include "printing/DocumentoCupom.h"
#include <algorithm>

namespace printing
{

QString fmtValor(QStringView mascara, text::Money valor)
{
    return text::formatFloat(mascara, valor);
}

QString alinharNumero(const QString &numero, int largura)
{
    return numero.rightJustified(largura, QLatin1Char(' '), false);
}

QString quantidadeCurta(text::Money quantidade)
{
    return text::formatGeneral(quantidade.toDouble());
}

QString numeroSeteDigitos(int numero)
{
    return QString::number(numero).rightJustified(7, QLatin1Char('0'), false);
}

QString linhaRotulo(const QString &rotulo, const QString &numero, int largura, int larguraValor)
{
    const int excesso = std::max(0, int(numero.size()) - larguraValor);
    const int l = std::max(0, largura - excesso);
    return rotulo.leftJustified(l, QLatin1Char(' '), true) + alinharNumero(numero, larguraValor);
}

QString textoData(const QDate &d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

QString textoHora(const QTime &t)
{
    return t.isValid() ? text::formatTime(t) : QString();
}

TotaisCupom calcularTotais(const DocumentoCupom &doc, RegraCupom regra, text::Money L)
{
    TotaisCupom t;
    t.S = doc.subtotal();
    t.E = doc.deupoConta;
    t.D = doc.desconto;
    const bool desconto = doc.acrecDescont == QLatin1String("D");
    const bool acrescimo = doc.acrecDescont == QLatin1String("A");
    t.rotulo = desconto ? QStringLiteral("DESCONTO...:") : QStringLiteral("ACRESCIMO..:");
    if (regra == RegraCupom::Indice && doc.empresa.usarIndiceFinanceiro == QLatin1String("SIM") && doc.indice &&
        *doc.indice != 0) {
        // The factor goes through its general text form, as the index is typed and shown.
        const double f = text::toDouble(text::formatGeneral(*doc.indice / 100.0 + 1.0));
        t.J = t.S.times(f, text::Rounding::HalfEven) - t.S;
    }
    const text::Money sinal = desconto ? -t.D : acrescimo ? t.D : text::Money();
    switch (regra) {
    case RegraCupom::Entrada:
        t.T = t.S - t.E + sinal;
        break;
    case RegraCupom::Indice:
        t.T = desconto ? t.S - t.E - t.D : t.S - t.E + t.D + t.J;
        break;
    case RegraCupom::PrecoVista: {
        const bool vista = doc.condPgtp == QLatin1String("A VISTA");
        if (desconto || acrescimo) {
            const text::Money N = doc.empresa.usarIndiceFinanceiro == QLatin1String("SIM") && vista ? t.S : t.S - t.E;
            t.T = N + sinal;
        } else {
            t.T = vista ? t.S : t.S - t.E;
        }
        break;
    }
    case RegraCupom::Linha:
        t.T = L + sinal;
        break;
    }
    return t;
}

} // namespace printing
