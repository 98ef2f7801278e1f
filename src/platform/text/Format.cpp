#include "platform/text/Format.h"
#include "platform/text/Decimal.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace text
{

using detail::Decimal;

namespace
{

// ---- masks ----------------------------------------------------------------------------------

struct Token {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString literal;
};

struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool hasPoint = false;
};

std::vector<QStringView> splitSections(QStringView mask)
{
    std::vector<QStringView> out;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out.push_back(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(mask.mid(start));
    return out;
}

Section parseSection(QStringView text)
{
    Section s;
    int firstIntZero = -1;
    auto addLiteral = [&s](QStringView lit) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().literal += lit;
        else
            s.tokens.push_back({Token::Literal, lit.toString()});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            addLiteral(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (!s.hasPoint) {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = s.intPlaceholders;
                ++s.intPlaceholders;
            } else {
                ++s.maxDecimals;
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            }
            s.tokens.push_back({c == u'0' ? Token::Zero : Token::Hash, {}});
        } else if (c == u'.') {
            if (!s.hasPoint) {
                s.hasPoint = true;
                s.tokens.push_back({Token::Point, {}});
            }
        } else if (c == u',') {
            s.thousands = true;
        } else {
            addLiteral(text.mid(i, 1));
        }
    }
    s.minIntDigits = firstIntZero < 0 ? 0 : s.intPlaceholders - firstIntZero;
    return s;
}

QString layout(const Section &s, const Decimal &d, bool minus)
{
    std::string intDigits = d.integerDigits();
    if (static_cast<int>(intDigits.size()) < s.minIntDigits)
        intDigits.insert(0, s.minIntDigits - intDigits.size(), '0');
    std::string frac = d.fractionDigits(s.maxDecimals);
    while (static_cast<int>(frac.size()) > s.minDecimals && frac.back() == '0')
        frac.pop_back();

    const int len = static_cast<int>(intDigits.size());
    QString out;
    out.reserve(len + len / 3 + static_cast<int>(frac.size()) + 4);
    if (minus)
        out += u'-';
    auto emitDigit = [&](int i) {
        out += QChar::fromLatin1(intDigits[i]);
        if (s.thousands && i < len - 1 && (len - 1 - i) % 3 == 0)
            out += u'.';
    };
    auto emitAllInt = [&]() {
        for (int i = 0; i < len; ++i)
            emitDigit(i);
    };
    int intIndex = 0;
    int fracIndex = 0;
    for (const Token &t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.literal;
            break;
        case Token::Point:
            if (s.intPlaceholders == 0)
                emitAllInt();
            if (!frac.empty())
                out += u',';
            break;
        case Token::Zero:
        case Token::Hash:
            if (intIndex < s.intPlaceholders) {
                const int p = len - s.intPlaceholders + intIndex;
                if (intIndex == 0) {
                    for (int i = 0; i <= p; ++i)
                        emitDigit(i);
                } else if (p >= 0) {
                    emitDigit(p);
                }
                ++intIndex;
            } else {
                if (fracIndex < static_cast<int>(frac.size()))
                    out += QChar::fromLatin1(frac[fracIndex]);
                ++fracIndex;
            }
            break;
        }
    }
    return out;
}

// A mask read into its sections. The grids format every cell with a handful of masks, so the last ones read
// are kept per thread instead of being read again for every value.
struct Mask {
    QString text;
    Section positive;
    std::optional<Section> negative; // a non-empty second section
    std::optional<Section> zero;     // a non-empty third section
};

const Mask &readMask(QStringView mask)
{
    thread_local std::vector<std::unique_ptr<Mask>> kept;
    for (const auto &m : kept)
        if (m->text == mask)
            return *m;
    constexpr std::size_t kKept = 16;
    if (kept.size() >= kKept)
        kept.erase(kept.begin());
    auto m = std::make_unique<Mask>();
    m->text = mask.toString();
    const std::vector<QStringView> parts = splitSections(mask);
    m->positive = parseSection(parts[0]);
    if (parts.size() > 1 && !parts[1].isEmpty())
        m->negative = parseSection(parts[1]);
    if (parts.size() > 2 && !parts[2].isEmpty())
        m->zero = parseSection(parts[2]);
    kept.push_back(std::move(m));
    return *kept.back();
}

