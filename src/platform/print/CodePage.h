#pragma once
#include <QByteArray>
#include <QString>

namespace print
{

// Character table a printer is told to use. Ascii sends accented letters transliterated
// (the safe choice for a printer whose table is unknown).
enum class CodePage { Ascii, Cp850, Cp860 };

// Text in the bytes of the page. A character the page lacks becomes its nearest ASCII form
// ("ã" -> "a", "ß" -> "ss", "“" -> "\""), and "?" when there is none. Control characters are
// dropped (a tab becomes a blank), so data can never smuggle a printer command into the output.
QByteArray encodeText(const QString &text, CodePage page);

// Text of bytes printed with the page: the inverse of encodeText for the characters the page holds. A byte of
// the upper half the page lacks (or any upper-half byte on Ascii) becomes U+FFFD; control bytes are kept.
QString decodeText(const QByteArray &bytes, CodePage page);

// Nearest plain-ASCII form of a text.
QString transliterate(const QString &text);

} // namespace print
