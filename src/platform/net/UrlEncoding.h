#pragma once
// Percent-encoding of URL pieces and form bodies.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net
{

using QueryItems = QList<QPair<QString, QString>>;

// UTF-8 bytes of the text with everything but the unreserved characters (A-Z a-z 0-9 - . _ ~) written as
// %XX (upper-case hex). Safe for one path segment or one query name or value: "/", "?", "&", "=", "+"
// and the blank are all encoded.
QString percentEncode(const QString &text);

// "name=value&name=value" with names and values percent-encoded, in the given order.
QString buildQuery(const QueryItems &items);

// The URL with the query added after "?" (or after "&" when it already has a query), before any
// "#fragment". No items: the URL unchanged.
QString appendQuery(const QString &url, const QueryItems &items);

// An application/x-www-form-urlencoded body.
QByteArray formEncode(const QueryItems &fields);

} // namespace net
