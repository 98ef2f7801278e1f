#include "platform/db/SqlText.h"
#include <QRegularExpression>
#include <QStringList>

namespace db::sql
{

namespace
{

bool isIdentStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case '(':
        return u')';
    case '[':
        return u']';
    case '{':
        return u'}';
    case '<':
        return u'>';
    default:
        return open;
    }
}

} // namespace

int skipLiteralOrComment(const QString &s, int i)
{
    const int n = int(s.size());
    if (i >= n)
        return i;
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // '' (or "") inside is an escaped quote.
        int j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if ((c == u'q' || c == u'Q') && i + 2 < n && s[i + 1] == u'\'' && (i == 0 || !isIdentChar(s[i - 1]))) {
        // q'{...}' alternative quoting.
        const QChar close = closingOf(s[i + 2]);
        for (int j = i + 3; j + 1 < n; ++j)
            if (s[j] == close && s[j + 1] == u'\'')
                return j + 2;
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const int j = int(s.indexOf(u'\n', i));
        return j < 0 ? n : j + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const int j = int(s.indexOf(QLatin1String("*/"), i + 2));
        return j < 0 ? n : j + 2;
    }
    return i;
}

int firstTokenIndex(const QString &s, int from)
{
    int i = from;
    const int n = int(s.size());
    while (i < n) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        if ((s[i] == u'-' || s[i] == u'/')) {
            const int j = skipLiteralOrComment(s, i);
            if (j != i) {
                i = j;
                continue;
            }
        }
        break;
    }
    return i;
}

QString leadingWords(const QString &sql, int count)
{
    QStringList words;
    int i = firstTokenIndex(sql);
    const int n = int(sql.size());
    while (int(words.size()) < count && i < n) {
        if (!isIdentStart(sql[i]))
            break;
        int j = i;
        while (j < n && isIdentChar(sql[j]))
            ++j;
        words << sql.mid(i, j - i).toUpper();
        i = firstTokenIndex(sql, j);
    }
    return words.join(u' ');
}

bool isDdl(const QString &sql)
{
    const QString w = leadingWords(sql, 2);
    const QString first = w.section(u' ', 0, 0);
    static const QStringList ddl = {QStringLiteral("CREATE"),   QStringLiteral("ALTER"),   QStringLiteral("DROP"),
                                    QStringLiteral("RECREATE"), QStringLiteral("DECLARE"), QStringLiteral("COMMENT"),
                                    QStringLiteral("GRANT"),    QStringLiteral("REVOKE")};
    if (ddl.contains(first))
        return true;
    return w == QLatin1String("SET GENERATOR") || w == QLatin1String("SET STATISTICS");
}

bool isDmlReturning(const QString &sql)
{
    const QString first = leadingWords(sql, 1);
    return first == QLatin1String("UPDATE") || first == QLatin1String("DELETE") || first == QLatin1String("MERGE");
}

NamedSql translateNamedParams(const QString &sql)
{
    NamedSql out;
    if (isDdl(sql)) {
        out.sql = sql;
        return out;
    }
    const bool block = leadingWords(sql, 2) == QLatin1String("EXECUTE BLOCK");
    int depth = 0;
    const int n = int(sql.size());
    out.sql.reserve(n);
    int i = 0;
    while (i < n) {
        const int j = skipLiteralOrComment(sql, i);
        if (j != i) {
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        const QChar c = sql[i];
        if (block) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (depth == 0 && (c == u'A' || c == u'a') && i + 1 < n &&
                     (sql[i + 1] == u'S' || sql[i + 1] == u's') && (i == 0 || !isIdentChar(sql[i - 1])) &&
                     (i + 2 >= n || !isIdentChar(sql[i + 2]))) {
                // The body begins: its :NAME are PSQL variables.
                out.sql += QStringView(sql).mid(i);
                break;
            }
        }
        if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            int k = i + 1;
            while (k < n && isIdentChar(sql[k]))
                ++k;
            out.names.push_back(sql.mid(i + 1, k - i - 1).toUpper());
            out.sql += u'?';
            i = k;
            continue;
        }
        if (isIdentChar(c)) {
            // Copy a whole word, so that a q inside an identifier never starts a q-string.
            int k = i;
            while (k < n && isIdentChar(sql[k]))
                ++k;
            out.sql += QStringView(sql).mid(i, k - i);
            i = k;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

std::vector<ScriptStatement> splitScript(const QString &script)
{
    std::vector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    const int n = int(script.size());
    int line = 1; // line at position `pos`
    int pos = 0;  // where line was counted to
    auto lineAt = [&](int idx) {
        for (; pos < idx; ++pos)
            if (script[pos] == u'\n')
                ++line;
        return line;
    };
    int i = firstTokenIndex(script, 0);
    while (i < n) {
        const int start = i;
        int end = -1;
        int j = i;
        while (j < n) {
            const int k = skipLiteralOrComment(script, j);
            if (k != j) {
                j = k;
                continue;
            }
            if (QStringView(script).mid(j).startsWith(term)) {
                end = j;
                break;
            }
            ++j;
        }
        const int stop = end < 0 ? n : end;
        const QString text = script.mid(start, stop - start).trimmed();
        const int stmtLine = lineAt(start);
        i = firstTokenIndex(script, end < 0 ? n : end + int(term.size()));
        if (text.isEmpty())
            continue;
        if (leadingWords(text, 2) == QLatin1String("SET TERM")) {
            // SET TERM <new>: the new terminator is the token after TERM.
            static const QRegularExpression re(QStringLiteral("^SET\\s+TERM\\s+(\\S+)"),
                                               QRegularExpression::CaseInsensitiveOption);
            const auto m = re.match(text);
            if (m.hasMatch())
                term = m.captured(1);
            continue;
        }
        out.push_back({text, stmtLine});
    }
    return out;
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 63 || !isIdentStart(name[0]))
        return false;
    for (QChar c : name)
        if (!isIdentChar(c))
            return false;
    return true;
}

} // namespace db::sql
