#pragma once
// The company row (EMPRESA has one) with every column, as the settings load last read it. Read later by
// many parts (TipoCupom, IMP_CONFIG, Cpf_Cgc, TIPO_COMANDA, ...).
#include "platform/db/Cursor.h"
#include <optional>

namespace data
{

// Empty until the first read, or when the table has no row.
std::optional<db::Row> &TBEmpresa();
// Reads the row again (errors reach the caller; the old row is dropped first).
void reopenTBEmpresa();
// A column of the row; empty text without a row.
QString empresaText(const QString &coluna);

} // namespace data
