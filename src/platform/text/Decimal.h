#pragma once
#include <cstdint>
#include <string>

namespace text::detail
{

// A decimal number as digits and the position of the decimal point, so that formatting and
// rounding work on what the user sees rather than on the binary value.
// value = 0.d1d2...dn x 10^point, i.e. `point` digits stand before the decimal point.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int point = 0;

    bool isZero() const { return digits.empty(); }
    // 15 significant digits: the precision a double carries, so 2.675 is 2.675 and not 2.67499...
    static Decimal fromDouble(double value);
    // raw / 10^scale, exactly.
    static Decimal fromScaled(int64_t raw, int scale);
    // Rounds half away from zero to `decimals` places after the point.
    void round(int decimals);
    // The digits before the point ("" when the integer part is 0).
    std::string integerDigits() const;
    // Exactly n digits after the point (zero-filled).
    std::string fractionDigits(int n) const;
};

} // namespace text::detail
