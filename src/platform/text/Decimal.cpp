#include "platform/text/Decimal.h"
#include <charconv>
#include <cmath>

namespace text::detail
{

namespace
{

void normalise(Decimal &d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= static_cast<int>(first);
    const auto last = d.digits.find_last_not_of('0');
    d.digits.erase(last + 1);
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // to_chars ignores the C locale, unlike printf.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    int exponent = std::stoi(s.substr(e + 1));
    mant.erase(1, 1); // the '.'
    d.digits = mant;
    d.point = exponent + 1;
    normalise(d);
    return d;
}

Decimal Decimal::fromScaled(int64_t raw, int scale)
{
    Decimal d;
    if (raw == 0)
        return d;
    d.negative = raw < 0;
    uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    d.digits = std::to_string(mag);
    d.point = static_cast<int>(d.digits.size()) - scale;
    normalise(d);
    return d;
}

void Decimal::round(int decimals)
{
    const int keep = point + decimals; // digits that survive
    if (keep >= static_cast<int>(digits.size()))
        return;
    if (keep < 0) {
        digits.clear();
        point = 0;
        return;
    }
    const bool up = digits[keep] >= '5';
    digits.erase(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    normalise(*this);
}

std::string Decimal::integerDigits() const
{
    if (point <= 0 || digits.empty())
        return {};
    std::string s = digits.substr(0, static_cast<size_t>(point));
    if (static_cast<int>(s.size()) < point)
        s.append(point - s.size(), '0');
    return s;
}

std::string Decimal::fractionDigits(int n) const
{
    std::string s;
    s.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int idx = point + i;
        s.push_back(idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[idx] : '0');
    }
    return s;
}

} // namespace text::detail
