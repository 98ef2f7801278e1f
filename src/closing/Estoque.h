#pragma once
// Stock posting of one recorded item row: the product's stock (or, for a kit, its components' stock),
// the stock-movement rows (ES), the sold serial number and the item row's confirmation mark.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>

namespace db
{
class Transaction;
}

namespace closing
{

// What the posting needs of the document.
struct PostingContext {
    int numero = 0;
    QString operacao;  // "V", "3" or "T"
    QString modeloZuk; // "PEDIDO" or "PDV"
    int codCliente = 0;
    int codVendedor = 0;
    QDate hoje;
    bool alimentarEs = true; // CONFTELA ZUK_ALIMENTAR_ES is "SIM" or missing: movement rows are written
};

// One item row as it was recorded.
struct PostingLine {
    int codigo = 0;
    int codlanc = 0;
    double quantidade = 0;
    text::Money valorUnitario; // the grid's unit price (positive)
    QString numeroSerie;       // empty: no serial
    // The item row was written by this transaction just before, with no mark: it has not been posted
    // yet, so the check for a mark is skipped.
    bool linhaNova = false;
};

// True when the item row (document, product, CODLANC) carries no "<" mark yet.
bool NaoBaixouEstoque(db::Transaction &tx, int numero, int codigo, int codlanc);

// Posts the row; `kit` when the product has PRODUTO_KIT components. Runs inside the recording's
// transaction; every failure reaches the caller (the recording then stores nothing).
void postarEstoque(db::Transaction &tx, const PostingContext &ctx, const PostingLine &line, bool kit);

// True when the product is a kit (has PRODUTO_KIT rows).
bool Verificar_se_temComp(db::Transaction &tx, int codigo);

} // namespace closing
