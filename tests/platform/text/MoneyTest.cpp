#include "platform/text/Money.h"
#include <gtest/gtest.h>
#include <limits>

using text::Money;
using text::Rounding;

TEST(Money, FromDoubleRoundsWhatTheUserSees)
{
    EXPECT_EQ(Money::fromDouble(2.00005).raw(), 20001); // the double is 2.0000499999...
    EXPECT_EQ(Money::fromDouble(-2.00005).raw(), -20001);
    EXPECT_EQ(Money::fromDouble(12.34).raw(), 123400);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ(Money::fromDouble(1e300).raw(), std::numeric_limits<int64_t>::max());
}

TEST(Money, HalvesToEven)
{
    // 1/32 is exact in binary: 312.5 ten-thousandths is a true half.
    EXPECT_EQ(Money::fromDouble(0.03125, Rounding::HalfEven).raw(), 312);
    EXPECT_EQ(Money::fromDouble(0.03125, Rounding::HalfAwayFromZero).raw(), 313);
    EXPECT_EQ(Money::fromDouble(-0.03125, Rounding::HalfEven).raw(), -312);
    EXPECT_EQ(Money::fromDouble(0.09375, Rounding::HalfEven).raw(), 938); // 937.5 -> even neighbour 938

    const struct {
        int64_t raw;
        int decimals;
        int64_t even;
        int64_t away;
    } cases[] = {
        {12250, 2, 12200, 12300}, {12350, 2, 12400, 12400}, {-12250, 2, -12200, -12300}, {12345, 2, 12300, 12300},
        {15000, 0, 20000, 20000}, {25000, 0, 20000, 30000}, {12345, 4, 12345, 12345},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::fromRaw(c.raw).rounded(c.decimals, Rounding::HalfEven).raw(), c.even) << c.raw;
        EXPECT_EQ(Money::fromRaw(c.raw).rounded(c.decimals).raw(), c.away) << c.raw;
    }
}

TEST(Money, ProductsRoundToFourDecimals)
{
    const Money a = Money::fromRaw(10001); // 1.0001
    const Money half = Money::fromRaw(5000);
    EXPECT_EQ(a.times(half).raw(), 5000); // 0.50005 -> 0.5000 (even)
    EXPECT_EQ(a.times(half, Rounding::HalfAwayFromZero).raw(), 5001);
    EXPECT_EQ(Money::fromRaw(10003).times(half).raw(), 5002); // 0.50015 -> 0.5002
    EXPECT_EQ((-a).times(half).raw(), -5000);
    // Big amounts do not overflow in the intermediate product.
    EXPECT_EQ(Money::fromUnits(900000000).times(Money::fromUnits(1000)).raw(), Money::fromUnits(900000000000).raw());
    EXPECT_EQ((Money::fromUnits(3) * 0.5).raw(), 15000);
    EXPECT_EQ(Money::fromRaw(5).times(0.5, Rounding::HalfEven).raw(), 2);
    EXPECT_EQ(Money::fromRaw(5).times(0.5, Rounding::HalfAwayFromZero).raw(), 3);
}
