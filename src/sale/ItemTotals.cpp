#include "sale/ItemTotals.h"
#include "platform/text/Format.h"
#include <QStringList>

namespace sale
{

std::optional<double> numeroCelula(const QString &texto)
{
    return text::parseDouble(texto.trimmed());
}

text::Money BuscaValorTotal(const ItemGridCells &grid)
{
    text::Money soma;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QString total = grid.cells(col::Total, r);
        const auto v = text::parseAmount(total, text::EmptyText::IsZero);
        if (!v) // a line total that cannot be read is an error, never 0
            throw text::ConversionError(
                QStringLiteral("Total do item %1 ilegível ou grande demais: '%2'").arg(r + 1).arg(total));
        soma += *v;
    }
    return soma;
}

TotalAVista BuscaValorTotalAVista(const ItemGridCells &grid,
                                  const std::function<text::Money(const QString &)> &descPermitido,
                                  std::optional<double> fator)
{
    TotalAVista t;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const auto q = lerDigitado(grid.cells(col::Qtde, r));
        const auto p = lerDigitado(grid.cells(col::Unit, r));
        if (!q || !p)
            continue;
        const text::Money linha = text::Money::fromDouble(*q * *p).rounded(2);
        // Every line counts at the price typed for it, or else at the price it carries (scanned, labelled,
        // weighed lines have no typed price).
        const auto d = lerDigitado(grid.cells(col::Digitado, r));
        t.somaDigitada += text::Money::fromDouble(*q * (d ? *d : *p));
        const QString codigo = grid.cells(col::Codigo, r).trimmed();
        if (codigo.isEmpty()) {
            t.total += linha;
            continue;
        }
        const double perc = descPermitido(codigo).toDouble();
        const text::Money vista =
            text::Money::fromDouble(linha.toDouble() - linha.toDouble() * perc / 100.0).rounded(2);
        t.totalLista += text::Money::fromDouble(*q * *p);
        t.desconto += linha - vista;
        t.total += vista;
    }
    if (fator)
        t.totalPrazo = text::Money::fromDouble(*fator * t.somaDigitada.toDouble()).rounded(2);
    return t;
}

QString fmt2(double v)
{
    return text::formatFloat(u"####0.00", v);
}

QString fmt2(text::Money v)
{
    return text::formatFloat(u"####0.00", v);
}

QString fmt3(double v)
{
    return text::formatFloat(u"####0.000", v);
}

QString precoComoDigitado(const QString &texto)
{
    QString s = texto.trimmed();
    if (!s.contains(QLatin1Char(',')))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    if (s.startsWith(QLatin1Char(',')))
        s.prepend(QLatin1Char('0'));
    return s;
}

std::optional<double> lerDigitado(const QString &texto)
{
    const auto v = text::parseAmount(precoComoDigitado(texto));
    if (!v)
        return std::nullopt;
    return v->toDouble();
}

double lerDigitadoOuErro(const QString &texto)
{
    if (const auto v = lerDigitado(texto))
        return *v;
    throw text::ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
}

bool semPeso(const QString &peso)
{
    static const QStringList nada = {QString(), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0.00"),
                                     QStringLiteral("0,000")};
    return nada.contains(peso.trimmed());
}

int contarItens(const ItemGridCells &grid)
{
    int n = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        if (!grid.cells(col::Codigo, r).trimmed().isEmpty())
            ++n;
    return n;
}

} // namespace sale
