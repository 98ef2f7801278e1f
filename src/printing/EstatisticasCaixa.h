#pragma once
// The selectivity Firebird keeps for each index is computed when the index is created and when someone asks
// for it again; rows loaded in bulk afterwards (years of the ERP's documents, a migration) leave it as it was,
// often 0. With such figures the engine joins the cash reports' documents and payment lines the wrong way
// round and reads every payment line ever made. These keep the statistics of the indexes the cash reports
// read current: recomputed at the till's opening and before the cash reports, at most once a day.
#include <QDate>
#include <QString>
#include <QStringList>

namespace db
{
class Database;
}

namespace printing
{

// The tables the cash reports read.
const QStringList &tabelasCaixa();

// Recomputes the statistics of every active index of those tables and drops the prepared statements kept
// for reuse, so that the next reports are planned with the new figures. Returns how many indexes were
// recomputed. Throws db::Error (e.g. a user without rights over the tables).
int atualizarEstatisticasCaixa(db::Database &db);

// The same, at most once a day per database in this program; a failure goes to the log and the work goes on
// (the reports stay right, only slower). True when the statistics were recomputed now.
bool manterEstatisticasCaixa(db::Database &db, const QDate &hoje);

} // namespace printing
