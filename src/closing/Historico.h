#pragma once
// The product sales history: twelve monthly slots per product (HISTORIC) of the quantity sold with the
// month's cost and sale price.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>

namespace db
{
class Transaction;
}

namespace closing
{

// Adds `quantidade` to the product's slot of the month of `hoje`: the slot keeps adding while DATA_BASE
// lies in this month, otherwise it restarts with this quantity (year and DATA_BASE set). A later sale of
// the same month also stores the product's cost and sale price. The row is created when missing, with the
// description cut to 40 characters. One statement does the arithmetic, so two stations never lose a
// quantity. Runs within the recording's transaction; errors reach the caller.
void Atualizar_Historico(db::Transaction &tx, int codigo, double quantidade, const QString &descricao,
                         text::Money pcusto, text::Money pvenda, QDate hoje);

// Takes the lines of stored document `numero` out of the history, before a new recording replaces them:
// each line's quantity leaves the slot of the month it was recorded in while that slot still counts that
// month. A web order as the import stored it (FV_PEDIDO set) was never counted and is left alone. Runs within
// the recording's transaction; errors reach the caller.
void Retirar_Historico(db::Transaction &tx, int numero);

} // namespace closing
