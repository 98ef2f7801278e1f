#include "platform/text/Money.h"
#include "platform/text/Decimal.h"
#include <cmath>
#include <limits>

namespace text
{

namespace
{

int64_t saturate(long double v)
{
    if (std::isnan(v))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr long double limit = 9223372036854775808.0L;
    if (v >= limit)
        return std::numeric_limits<int64_t>::max();
    if (v <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

long double roundValue(long double v, Rounding rounding)
{
    if (rounding == Rounding::HalfAwayFromZero)
        return std::round(v);
    // Ties to even by hand: nearbyint would depend on the floating-point rounding mode.
    const long double down = std::floor(v);
    const long double diff = v - down;
    if (diff < 0.5L)
        return down;
    if (diff > 0.5L)
        return down + 1;
    return std::fmod(down, 2.0L) == 0 ? down : down + 1;
}

// Divides by 10^k (k >= 1) with the chosen rounding; exact integer arithmetic.
__int128 divRound(__int128 n, __int128 d, Rounding rounding)
{
    const bool neg = n < 0;
    const __int128 a = neg ? -n : n;
    __int128 q = a / d;
    const __int128 r = a % d;
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (rounding == Rounding::HalfAwayFromZero || (q % 2) != 0)))
        ++q;
    return neg ? -q : q;
}

int64_t clamp128(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace

QString Money::toPlainText() const
{
    const uint64_t a = raw_ < 0 ? uint64_t(-(raw_ + 1)) + 1 : uint64_t(raw_);
    return QStringLiteral("%1%2.%3").arg(raw_ < 0 ? "-" : "").arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0'));
}

Money Money::fromDouble(double value)
{
    return fromDouble(value, Rounding::HalfAwayFromZero);
}

Money Money::fromDouble(double value, Rounding rounding)
{
    if (rounding == Rounding::HalfAwayFromZero && std::isfinite(value)) {
        // Round what the user sees (15 significant digits), so 2.00005 gives 2.0001.
        detail::Decimal d = detail::Decimal::fromDouble(value);
        d.round(4);
        if (d.point <= 14) {
            const std::string digits = d.integerDigits() + d.fractionDigits(4);
            const int64_t mag = std::stoll(digits);
            return fromRaw(d.negative ? -mag : mag);
        }
    }
    return fromRaw(saturate(roundValue(static_cast<long double>(value) * 10000.0L, rounding)));
}

Money Money::rounded(int decimals) const
{
    return rounded(decimals, Rounding::HalfAwayFromZero);
}

Money Money::rounded(int decimals, Rounding rounding) const
{
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    if (step == 1)
        return *this;
    return fromRaw(clamp128(divRound(raw_, step, rounding) * step));
}

Money Money::operator*(double factor) const
{
    return times(factor, Rounding::HalfAwayFromZero);
}

Money Money::times(Money other, Rounding rounding) const
{
    return fromRaw(clamp128(divRound(static_cast<__int128>(raw_) * other.raw_, Scale, rounding)));
}

Money Money::times(double factor, Rounding rounding) const
{
    return fromRaw(saturate(roundValue(static_cast<long double>(raw_) * factor, rounding)));
}

} // namespace text
