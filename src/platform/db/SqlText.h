#pragma once
// Internal: lexical helpers over SQL text (named parameters, leading keywords, script splitting).
#include <QByteArray>
#include <QString>
#include <vector>

namespace db::sql
{

// If s[i] opens a string literal, quoted identifier or comment, returns the index just past it; else i.
// An unterminated one runs to the end of the text.
int skipLiteralOrComment(const QString &s, int i);

struct NamedSql {
    QString sql;                // the text with every :NAME replaced by ?
    std::vector<QString> names; // parameter name of each ?, in order (upper case)
};
// Replaces :NAME placeholders by ?. Literals, quoted identifiers and comments are left alone; so are
// DDL statements and the body of EXECUTE BLOCK, where :NAME means a PSQL variable.
NamedSql translateNamedParams(const QString &sql);

// The first `count` words of the statement in upper case, separated by one space; comments skipped.
QString leadingWords(const QString &sql, int count);
// Index of the first character that is neither blank nor part of a comment.
int firstTokenIndex(const QString &s, int from = 0);

// Statements that change metadata: prepared statements must not pin the objects they touch.
bool isDdl(const QString &sql);

// A DML statement whose RETURNING row exists only when a row was affected.
bool isDmlReturning(const QString &sql);

struct ScriptStatement {
    QString text; // from its first token to just before the terminator
    int line = 0; // 1-based line of its first token in the script
};
// Splits a script on its terminator (";" or what SET TERM makes it). SET TERM itself is consumed.
std::vector<ScriptStatement> splitScript(const QString &script);

// True for a plain SQL identifier: [A-Za-z_][A-Za-z0-9_$]*.
bool isPlainIdentifier(const QString &name);

} // namespace db::sql
