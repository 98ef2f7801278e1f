#pragma once
// Repairs and records of the settings load: supervisor passwords, null stocks, payment conditions and the
// program version on record.
#include <QString>
#include <QStringList>

namespace app
{

// SEN_SO_BLOQCLI empty: every row gets LiberaCLienteBloq. Errors are ignored.
void repararSenhasSupervisor();

// InconsistenciaBanco: FORPGTO reachable (errors ignored), null stocks set to 0 (a failure goes to the
// central handler and the start-up goes on), FORM_CODICAO seeded when it has no row at all.
void InconsistenciaBanco();

// The version on record in TAB_AUXILIAR VERSAO_ZUK moves up to `digits`, never down. True when it was
// stored.
bool registrarVersao(const QString &digits);

// The statement that sets an empty stock to 0 (finding the empty ones on the two columns' indexes).
const QStringList &reparosEstoque();

} // namespace app
