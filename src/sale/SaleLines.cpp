#include "sale/SaleLines.h"
#include "platform/text/Format.h"

namespace sale
{

void SaleLines::add(SaleLine linha)
{
    linhas_.push_back(std::move(linha));
}

bool SaleLines::replace(int i, SaleLine linha)
{
    if (i < 0 || i >= size())
        return false;
    linhas_[std::size_t(i)] = std::move(linha);
    return true;
}

bool SaleLines::remove(int i)
{
    if (i < 0 || i >= size())
        return false;
    linhas_.erase(linhas_.begin() + i);
    return true;
}

bool SaleLines::mark(int i, const QString &marca)
{
    if (i < 0 || i >= size())
        return false;
    linhas_[std::size_t(i)].prodLb = marca;
    return true;
}

bool SaleLines::temLinhas() const
{
    const auto texto = [](const QString &t) {
        const QString v = t.trimmed();
        return !v.isEmpty() && v != QLatin1String("0");
    };
    for (const SaleLine &l : linhas_)
        if (texto(l.codigo) || texto(l.descricao))
            return true;
    return false;
}

int SaleLines::itens() const
{
    int n = 0;
    for (const SaleLine &l : linhas_)
        if (l.recordable())
            ++n;
    return n;
}

text::Money SaleLines::total() const
{
    text::Money t;
    for (const SaleLine &l : linhas_)
        if (l.recordable())
            t += l.valorTotal;
    return t;
}

int SaleLines::numerar()
{
    int n = 0;
    for (SaleLine &l : linhas_)
        if (l.recordable())
            l.item = ++n;
    return n;
}

std::vector<SaleLine> SaleLines::recordable() const
{
    std::vector<SaleLine> out;
    for (const SaleLine &l : linhas_)
        if (l.recordable())
            out.push_back(l);
    return out;
}

double quantidadeMostrada(double quantidade)
{
    return text::parseDouble(text::formatFloat(u"####0.000", quantidade), text::EmptyText::IsZero).value_or(0.0);
}

text::Money valorMostrado(text::Money valor)
{
    return text::parseAmount(text::formatFloat(u"####0.00", valor), text::EmptyText::IsZero).value_or(text::Money());
}

} // namespace sale
