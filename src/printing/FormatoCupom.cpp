#include "printing/FormatoCupom.h"
#include "platform/text/Format.h"
#include "printing/DocumentoCupom.h"
#include "printing/PrintUnit.h"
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

void imprimirLinhaItem(print::MatrixReport &r, int linha, print::FonteSet fonte, const QString &codigo,
                       int colDescricao, const QString &descricao, int maxDescricao,
                       const std::vector<NumeroLinha> &numeros)
{
    const int cw = r.charWidth(fonte);
    const int cell = r.cellWidth();
    auto largura = [cw](const QString &t) { return int(t.size()) * cw; };
    // [x0, x1) of each number where its column puts it, then moved left where it would touch the next one.
    std::vector<std::pair<int, int>> x;
    for (const NumeroLinha &n : numeros) {
        const int inicio = (n.coluna - 1) * cell;
        const int x0 = n.largura > 0 ? inicio + n.largura * cw - largura(n.texto) : inicio;
        x.push_back({x0, x0 + largura(n.texto)});
    }
    for (int i = int(x.size()) - 2; i >= 0; --i) {
        const int limite = x[i + 1].first - cw;
        if (x[i].second > limite) {
            const int recuo = x[i].second - limite;
            x[i].first -= recuo;
            x[i].second -= recuo;
        }
    }
    r.ImpX(linha, 0, codigo, fonte);
    const int inicioDescricao = std::max((colDescricao - 1) * cell, codigo.isEmpty() ? 0 : largura(codigo) + cw);
    const int fimDescricao = x.empty() ? inicioDescricao + maxDescricao * cw : x.front().first - cw;
    const int cabem = std::clamp((fimDescricao - inicioDescricao) / cw, 0, maxDescricao);
    r.ImpX(linha, inicioDescricao, descricao.left(cabem), fonte);
    for (size_t i = 0; i < numeros.size(); ++i)
        r.ImpX(linha, std::max(0, x[i].first), numeros[i].texto.trimmed(), fonte);
}

TotaisCupom calcularTotais(const DocumentoCupom &doc, RegraCupom regra, text::Money L)
{
    TotaisCupom t;
    t.S = doc.subtotal();
    t.E = doc.deupoConta;
    t.D = doc.desconto;
    const TipoAcrescimo k = tipoAcrescimo(doc.acrecDescont);
    const bool desconto = k == TipoAcrescimo::Desconto;
    const bool acrescimo = k == TipoAcrescimo::Acrescimo;
    t.rotulo = rotuloDesconto(doc.acrecDescont);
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
