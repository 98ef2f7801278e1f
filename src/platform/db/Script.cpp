#include "platform/db/Database.h"
#include "platform/db/Fb.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include <QFile>
#include <QStringList>

using namespace Firebird;

namespace db
{

namespace
{

// isql commands that have no meaning over the API.
bool isIsqlSetting(const QString &words)
{
    static const QStringList settings = {
        QStringLiteral("SQL"),           QStringLiteral("NAMES"),    QStringLiteral("AUTODDL"),
        QStringLiteral("ECHO"),          QStringLiteral("BAIL"),     QStringLiteral("LIST"),
        QStringLiteral("PLAN"),          QStringLiteral("PLANONLY"), QStringLiteral("STATS"),
        QStringLiteral("COUNT"),         QStringLiteral("HEADING"),  QStringLiteral("WARNINGS"),
        QStringLiteral("WNG"),           QStringLiteral("TIME"),     QStringLiteral("BLOB"),
        QStringLiteral("BLOBDISPLAY"),   QStringLiteral("ROWCOUNT"), QStringLiteral("WIDTH"),
        QStringLiteral("SQLDA_DISPLAY"), QStringLiteral("EXEC"),     QStringLiteral("PER_TABLE_STATS"),
        QStringLiteral("MAXROWS")};
    return words.startsWith(QLatin1String("SET ")) && settings.contains(words.section(u' ', 1, 1));
}

void runRaw(IAttachment *att, ITransaction *tra, const QString &text)
{
    auto prep = detail::prepare(att, tra, text, true);
    fb::Status st;
    if (prep->inMeta->getCount(&st) != 0)
        throw Error(QStringLiteral("Parameters are not allowed in a script"));
    std::vector<unsigned char> out(prep->outLength);
    if (prep->hasCursor) {
        IResultSet *rs = prep->stmt->openCursor(&st, tra, nullptr, nullptr, prep->outMeta, 0);
        rs->close(&st);
        return;
    }
    const bool hasOut = !prep->outFields.empty();
    prep->stmt->execute(&st, tra, nullptr, nullptr, hasOut ? prep->outMeta : nullptr, hasOut ? out.data() : nullptr);
}

} // namespace

void Database::runScript(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read the script %1: %2").arg(fileName, f.errorString()));
    runScriptText(QString::fromUtf8(f.readAll()));
}

void Database::runScriptText(const QString &script)
{
    // Cached statements would pin the objects the script alters.
    clearStatementCache();
    const auto statements = sql::splitScript(script);
    auto *att = static_cast<IAttachment *>(att_);
    Transaction tx = begin();
    for (const auto &s : statements) {
        const QString words = sql::leadingWords(s.text, 2);
        const QString first = words.section(u' ', 0, 0);
        if (first == QLatin1String("COMMIT")) {
            tx.commit();
            tx = begin();
            continue;
        }
        if (first == QLatin1String("ROLLBACK")) {
            tx.rollback();
            tx = begin();
            continue;
        }
        if (isIsqlSetting(words))
            continue;
        const QString firstLine = s.text.section(u'\n', 0, 0).trimmed();
        try {
            if (first == QLatin1String("CONNECT") || first == QLatin1String("INPUT") ||
                words == QLatin1String("CREATE DATABASE") || words == QLatin1String("SET TRANSACTION"))
                throw Error(QStringLiteral("Not supported in a script"));
            fb::guard([&] { runRaw(att, static_cast<ITransaction *>(tx.handle_), s.text); });
            if (sql::isDdl(s.text)) {
                tx.commit();
                tx = begin();
            }
        } catch (const Error &e) {
            throw Error(QStringLiteral("Script line %1 (%2): %3").arg(s.line).arg(firstLine, e.message()), e.gdsCodes(),
                        e.sqlCode());
        }
    }
    tx.commit();
}

} // namespace db
