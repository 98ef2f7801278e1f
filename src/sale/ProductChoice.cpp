#include "sale/ProductChoice.h"
#include "data/TerminalContext.h"
#include "platform/text/Format.h"
#include "sale/ProductSearch.h"
#include "sale/SaleSession.h"

namespace sale
{

namespace
{

const QString kSimEscolha = QStringLiteral("SIM");

} // namespace

bool ProductChoice::linhaLivre() const
{
    const ItemGridCells &g = entry_.grid();
    return linha_ >= 0 && linha_ < g.rowCount() && g.cells(col::Total, linha_).trimmed().isEmpty();
}

std::optional<SaleMessage> ProductChoice::recusa(const ProductRow &p) const
{
    if (p.desativado())
        return SaleMessage::aviso(QStringLiteral("Produto desativado, não pode ser vendido!"));
    return std::nullopt;
}

EscolhaResultado ProductChoice::escolherLista(const ProductRow &p, PainelItens *painel)
{
    EscolhaResultado r;
    if (p.codigo == 0)
        return r;
    if (auto m = recusa(p)) {
        r.mensagens.push_back(*m);
        return r;
    }
    const QString codigo = QString::number(p.codigo);
    const bool altDesc = p.altDesc.trimmed() == kSimEscolha;
    if (painel) {
        painel->EdCodigo = codigo;
        if (altDesc) {
            painel->EdDesc = QStringLiteral("!") + p.descricao;
            painel->EDUnit = fmt2(p.pvenda);
            s_.vPrecoReferencia = text::formatFloat(u"####0.000", p.pvenda);
            s_.vPrecoPromocao = fmt2(p.precoPromocao);
        } else {
            painel->EdDesc = p.descricao;
            const PriceResult preco = entry_.precoRegra(codigo, painel->EDQuant);
            painel->EDUnit = fmt2(preco.preco);
            s_.vPrecoReferencia = fmt2(preco.preco);
        }
        s_.vEstoqueItem = p.est1;
        r.aceito = true;
        r.foco = Foco::EDQuant;
        return r;
    }

    if (!linhaLivre())
        return r;
    ItemGridCells &g = entry_.grid();
    const int row = linha_;
    g.setCells(col::Codigo, row, codigo);
    s_.vEstoqueItem = p.est1;
    r.aceito = true;
    r.foco = Foco::Grade;
    if (altDesc) {
        g.setCells(col::Descricao, row, QStringLiteral("!") + p.descricao);
        g.setCells(col::Unit, row, fmt2(p.pvenda));
        s_.vPrecoReferencia = text::formatFloat(u"####0.000", p.pvenda);
        s_.vPrecoPromocao = fmt2(p.precoPromocao);
        g.moveTo(col::Descricao, row);
        return r;
    }
    g.setCells(col::Descricao, row, p.descricao);
    const PriceResult preco = entry_.precoRegra(codigo, g.cells(col::Qtde, row));
    g.setCells(col::Unit, row, fmt2(preco.preco));
    s_.vPrecoReferencia = fmt2(preco.preco);
    try {
        r.avisoCompra = avisoCompra(banco_(), p.codigo);
    } catch (const std::exception &) {
        r.avisoCompra.clear(); // the notice is only a hint
    }
    s_.vCodigo = codigo;
    s_.vDescricao = p.descricao;
    // Serial numbers still in stock: the pick; a failed look-up or no choice leaves the line without one.
    data::ctx().vPosicao = QStringLiteral("POS4116");
    const QStringList series = entry_.resolver().numerosSerie(p.codigo);
    if (!series.isEmpty() && entry_.view().escolherSerie) {
        const QString serie = entry_.view().escolherSerie(p.codigo, p.descricao);
        if (!serie.isEmpty())
            g.setCells(col::Serie, row, serie);
    }
    if (preco.produtoPesado.value_or(QString()) == kSimEscolha) {
        const QString peso = entry_.view().pesar ? entry_.view().pesar().trimmed() : QString();
        if (semPeso(peso)) {
            g.moveTo(col::Qtde, row);
            return r;
        }
        g.setCells(col::Qtde, row, peso);
        double total = 0;
        g.setCells(col::Total, row,
                   entry_.totalComLimite(codigo, peso, g.cells(col::Unit, row), QString(), false, &total));
        s_.vTotalItem = total;
        entry_.IrParaUltimaLinha_StringGridItem();
        entry_.RecalculaValores();
        linha_ = -1;
        return r;
    }
    g.moveTo(col::Qtde, row);
    return r;
}

EscolhaResultado ProductChoice::escolherPesquisa(const ProductRow &p, PainelItens *painel, bool selecionar)
{
    EscolhaResultado r;
    if (p.codigo == 0)
        return r;
    if (auto m = recusa(p)) {
        r.mensagens.push_back(*m);
        return r;
    }
    const QString codigo = QString::number(p.codigo);
    r.aceito = true;
    if (painel && !selecionar) {
        painel->EdCodigo = codigo;
        painel->EdDesc = p.descricao;
        const PriceResult preco = entry_.precoRegra(codigo, painel->EDQuant);
        painel->EDUnit = fmt2(preco.preco);
        s_.vPrecoReferencia = fmt2(preco.preco);
        r.foco = Foco::EDQuant;
    } else {
        ItemGridCells &g = entry_.grid();
        if (!linhaLivre()) {
            // Only an empty entry row takes the product: the last row, or a new one after it.
            entry_.IrParaUltimaLinha_StringGridItem();
            linha_ = g.row();
            if (!linhaLivre()) {
                r.aceito = false;
                return r;
            }
        }
        const int row = linha_;
        g.setCells(col::Codigo, row, codigo);
        g.setCells(col::Descricao, row, p.descricao);
        const PriceResult preco = entry_.precoRegra(codigo, g.cells(col::Qtde, row));
        g.setCells(col::Unit, row, fmt2(preco.preco));
        s_.vPrecoReferencia = fmt2(preco.preco);
        g.moveTo(selecionar ? col::Descricao : col::Qtde, row);
        r.foco = Foco::Grade;
    }
    s_.vPrecoPromocao = fmt2(p.precoPromocao);
    s_.vEstoqueItem = p.est1;
    return r;
}

} // namespace sale
