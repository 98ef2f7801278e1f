// The stock-rule matrix: switches present, missing and exact, kits, returns and quotations, both orders.
#include "sale/StockRules.h"
#include <gtest/gtest.h>

using sale::StockOrder;

namespace
{

struct StockCase {
    const char *name;
    const char *bloq;   // ZUK_EST_BLOQ; nullptr = no row
    const char *avis;   // ZUK_EST_AVIS
    const char *superm; // ZUK_SUPERMEC
    const char *modelo; // vModeloZuk
    const char *tipo;
    bool kit;
    const char *vender; // VENDER_NEGATIVO
    double qtde;        // stock is 5
    int listado;        // vEstoqueItem
    StockOrder order;
    bool aviso, bloqProduto, bloqChave, recusada, ignorada;
};

const StockCase kStock[] = {
    {"block above", "SIM", nullptr, nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep, false, false,
     true, true, false},
    {"block at the stock", "SIM", nullptr, nullptr, "PEDIDO", "", false, "NAO", 5, 5, StockOrder::QuantityStep, false,
     false, false, false, false},
    {"block lowercase is no block", "sim", nullptr, nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep,
     false, false, false, false, false},
    {"warning", "NAO", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep, true, false, false,
     false, false},
    {"warning needs block row NAO", nullptr, "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep,
     false, false, false, false, false},
    {"warning needs exact NAO", "Nao", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep,
     false, false, false, false, false},
    {"no warning in a supermarket", "NAO", "SIM", "SIM", "PEDIDO", "", false, "NAO", 6, 5, StockOrder::QuantityStep,
     false, false, false, false, false},
    {"no warning in PDV", "NAO", "SIM", nullptr, "PDV", "", false, "NAO", 6, 5, StockOrder::QuantityStep, false, false,
     false, false, false},
    {"warning reads the listed stock", "NAO", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 8,
     StockOrder::QuantityStep, false, false, false, false, false},
    {"product block", nullptr, nullptr, nullptr, "PEDIDO", "", false, "SIM", 6, 5, StockOrder::QuantityStep, false,
     true, false, true, false},
    {"warning then product block", "NAO", "SIM", nullptr, "PEDIDO", "", false, "SIM", 6, 5, StockOrder::QuantityStep,
     true, true, false, true, false},
    {"kit", "SIM", nullptr, nullptr, "PEDIDO", "", true, "SIM", 6, 0, StockOrder::QuantityStep, false, false, false,
     false, true},
    {"return", "SIM", nullptr, nullptr, "PEDIDO", "Devolução", false, "SIM", 6, 5, StockOrder::QuantityStep, false,
     false, false, false, true},
    {"quotation", "SIM", nullptr, nullptr, "PEDIDO", "Orçamento", false, "SIM", 6, 5, StockOrder::QuantityStep, false,
     false, false, false, true},
    {"barcode line block", "SIM", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::BarcodeLine, false,
     false, true, true, false},
    {"barcode line warning stops", "NAO", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 5, StockOrder::BarcodeLine,
     true, false, false, true, false},
    {"barcode line warning unlisted", "NAO", "SIM", nullptr, "PEDIDO", "", false, "NAO", 6, 0, StockOrder::BarcodeLine,
     true, false, false, false, false},
};

} // namespace

TEST(StockRules, Matrix)
{
    for (const auto &c : kStock) {
        SCOPED_TRACE(c.name);
        sale::SaleSettings s;
        const auto set = [&](const char *sigla, const char *v) {
            if (v)
                s.switches.set(QString::fromLatin1(sigla), QString::fromLatin1(v));
        };
        set("ZUK_EST_BLOQ", c.bloq);
        set("ZUK_EST_AVIS", c.avis);
        set("ZUK_SUPERMEC", c.superm);
        s.modeloZuk = QString::fromLatin1(c.modelo);
        s.tipoVenda = QString::fromUtf8(c.tipo);
        sale::StockInput in;
        in.quantidade = c.qtde;
        in.estoque = text::Money::fromUnits(5);
        in.estoqueListado = text::Money::fromUnits(c.listado);
        in.venderNegativo = QString::fromLatin1(c.vender);
        in.kit = c.kit;
        const auto v = sale::verificarEstoque(in, c.order, s);
        EXPECT_EQ(v.aviso, c.aviso);
        EXPECT_EQ(v.bloqueioProduto, c.bloqProduto);
        EXPECT_EQ(v.bloqueioChave, c.bloqChave);
        EXPECT_EQ(v.recusada, c.recusada);
        EXPECT_EQ(v.ignorada, c.ignorada);
        EXPECT_EQ(v.mensagens.size(), size_t(c.aviso) + size_t(c.bloqProduto || c.bloqChave));
        if (c.aviso) {
            EXPECT_EQ(v.mensagens.front().text,
                      QStringLiteral("Quantidade informada maior do que o Estoque. Verifique!"));
        }
        if (c.bloqProduto || c.bloqChave) {
            EXPECT_EQ(v.mensagens.back().text, QStringLiteral("Bloqueado venda quant maior que o estoque. Verifique!"));
        }
    }
}
