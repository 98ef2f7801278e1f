#pragma once
#include "platform/text/Money.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <stdexcept>

// Number and date texts as the programs show and read them: fixed Brazilian Portuguese
// (decimal comma, thousands point), whatever the locale of the machine.
namespace text
{

// Masks as the screens and printouts use them ("####0.00", "#,##0.00", "###0.000", "00000000" ...):
//   0  a digit, shown even when it is a leading or trailing zero
//   #  a digit, left out when it is a leading or trailing zero
//   .  where the decimal comma goes (the first one counts)
//   ,  anywhere before the decimal point: group the integer digits by three with "."
//   'x' "x"  literal text; any other character is copied as it stands
//   ;  sections: positive;negative;zero. Without a negative section a "-" is put in front.
// Values are rounded half away from zero on their decimal digits, to as many decimals as the
// mask has placeholders after the point. A double is taken at 15 significant digits (what it
// holds), so 2.675 gives "2,68"; Money is exact. A value that rounds to zero shows no sign.
// An empty mask gives formatGeneral(). NaN and infinities give "NAN", "INF", "-INF".
QString formatFloat(QStringView mask, double value);
QString formatFloat(QStringView mask, Money value);

// The general number text (up to 15 significant digits, no trailing zeros, decimal comma;
// scientific "1,5E20" / "1E-6" outside 1e-5 .. 1e15), as a plain number-to-text conversion gives.
QString formatGeneral(double value);

// Thrown by the to... conversions when a text is not a number; the message names the text.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);
    QString text() const { return QString::fromUtf8(what()); }
};

// What an empty (or blank) text means to a parser.
enum class EmptyText {
    Fails,  // a plain conversion of "" fails
    IsZero, // where a Part treats an empty field as 0
};

// Typed amounts: surrounding blanks trimmed, every "." dropped (thousands points), the comma is the
// decimal separator; an optional leading "-" or "+"; at least one digit; nothing else (no exponent,
// no inner blanks, at most one comma). "1.234,56" -> 1234.56; "1,2,3", "abc", "1 2" fail.
// parseAmount rounds digits beyond the fourth decimal half away from zero; values beyond the
// range of Money fail.
std::optional<Money> parseAmount(QStringView text, EmptyText empty = EmptyText::Fails);
std::optional<double> parseDouble(QStringView text, EmptyText empty = EmptyText::Fails);
// Whole numbers: blanks trimmed, optional sign, digits only (no points dropped).
std::optional<qint64> parseInteger(QStringView text, EmptyText empty = EmptyText::Fails);

// The same, throwing ConversionError ("'abc' não é um valor numérico válido").
Money toAmount(QStringView text, EmptyText empty = EmptyText::Fails);
double toDouble(QStringView text, EmptyText empty = EmptyText::Fails);
qint64 toInteger(QStringView text, EmptyText empty = EmptyText::Fails);

// Date and time texts.
QString formatDate(QDate date);            // "dd/mm/yyyy"
QString formatDateDots(QDate date);        // "dd.mm.yyyy" (dates in statement texts)
QString formatIsoDate(QDate date);         // "yyyy-mm-dd"
QString formatTime(QTime time);            // "HH:mm:ss"
QString formatDateTime(const QDateTime &); // "dd/mm/yyyy HH:mm:ss"
// Strict: exactly the digits and separators of the format, and a real date or time
// ("31/02/2024", "1/2/2024", "01/02/24" fail). Blanks around the text are trimmed.
std::optional<QDate> parseDate(QStringView text);         // "dd/mm/yyyy"
std::optional<QDate> parseDateDots(QStringView text);     // "dd.mm.yyyy"
std::optional<QDate> parseIsoDate(QStringView text);      // "yyyy-mm-dd"
std::optional<QTime> parseTime(QStringView text);         // "HH:mm:ss"
std::optional<QDateTime> parseDateTime(QStringView text); // "dd/mm/yyyy HH:mm:ss", local time

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as the
// window scaling rounds sizes.
qint64 roundHalfEven(double value);

} // namespace text
