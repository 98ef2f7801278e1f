#pragma once
#include <QChar>
#include <QString>
#include <ostream>

// Readable Qt texts in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QChar &c, std::ostream *os)
{
    *os << '\'' << QString(c).toStdString() << '\'';
}
