#include "app/GridLines.h"
#include "app/CheckoutBinding.h"
#include "app/TFormPrincipal.h"
#include "platform/text/Format.h"
#include "platform/ui/StringGrid.h"
#include "sale/ItemGridCells.h"

namespace app
{

namespace
{
text::Money valor(const QString &t)
{
    return text::parseAmount(t.trimmed(), text::EmptyText::IsZero).value_or(text::Money());
}
double quantidade(const QString &t)
{
    return text::parseDouble(t.trimmed(), text::EmptyText::IsZero).value_or(0.0);
}
} // namespace

std::vector<sale::SaleLine> linhasPedido(const ui::StringGrid &g)
{
    namespace col = sale::col;
    std::vector<sale::SaleLine> out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        sale::SaleLine l;
        l.codigo = g.cells(col::Codigo, r).trimmed();
        l.descricao = g.cells(col::Descricao, r).trimmed();
        if (l.codigo.isEmpty() && l.descricao.isEmpty())
            continue;
        l.quantidade = quantidade(g.cells(col::Qtde, r));
        l.valorUnitario = valor(g.cells(col::Unit, r));
        const QString desc = g.cells(col::Desconto, r).trimmed();
        l.temDesconto = !desc.isEmpty();
        l.desconto = valor(desc);
        l.valorTotal = valor(g.cells(col::Total, r));
        l.prodLb = g.cells(col::Marca, r).trimmed();
        l.numeroSerie = g.cells(col::Serie, r).trimmed();
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<sale::SaleLine> linhasDaVenda(const TFormPrincipal &F, const QString &modelo)
{
    if (modelo == QLatin1String("PDV"))
        return F.caixa->linhas(); // the session's lines
    return linhasPedido(*F.StringGridItem);
}

} // namespace app
