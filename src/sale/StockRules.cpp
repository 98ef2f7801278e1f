#include "sale/StockRules.h"

namespace sale
{

namespace
{

const QString kBloqueio = QStringLiteral("Bloqueado venda quant maior que o estoque. Verifique!");
const QString kAviso = QStringLiteral("Quantidade informada maior do que o Estoque. Verifique!");

} // namespace

StockVerdict verificarEstoque(const StockInput &in, StockOrder order, const SaleSettings &s)
{
    StockVerdict v;
    const QString &tipo = s.tipoVenda;
    if (in.kit || tipo == QStringLiteral("Devolução") || tipo == QStringLiteral("Orçamento")) {
        v.ignorada = true;
        return v;
    }
    const SaleSwitches &sw = s.switches;
    const auto acima = [&](text::Money estoque) { return estoque.toDouble() < in.quantidade; };
    const bool chave = sw.isSim(QStringLiteral("ZUK_EST_BLOQ")) && acima(in.estoque);
    const bool produto = in.venderNegativo == QLatin1String("SIM") && acima(in.estoque);
    // The warning reads the stock the list showed when there is one.
    const text::Money estoqueAviso = in.estoqueListado.isZero() ? in.estoque : in.estoqueListado;
    const bool aviso = sw.isSim(QStringLiteral("ZUK_EST_AVIS")) && sw.isNao(QStringLiteral("ZUK_EST_BLOQ")) &&
                       !sw.isSim(QStringLiteral("ZUK_SUPERMEC")) && s.modeloZuk != QLatin1String("PDV") &&
                       acima(estoqueAviso);

    if (order == StockOrder::QuantityStep) {
        if (aviso) {
            v.aviso = true;
            v.mensagens.push_back(SaleMessage::aviso(kAviso));
        }
        // The product block comes first and its repetition after the switch block can never add anything.
        if (produto) {
            v.bloqueioProduto = v.recusada = true;
            v.mensagens.push_back(SaleMessage::aviso(kBloqueio));
        } else if (chave) {
            v.bloqueioChave = v.recusada = true;
            v.mensagens.push_back(SaleMessage::aviso(kBloqueio));
        }
        return v;
    }

    if (chave) {
        v.bloqueioChave = v.recusada = true;
        v.mensagens.push_back(SaleMessage::aviso(kBloqueio));
        return v;
    }
    if (aviso) {
        v.aviso = true;
        v.mensagens.push_back(SaleMessage::aviso(kAviso));
        // On a barcode line the warning also stops the line when the list showed a stock figure.
        if (!in.estoqueListado.isZero())
            v.recusada = true;
    }
    return v;
}

} // namespace sale
