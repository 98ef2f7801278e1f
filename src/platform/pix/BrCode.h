#pragma once
// The copy-and-paste text of a PIX charge (the BR Code, an EMV merchant-presented payload).

#include <QByteArray>
#include <QString>

namespace pix
{

// CRC16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF), as the payload's field 63 carries it.
quint16 crc16(const QByteArray &data);
// Four upper-case hex digits.
QByteArray crc16Hex(const QByteArray &data);

// One field: two-digit id, two-digit length, value. Empty when the value is longer than 99 bytes.
QByteArray tlv(const char *id, const QByteArray &value);

// Receiver's name or city as the payload takes it: trimmed, accents removed, characters outside printable
// ASCII dropped, cut to maxLength.
QByteArray payloadText(const QString &text, int maxLength);

struct DynamicPayload {
    QString location; // the charge's location, with or without "https://"
    QString receiverName;
    QString receiverCity;
};

// The payload of a dynamic charge (point of initiation 12), closed with its CRC. Empty when the location
// does not fit.
QByteArray dynamicPayload(const DynamicPayload &p);

// True when the text ends with a CRC field that matches the rest.
bool hasValidCrc(const QByteArray &payload);

} // namespace pix
