#pragma once
#include <QByteArray>
#include <QString>

// "1B 40 0A" <-> bytes, so expected printer output reads like a command table.
inline QByteArray fromHex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}
inline std::string hex(const QByteArray &b)
{
    return b.toHex(' ').toUpper().toStdString();
}
