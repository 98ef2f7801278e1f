#pragma once
// Header lists of requests and answers, and the redacted text shown on screen.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net
{

// Name and value pairs in the order sent or received; a name may repeat.
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The first value of a header (names compare without case); empty when absent.
QByteArray headerValue(const HeaderList &headers, const QByteArray &name);
bool hasHeader(const HeaderList &headers, const QByteArray &name);
// Replaces every header of that name by one with the given value, at the place of the first.
void setHeaderValue(HeaderList &headers, const QByteArray &name, const QByteArray &value);

// True for names whose values are credentials and must never be shown or logged.
bool isSecretHeader(const QByteArray &name);

// "Name: value" lines (separated by "\n") for the screen and the log, with the value of Authorization and
// Proxy-Authorization replaced by "***".
QString redactedHeaders(const HeaderList &headers);

} // namespace net