QString formatDecimal(QStringView mask, Decimal d)
{
    const Mask &m = readMask(mask);
    const Section &positive = m.positive;

    const bool negative = d.negative && !d.isZero();
    d.negative = false;
    if (negative && m.negative) {
        const Section &neg = *m.negative;
        d.round(neg.maxDecimals);
        if (!d.isZero())
            return layout(neg, d, false);
    } else {
        d.round(positive.maxDecimals);
        if (!d.isZero())
            return layout(positive, d, negative);
    }
    // Zero, or rounded to zero: no sign.
    if (m.zero)
        return layout(*m.zero, d, false);
    return layout(positive, d, false);
}

// ---- parsing --------------------------------------------------------------------------------

struct NumberText {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
};

enum class Parsed { Ok, Empty, Invalid };

Parsed splitNumber(QStringView text, bool dropPoints, bool allowComma, NumberText &out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return Parsed::Empty;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        out.negative = t[0] == u'-';
        ++i;
    }
    bool comma = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9')
            (comma ? out.fracDigits : out.intDigits).push_back(static_cast<char>(c.unicode()));
        else if (c == u'.' && dropPoints)
            continue;
        else if (c == u',' && allowComma && !comma)
            comma = true;
        else
            return Parsed::Invalid;
    }
    if (out.intDigits.empty() && out.fracDigits.empty())
        return Parsed::Invalid;
    const auto nz = out.intDigits.find_first_not_of('0');
    out.intDigits.erase(0, nz == std::string::npos ? out.intDigits.size() : nz);
    return Parsed::Ok;
}

