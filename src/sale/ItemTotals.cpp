#include "sale/ItemTotals.h"
#include "platform/text/Format.h"
#include <QStringList>

namespace sale
{

std::optional<double> numeroCelula(const QString &texto)
{
    return text::parseDouble(texto.trimmed());
}

LeituraTotais::Linha &LeituraTotais::linha(int r)
{
    if (r >= int(linhas_.size()))
        linhas_.resize(std::size_t(r) + 1);
    return linhas_[std::size_t(r)];
}

LeituraTotais::Linha &LeituraTotais::valores(const ItemGridCells &grid, int r)
{
    Linha &l = linha(r);
    QString qtde = grid.cells(col::Qtde, r), unit = grid.cells(col::Unit, r), digitado = grid.cells(col::Digitado, r);
    if (l.lida && qtde == l.qtde && unit == l.unit && digitado == l.digitado)
        return l;
    l.lida = false;
    l.vista.reset();
    l.q = lerDigitado(qtde);
    l.p = lerDigitado(unit);
    if (l.q && l.p) {
        const double q = *l.q, p = *l.p;
        l.linha = text::Money::fromDouble(q * p).rounded(2);
        const auto d = lerDigitado(digitado);
        l.digitada = text::Money::fromDouble(q * (d ? *d : p));
        l.lista = text::Money::fromDouble(q * p);
    }
    l.qtde = std::move(qtde);
    l.unit = std::move(unit);
    l.digitado = std::move(digitado);
    l.lida = true;
    return l;
}

const LeituraTotais::Linha &LeituraTotais::total(const ItemGridCells &grid, int r)
{
    Linha &l = linha(r);
    QString total = grid.cells(col::Total, r);
    if (l.totalPronto && total == l.total)
        return l;
    l.totalLido = text::parseAmount(total, text::EmptyText::IsZero);
    l.total = std::move(total);
    l.totalPronto = true;
    return l;
}

text::Money BuscaValorTotal(const ItemGridCells &grid, LeituraTotais *leitura)
{
    LeituraTotais local;
    LeituraTotais &lt = leitura ? *leitura : local;
    text::Money soma;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const LeituraTotais::Linha &l = lt.total(grid, r);
        if (!l.totalLido) // a line total that cannot be read is an error, never 0
            throw text::ConversionError(
                QStringLiteral("Total do item %1 ilegível ou grande demais: '%2'").arg(r + 1).arg(l.total));
        soma += *l.totalLido;
    }
    return soma;
}

TotalAVista BuscaValorTotalAVista(const ItemGridCells &grid,
                                  const std::function<text::Money(const QString &)> &descPermitido,
                                  std::optional<double> fator, LeituraTotais *leitura)
{
    LeituraTotais local;
    LeituraTotais &lt = leitura ? *leitura : local;
    TotalAVista t;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Only the values that come from the cells are kept; the permitted discount is asked every time.
        LeituraTotais::Linha &l = lt.valores(grid, r);
        if (!l.q || !l.p)
            continue;
        const text::Money linha = l.linha;
        // Every line counts at the price typed for it, or else at the price it carries (scanned, labelled,
        // weighed lines have no typed price).
        t.somaDigitada += l.digitada;
        const QString codigo = grid.cells(col::Codigo, r).trimmed();
        if (codigo.isEmpty()) {
            t.total += linha;
            continue;
        }
        const double perc = descPermitido(codigo).toDouble();
        if (!l.vista || l.vista->first != perc)
            l.vista.emplace(perc,
                            text::Money::fromDouble(linha.toDouble() - linha.toDouble() * perc / 100.0).rounded(2));
        const text::Money vista = l.vista->second;
        t.totalLista += l.lista;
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

void formatarLinhaGrade(ItemGridCells &grid, int row)
{
    if (grid.cells(col::Codigo, row).trimmed().isEmpty())
        return;
    const auto q = text::parseAmount(precoComoDigitado(grid.cells(col::Qtde, row)));
    if (q && q->rounded(3, text::Rounding::HalfEven) == *q)
        grid.setCells(col::Qtde, row, fmt3(q->toDouble()));
    const auto p = text::parseAmount(precoComoDigitado(grid.cells(col::Unit, row)));
    if (p && p->rounded(2, text::Rounding::HalfEven) == *p)
        grid.setCells(col::Unit, row, fmt2(*p));
    const auto t = text::parseAmount(precoComoDigitado(grid.cells(col::Total, row)));
    if (t && t->rounded(2, text::Rounding::HalfEven) == *t)
        grid.setCells(col::Total, row, fmt2(*t));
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
