#pragma once
#include <QString>
#include <compare>
#include <cstdint>

namespace text
{

// How a value is brought to fewer decimals.
enum class Rounding {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3 (the formatting masks, typed amounts)
    HalfEven,         // 2.5 -> 2, 3.5 -> 4 (currency products and shares)
};

// Fixed-point currency with four decimals (value x 10^4), as amounts are stored (NUMERIC(18,4)).
class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.raw_ = raw;
        return m;
    }
    static constexpr Money fromUnits(int64_t units) { return fromRaw(units * Scale); }
    // Rounds half away from zero to the fourth decimal.
    static Money fromDouble(double value);
    // The binary value times 10^4 rounded as asked (HalfEven is how a floating-point result
    // becomes a currency value). Values outside the range saturate; NaN gives 0.
    static Money fromDouble(double value, Rounding rounding);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // All four decimals with a point, no grouping ("-12.3400"): the form SQL and logs read.
    QString toPlainText() const;
    // Rounds half away from zero to `decimals` places (0..4).
    Money rounded(int decimals) const;
    Money rounded(int decimals, Rounding rounding) const;

    constexpr Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Money operator-() const { return fromRaw(-raw_); }
    Money &operator+=(Money o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Money &operator-=(Money o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    // Product with a quantity or factor, rounded half away from zero to four decimals.
    Money operator*(double factor) const;
    // Exact product of two currency values rounded to four decimals (halves to even by default,
    // as currency arithmetic does).
    Money times(Money other, Rounding rounding = Rounding::HalfEven) const;
    // Product with a floating-point factor, rounded as asked.
    Money times(double factor, Rounding rounding) const;
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return raw_ == 0; }

private:
    int64_t raw_ = 0;
};

} // namespace text