ConversionError notANumber(QStringView text)
{
    return ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// Reads `width` ASCII digits at `pos`; -1 when any is not a digit.
int digitsAt(QStringView t, qsizetype pos, int width)
{
    int v = 0;
    for (int i = 0; i < width; ++i) {
        const QChar c = t[pos + i];
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

std::optional<QDate> parseDayMonthYear(QStringView text, QChar sep)
{
    const QStringView t = text.trimmed();
    if (t.size() != 10 || t[2] != sep || t[5] != sep)
        return std::nullopt;
    const int d = digitsAt(t, 0, 2), m = digitsAt(t, 3, 2), y = digitsAt(t, 6, 4);
    if (d < 0 || m < 0 || y < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

ConversionError::ConversionError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString formatFloat(QStringView mask, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (mask.isEmpty())
        return formatGeneral(value);
    return formatDecimal(mask, Decimal::fromDouble(value));
}

QString formatFloat(QStringView mask, Money value)
{
    if (mask.isEmpty())
        return formatGeneral(value.toDouble());
    return formatDecimal(mask, Decimal::fromScaled(value.raw(), 4));
}

QString formatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Decimal d = Decimal::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += u'-';
    const int n = static_cast<int>(d.digits.size());
    if (d.point > 15 || d.point < -4) {
        out += QChar::fromLatin1(d.digits[0]);
        if (n > 1)
            out += u',' + QString::fromLatin1(d.digits.substr(1));
        out += u'E' + QString::number(d.point - 1);
        return out;
    }
    const std::string intPart = d.integerDigits();
    out += intPart.empty() ? QStringLiteral("0") : QString::fromLatin1(intPart);
    if (n > d.point)
        out += u',' + QString::fromLatin1(d.fractionDigits(n - d.point));
    return out;
}

std::optional<Money> parseAmount(QStringView text, EmptyText empty)
{
    NumberText n;
    switch (splitNumber(text, true, true, n)) {
    case Parsed::Empty:
        return empty == EmptyText::IsZero ? std::optional<Money>(Money()) : std::nullopt;
    case Parsed::Invalid:
        return std::nullopt;
    case Parsed::Ok:
        break;
    }
    if (n.intDigits.size() > 15)
        return std::nullopt;
    __int128 raw = 0;
    for (char c : n.intDigits)
        raw = raw * 10 + (c - '0');
    for (int i = 0; i < 4; ++i)
        raw = raw * 10 + (i < static_cast<int>(n.fracDigits.size()) ? n.fracDigits[i] - '0' : 0);
    if (n.fracDigits.size() > 4 && n.fracDigits[4] >= '5')
        ++raw;
    if (raw > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    const auto r = static_cast<int64_t>(raw);
    return Money::fromRaw(n.negative ? -r : r);
}

std::optional<double> parseDouble(QStringView text, EmptyText empty)
{
    NumberText n;
    switch (splitNumber(text, true, true, n)) {
    case Parsed::Empty:
        return empty == EmptyText::IsZero ? std::optional<double>(0.0) : std::nullopt;
    case Parsed::Invalid:
        return std::nullopt;
    case Parsed::Ok:
        break;
    }
    const std::string s = (n.intDigits.empty() ? std::string("0") : n.intDigits) + "." +
                          (n.fracDigits.empty() ? std::string("0") : n.fracDigits);
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    if (v == 0)
        return 0.0;
    return n.negative ? -v : v;
}

std::optional<qint64> parseInteger(QStringView text, EmptyText empty)
{
    NumberText n;
    switch (splitNumber(text, false, false, n)) {
    case Parsed::Empty:
        return empty == EmptyText::IsZero ? std::optional<qint64>(0) : std::nullopt;
    case Parsed::Invalid:
        return std::nullopt;
    case Parsed::Ok:
        break;
    }
    if (n.intDigits.empty())
        return 0;
    // Parse with the sign so that the most negative value fits.
    const std::string s = (n.negative ? "-" : "") + n.intDigits;
    qint64 v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

Money toAmount(QStringView text, EmptyText empty)
{
    if (auto v = parseAmount(text, empty))
        return *v;
    throw notANumber(text);
}

double toDouble(QStringView text, EmptyText empty)
{
    if (auto v = parseDouble(text, empty))
        return *v;
    throw notANumber(text);
}

qint64 toInteger(QStringView text, EmptyText empty)
{
    if (auto v = parseInteger(text, empty))
        return *v;
    throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

QString formatDate(QDate date)
{
    if (!date.isValid())
        return {};
    return pad(date.day(), 2) + u'/' + pad(date.month(), 2) + u'/' + pad(date.year(), 4);
}

QString formatDateDots(QDate date)
{
    if (!date.isValid())
        return {};
    return pad(date.day(), 2) + u'.' + pad(date.month(), 2) + u'.' + pad(date.year(), 4);
}

QString formatIsoDate(QDate date)
{
    if (!date.isValid())
        return {};
    return pad(date.year(), 4) + u'-' + pad(date.month(), 2) + u'-' + pad(date.day(), 2);
}

QString formatTime(QTime time)
{
    if (!time.isValid())
        return {};
    return pad(time.hour(), 2) + u':' + pad(time.minute(), 2) + u':' + pad(time.second(), 2);
}

QString formatDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    return formatDate(dt.date()) + u' ' + formatTime(dt.time());
}

std::optional<QDate> parseDate(QStringView text)
{
    return parseDayMonthYear(text, u'/');
}

std::optional<QDate> parseDateDots(QStringView text)
{
    return parseDayMonthYear(text, u'.');
}

std::optional<QDate> parseIsoDate(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    const int y = digitsAt(t, 0, 4), m = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    if (d < 0 || m < 0 || y < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.size() != 8 || t[2] != u':' || t[5] != u':')
        return std::nullopt;
    const int h = digitsAt(t, 0, 2), m = digitsAt(t, 3, 2), s = digitsAt(t, 6, 2);
    if (h < 0 || m < 0 || s < 0)
        return std::nullopt;
    const QTime time(h, m, s);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.size() != 19 || t[10] != u' ')
        return std::nullopt;
    const auto date = parseDate(t.first(10));
    const auto time = parseTime(t.sliced(11));
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

qint64 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    const double down = std::floor(value);
    const double diff = value - down;
    auto r = static_cast<qint64>(down);
    if (diff > 0.5 || (diff == 0.5 && (r % 2) != 0))
        ++r;
    return r;
}

} // namespace text
