#include "platform/pix/BrCode.h"

namespace pix
{

quint16 crc16(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    for (const char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray crc16Hex(const QByteArray &data)
{
    return QByteArray::number(crc16(data), 16).toUpper().rightJustified(4, '0');
}

QByteArray tlv(const char *id, const QByteArray &value)
{
    if (value.size() > 99)
        return {};
    return QByteArray(id) + QByteArray::number(value.size()).rightJustified(2, '0') + value;
}

QByteArray payloadText(const QString &text, int maxLength)
{
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_D);
    QByteArray out;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const ushort u = c.unicode();
        if (u >= 0x20 && u < 0x7F)
            out.append(char(u));
    }
    return out.left(maxLength).trimmed();
}

QByteArray dynamicPayload(const DynamicPayload &p)
{
    QByteArray location = p.location.trimmed().toUtf8();
    if (location.startsWith("https://"))
        location = location.mid(8);
    const QByteArray account = tlv("00", "br.gov.bcb.pix") + tlv("25", location);
    if (location.isEmpty() || account.size() > 99 || tlv("25", location).isEmpty())
        return {};
    QByteArray name = payloadText(p.receiverName, 25);
    QByteArray city = payloadText(p.receiverCity, 15);
    if (name.isEmpty())
        name = "N";
    if (city.isEmpty())
        city = "C";
    QByteArray out = tlv("00", "01") + tlv("01", "12") + tlv("26", account) + tlv("52", "0000") + tlv("53", "986") +
                     tlv("58", "BR") + tlv("59", name) + tlv("60", city) + tlv("62", tlv("05", "***")) + "6304";
    return out + crc16Hex(out);
}

bool hasValidCrc(const QByteArray &payload)
{
    if (payload.size() < 8 || payload.mid(payload.size() - 8, 4) != "6304")
        return false;
    return crc16Hex(payload.left(payload.size() - 4)) == payload.right(4).toUpper();
}

} // namespace pix
