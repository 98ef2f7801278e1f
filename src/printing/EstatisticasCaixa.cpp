#include "printing/EstatisticasCaixa.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"

#include <QHash>

namespace printing
{

const QStringList &tabelasCaixa()
{
    static const QStringList t{QStringLiteral("MOV"),        QStringLiteral("FORPGTO"),
                               QStringLiteral("SUPRI_SANG"), QStringLiteral("CONTREC_QUIT"),
                               QStringLiteral("FUNCION"),    QStringLiteral("FORM_CODICAO")};
    return t;
}

namespace
{

// An index name from the catalogue as a quoted identifier.
QString identificador(const QString &nome)
{
    QString q = nome;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

int atualizarEstatisticasCaixa(db::Database &db)
{
    QStringList indices;
    db.unitOfWork([&](db::Transaction &tx) {
        for (const QString &tabela : tabelasCaixa()) {
            db::Cursor c = tx.query(QStringLiteral("select trim(RDB$INDEX_NAME) as NOME from RDB$INDICES "
                                                   "where RDB$RELATION_NAME = :TABELA and "
                                                   "coalesce(RDB$INDEX_INACTIVE, 0) = 0 order by RDB$INDEX_NAME"),
                                    {{"TABELA", tabela}});
            while (c.next())
                indices << c.text(QStringLiteral("NOME"));
        }
    });
    // The names come from the catalogue, never from input; an identifier cannot be a bound parameter. No
    // wait: a till opening never stands still behind another station's work.
    db.unitOfWork(
        [&](db::Transaction &tx) {
            for (const QString &indice : indices)
                tx.exec(QStringLiteral("set statistics index ") + identificador(indice));
        },
        db::TxKind::SnapshotNoWait);
    db.clearStatementCache();
    return int(indices.size());
}

bool manterEstatisticasCaixa(db::Database &db, const QDate &hoje)
{
    static QHash<QString, QDate> feitas;
    QDate &ultima = feitas[db.path()];
    if (ultima == hoje)
        return false;
    ultima = hoje;
    try {
        atualizarEstatisticasCaixa(db);
        return true;
    } catch (const std::exception &e) {
        data::appendLog(
            data::logLine(QStringLiteral("Estatisticas dos indices"), QString::fromUtf8(e.what()), os::Clock::now()));
        return false;
    }
}

} // namespace printing
