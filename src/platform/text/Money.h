#pragma once
#include <QString>
#include <cstdint>
#include <compare>

namespace text {

// Fixed-point currency with four decimals (value x 10^4), as amounts are stored (NUMERIC(18,4)).
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t raw) { Money m; m.raw_ = raw; return m; }
    static constexpr Money fromUnits(int64_t units) { return fromRaw(units * 10000); }
    // Rounds half away from zero to the fourth decimal.
    static Money fromDouble(double value);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // Rounds half away from zero to `decimals` places (0..4).
    Money rounded(int decimals) const;

    constexpr Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Money operator-() const { return fromRaw(-raw_); }
    Money &operator+=(Money o) { raw_ += o.raw_; return *this; }
    Money &operator-=(Money o) { raw_ -= o.raw_; return *this; }
    // Product with a quantity or factor, rounded half away from zero to four decimals.
    Money operator*(double factor) const;
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return raw_ == 0; }

private:
    int64_t raw_ = 0;
};

} // namespace text
