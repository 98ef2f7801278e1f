#pragma once
// One PRODUTO row as the price rule and the product resolution read it.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <optional>

namespace db
{
class Row;
}

namespace sale
{

struct ProductRow {
    qint64 codigo = 0;
    QString descricao;
    QString ref; // unit of sale: "UN", "UND", "KG" ...
    QString referencia;
    QString nfabrica;
    text::Money estmedio;
    text::Money est1; // current stock
    text::Money pvenda;
    text::Money pcusto;
    text::Money custocontab;
    text::Money pNF; // wholesale price
    text::Money descMaxPermitido;
    text::Money precoPromocao;
    QDate dataPromoIni;              // invalid: empty
    QDate dataPromoFim;              // invalid: empty
    std::optional<double> qtdePromo; // empty: any quantity
    QString codigoBarra;
    QString produtoPesado; // PRODUTO_PESADO_BAL
    QString desativa;
    QString altDesc;
    QString venderNegativo;
    qint64 grupo = 0;
    // Shown by the product lists and their details.
    QString fabricante;
    QString local;
    QString codpeca;
    QString npeca;
    QString obs[4]; // OBS1 to OBS4
    QString imgEcommerce;
    text::Money pvenda30Dias;
    QDate dataUltimaCompra;
    QDate dataUltimaVenda;
    // Read with the row by the look-ups by key (ProductLookups.h); `extras` says they were.
    bool extras = false;
    std::optional<text::Money> precoAuxiliarCodigo; // TABELA_PVAUX price of the product's own code
    bool kit = false;                               // PRODUTO_KIT has components for it
    bool temSerie = false;                          // PROD_SERIE has a number on hand for it

    bool desativado() const { return desativa == QLatin1String("SIM"); }
    // PVENDA less the permitted discount, halves to even on the fourth decimal.
    text::Money precoAVista() const;

    // The columns every product look-up of the sale entry selects, in the order of the product list.
    static QString columns();
    static ProductRow fromRow(const db::Row &row);
    // A row of one of the look-ups by key, with what they read besides the product.
    static ProductRow fromLookupRow(const db::Row &row);
};

} // namespace sale
