#include "platform/net/Headers.h"

namespace net
{

namespace
{
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QByteArray headerValue(const HeaderList &headers, const QByteArray &name)
{
    for (const auto &h : headers)
        if (sameName(h.first, name))
            return h.second;
    return {};
}

bool hasHeader(const HeaderList &headers, const QByteArray &name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto &h) { return sameName(h.first, name); });
}

void setHeaderValue(HeaderList &headers, const QByteArray &name, const QByteArray &value)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < headers.size();) {
        if (sameName(headers[i].first, name)) {
            if (at < 0)
                at = i;
            headers.removeAt(i);
        } else {
            ++i;
        }
    }
    headers.insert(at < 0 ? headers.size() : at, qMakePair(name, value));
}

bool isSecretHeader(const QByteArray &name)
{
    return sameName(name, "Authorization") || sameName(name, "Proxy-Authorization");
}

QString redactedHeaders(const HeaderList &headers)
{
    QStringList lines;
    for (const auto &h : headers) {
        const QByteArray value = isSecretHeader(h.first) ? QByteArray("***") : h.second;
        lines << QString::fromUtf8(h.first + ": " + value);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace net
