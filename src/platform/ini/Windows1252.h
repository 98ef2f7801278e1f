#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace ini
{

// The Western code page of files written on Windows. Bytes 0x80..0x9F hold the typographic
// characters (€, ‚, ƒ, „ ...); the five bytes without a character map to U+0081 etc., so every
// file decodes and encodes back to the same bytes.
QString decodeWindows1252(const QByteArray &bytes);
// nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> encodeWindows1252(QStringView text);

} // namespace ini
