#include "platform/text/Money.h"
#include <cmath>

namespace text {

Money Money::fromDouble(double value)
{
    return fromRaw(static_cast<int64_t>(std::llround(value * 10000.0)));
}

Money Money::rounded(int decimals) const
{
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    if (step == 1)
        return *this;
    const int64_t half = step / 2;
    const int64_t q = raw_ >= 0 ? (raw_ + half) / step : -((-raw_ + half) / step);
    return fromRaw(q * step);
}

Money Money::operator*(double factor) const
{
    return fromRaw(static_cast<int64_t>(std::llround(static_cast<long double>(raw_) * factor)));
}

} // namespace text
