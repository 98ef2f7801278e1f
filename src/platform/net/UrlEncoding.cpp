#include "platform/net/UrlEncoding.h"

namespace net
{

QString percentEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += QLatin1Char(c);
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return out;
}

QString buildQuery(const QueryItems &items)
{
    QStringList pairs;
    for (const auto &item : items)
        pairs << percentEncode(item.first) + QLatin1Char('=') + percentEncode(item.second);
    return pairs.join(QLatin1Char('&'));
}

QString appendQuery(const QString &url, const QueryItems &items)
{
    if (items.isEmpty())
        return url;
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    QString base = hash < 0 ? url : url.left(hash);
    const QString fragment = hash < 0 ? QString() : url.mid(hash);
    if (!base.contains(QLatin1Char('?')))
        base += QLatin1Char('?');
    else if (!base.endsWith(QLatin1Char('?')) && !base.endsWith(QLatin1Char('&')))
        base += QLatin1Char('&');
    return base + buildQuery(items) + fragment;
}

QByteArray formEncode(const QueryItems &fields)
{
    return buildQuery(fields).toLatin1();
}

} // namespace net
