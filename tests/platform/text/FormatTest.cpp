#include "platform/text/Format.h"
#include "platform/text/QtPrinters.h"
#include <QLocale>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using text::EmptyText;
using text::Money;

namespace
{

double dbl(const char *s)
{
    double v = 0;
    std::from_chars(s, s + std::strlen(s), v); // not strtod: the tests change the C locale
    return v;
}

// Exact Money from a decimal text written with a point ("-1234.5").
Money money(const char *s)
{
    std::string t(s);
    const bool neg = !t.empty() && t[0] == '-';
    if (neg)
        t.erase(0, 1);
    const auto dot = t.find('.');
    std::string i = dot == std::string::npos ? t : t.substr(0, dot);
    std::string f = dot == std::string::npos ? "" : t.substr(dot + 1);
    f.resize(4, '0');
    const int64_t raw = std::stoll(i + f);
    return Money::fromRaw(neg ? -raw : raw);
}

struct MaskCase {
    const char *mask;
    const char *value; // decimal text with a point
    const char *expected;
    enum { Both, DoubleOnly, MoneyOnly } as;
};
constexpr auto Both = MaskCase::Both;
constexpr auto DoubleOnly = MaskCase::DoubleOnly; // more than four decimals or beyond Money
constexpr auto MoneyOnly = MaskCase::MoneyOnly;   // more than the 15 digits a double holds

// One table for every mask the screens and printouts use.
const MaskCase maskCases[] = {
    {"####0.00", "0", "0,00", Both},
    {"####0.00", "12.5", "12,50", Both},
    {"####0.00", "2.675", "2,68", Both}, // the double holds 2.67499..., the user sees 2.675
    {"####0.00", "2.665", "2,67", Both}, // half away from zero, not to even
    {"####0.00", "-2.675", "-2,68", Both},
    {"####0.00", "0.005", "0,01", Both},
    {"####0.00", "-0.005", "-0,01", Both},
    {"####0.00", "-0.004", "0,00", Both}, // rounds to zero: no sign
    {"####0.00", "99999.995", "100000,00", Both},
    {"####0.00", "1234567.891", "1234567,89", Both},
    {"###0.00", "-32.4", "-32,40", Both},
    {"#####0.00", "5", "5,00", Both},
    {"###0.000", "1.5", "1,500", Both},
    {"###0.000", "0.0005", "0,001", Both},
    {"###0.000", "-12.3456", "-12,346", Both},
    {"####0.000", "1", "1,000", Both},
    {"##0.000", "0.25", "0,250", Both},
    {"#0.000", "1234.5", "1234,500", Both},
    {"#,##0.000", "1234.5678", "1.234,568", Both},
    {"#####0.000", "10", "10,000", Both},
    {"####0.0000", "1.23456", "1,2346", DoubleOnly},
    {"####0.0000", "-0.0001", "-0,0001", Both},
    {"0,0000", "1234", "01.234", Both}, // a comma only switches grouping on; no decimal point
    {"####0.000000", "1.5", "1,500000", Both},
    {"####0.000000", "0.1234567", "0,123457", DoubleOnly},
    {"###0.000000", "12.3456", "12,345600", Both},
    {"#,##0.00", "0", "0,00", Both},
    {"#,##0.00", "0.5", "0,50", Both},
    {"#,##0.00", "123", "123,00", Both},
    {"#,##0.00", "1234.5", "1.234,50", Both},
    {"#,##0.00", "-1234.5", "-1.234,50", Both},
    {"#,##0.00", "999.999", "1.000,00", Both},
    {"#,##0.00", "1234567890.12", "1.234.567.890,12", Both},
    {"#,##0.00", "922337203685477.5807", "922.337.203.685.477,58", MoneyOnly},
    {"#,##0.00", "-922337203685477.5807", "-922.337.203.685.477,58", MoneyOnly},
    {"#,##0.00", "123456789012.34", "123.456.789.012,34", Both},
    {"##,##0.00", "12345", "12.345,00", Both},
    {"###,##0.00", "-100000", "-100.000,00", Both},
    {"#,###,##0.00", "1234567.5", "1.234.567,50", Both},
    {"###,###,##0.00", "1000000", "1.000.000,00", Both},
    {"###,###0.00", "1234.5", "1.234,50", Both},
    {"###,###,###0.00", "12", "12,00", Both},
    {"#,##0", "0", "0", Both},
    {"#,##0", "0.5", "1", Both},
    {"#,##0", "2.5", "3", Both},
    {"#,##0", "-0.4", "0", Both},
    {"#,##0", "1499.5", "1.500", Both},
    {"#,##0", "1234567", "1.234.567", Both},
    {"#,##0", "100000000000000000000", "100.000.000.000.000.000.000", DoubleOnly},
    {"####0", "12.5", "13", Both},
    {"####0", "-12.5", "-13", Both},
    {"###0", "7", "7", Both},
    {"0.00", "0.125", "0,13", Both},
    {"0.00", "1e-10", "0,00", DoubleOnly},
    {"00", "5", "05", Both},
    {"00", "123", "123", Both},
    {"000000", "42", "000042", Both},
    {"00000000", "0", "00000000", Both},
    {"00000000000", "12345678901", "12345678901", Both},
    {"0", "-0", "0", Both},
    {"#.##", "0.5", ",5", Both},
    {"#.##", "1", "1", Both},
    {"#.##", "0", "", Both},
    {"0.000;-,0.000", "-1234.5", "-1.234,500", Both},
    {"0.000;-,0.000", "1234.5", "1234,500", Both},
    {"0.00;(0.00);zero", "-1.5", "(1,50)", Both},
    {"0.00;(0.00);zero", "0", "zero", Both},
    {"0.00;(0.00);zero", "-0.001", "zero", Both},
    {"'R$ '#,##0.00", "1234.5", "R$ 1.234,50", Both},
    {"'R$ '#,##0.00", "-1", "-R$ 1,00", Both},
    {"0.00 \"kg\"", "1.5", "1,50 kg", Both},
    {"", "1.5", "1,5", Both},
};

void runMaskTable()
{
    for (const MaskCase &c : maskCases) {
        SCOPED_TRACE(std::string("mask \"") + c.mask + "\" value " + c.value);
        if (c.as != MoneyOnly) {
            EXPECT_EQ(text::formatFloat(QString::fromLatin1(c.mask), dbl(c.value)), QString::fromUtf8(c.expected));
        }
        if (c.as != DoubleOnly) {
            EXPECT_EQ(text::formatFloat(QString::fromLatin1(c.mask), money(c.value)), QString::fromUtf8(c.expected));
        }
    }
}

// Sets the C library and Qt to a locale for one test, then restores them.
class FormatLocale : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        savedC_ = std::setlocale(LC_ALL, nullptr);
        savedQt_ = QLocale();
        const char *name = GetParam();
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr)
            << "locale " << name << " is missing (scripts/install-deps.sh generates it)";
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, savedC_.c_str());
        QLocale::setDefault(savedQt_);
    }

private:
    std::string savedC_;
    QLocale savedQt_;
};

} // namespace

TEST_P(FormatLocale, MasksIgnoreTheMachineLocale)
{
    runMaskTable();
}

TEST_P(FormatLocale, ParsingIgnoresTheMachineLocale)
{
    EXPECT_EQ(text::parseAmount(u"1.234,56"), Money::fromRaw(12345600));
    EXPECT_EQ(text::parseDouble(u"1.234,56"), 1234.56);
    EXPECT_EQ(text::formatGeneral(0.5), u"0,5");
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatLocale, ::testing::Values("C", "pt_BR.UTF-8", "C.UTF-8"));

TEST(Format, NonFiniteValues)
{
    EXPECT_EQ(text::formatFloat(u"0.00", std::numeric_limits<double>::quiet_NaN()), u"NAN");
    EXPECT_EQ(text::formatFloat(u"0.00", std::numeric_limits<double>::infinity()), u"INF");
    EXPECT_EQ(text::formatFloat(u"0.00", -std::numeric_limits<double>::infinity()), u"-INF");
}

TEST(Format, MostNegativeMoney)
{
    EXPECT_EQ(text::formatFloat(u"#,##0.0000", Money::fromRaw(std::numeric_limits<int64_t>::min())),
              u"-922.337.203.685.477,5808");
}

TEST(Format, GeneralText)
{
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-1.5, "-1,5"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {1.1 * 1.1, "1,21"},
        {1e20, "1E20"},
        {1e-6, "1E-6"},
        {-2.5e-7, "-2,5E-7"},
        {0.00001, "0,00001"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0,333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::formatGeneral(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(Parse, AmountsAndDoubles)
{
    const struct {
        const char *text;
        std::optional<int64_t> raw; // Money x 10^4; nullopt: not a number
    } cases[] = {
        {"1.234,56", 12345600},
        {"12,5", 125000},
        {" 3 ", 30000},
        {"-1,5", -15000},
        {"+2", 20000},
        {",5", 5000},
        {"1,", 10000},
        {"1.2.3", 1230000}, // every point is dropped, wherever it stands
        {"0,00005", 1},     // beyond four decimals: half away from zero
        {"0,00004", 0},
        {"-0,00005", -1},
        {"922.337.203.685.477,5807", 9223372036854775807}, // the largest Money
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {"R$ 1,00", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        const auto amount = text::parseAmount(t);
        const auto d = text::parseDouble(t);
        if (c.raw) {
            ASSERT_TRUE(amount.has_value());
            EXPECT_EQ(amount->raw(), *c.raw);
            EXPECT_NO_THROW(text::toAmount(t));
            ASSERT_TRUE(d.has_value());
            EXPECT_NEAR(*d, static_cast<double>(*c.raw) / 10000.0, std::fabs(*d) * 1e-12 + 1e-4);
        } else {
            EXPECT_FALSE(amount.has_value());
            EXPECT_FALSE(d.has_value());
            EXPECT_THROW(text::toAmount(t), text::ConversionError);
            EXPECT_THROW(text::toDouble(t), text::ConversionError);
        }
    }
    // Beyond the range of Money, still a double.
    EXPECT_EQ(text::parseAmount(u"9999999999999999"), std::nullopt);
    EXPECT_EQ(text::parseAmount(u"922.337.203.685.477,5808"), std::nullopt);
    EXPECT_EQ(text::parseDouble(u"9999999999999999"), 9999999999999999.0);
    EXPECT_EQ(text::parseDouble(u"0,1"), 0.1);
}

TEST(Parse, EmptyTextIsZeroOnlyWhenAsked)
{
    EXPECT_EQ(text::parseAmount(u"", EmptyText::IsZero), Money());
    EXPECT_EQ(text::parseAmount(u"  ", EmptyText::IsZero), Money());
    EXPECT_EQ(text::parseDouble(u"", EmptyText::IsZero), 0.0);
    EXPECT_EQ(text::parseInteger(u"", EmptyText::IsZero), 0);
    EXPECT_EQ(text::parseAmount(u"abc", EmptyText::IsZero), std::nullopt);
    EXPECT_EQ(text::parseAmount(u""), std::nullopt);
    try {
        text::toAmount(u"abc");
        FAIL() << "no conversion error";
    } catch (const text::ConversionError &e) {
        EXPECT_EQ(e.text(), u"'abc' não é um valor numérico válido");
    }
}

TEST(Parse, Integers)
{
    EXPECT_EQ(text::parseInteger(u" 42 "), 42);
    EXPECT_EQ(text::parseInteger(u"-7"), -7);
    EXPECT_EQ(text::parseInteger(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(text::parseInteger(u"9223372036854775808"), std::nullopt);
    EXPECT_EQ(text::parseInteger(u"1.000"), std::nullopt);
    EXPECT_EQ(text::parseInteger(u"1,5"), std::nullopt);
    EXPECT_EQ(text::parseInteger(u"12a"), std::nullopt);
    try {
        text::toInteger(u"X1");
        FAIL() << "no conversion error";
    } catch (const text::ConversionError &e) {
        EXPECT_EQ(e.text(), u"'X1' não é um valor inteiro válido");
    }
}

TEST(Dates, FormatAndStrictParse)
{
    const QDate leap(2024, 2, 29);
    EXPECT_EQ(text::formatDate(leap), u"29/02/2024");
    EXPECT_EQ(text::formatDateDots(leap), u"29.02.2024");
    EXPECT_EQ(text::formatIsoDate(leap), u"2024-02-29");
    EXPECT_EQ(text::formatDate(QDate(1111, 11, 11)), u"11/11/1111"); // the seed of missing till dates
    EXPECT_EQ(text::formatDate(QDate()), u"");
    EXPECT_EQ(text::formatTime(QTime(7, 5, 9)), u"07:05:09");
    EXPECT_EQ(text::formatDateTime(QDateTime(leap, QTime(23, 59, 59))), u"29/02/2024 23:59:59");

    EXPECT_EQ(text::parseDate(u"29/02/2024"), leap);
    EXPECT_EQ(text::parseDate(u" 11/11/1111 "), QDate(1111, 11, 11));
    EXPECT_EQ(text::parseDateDots(u"29.02.2024"), leap);
    EXPECT_EQ(text::parseIsoDate(u"2024-02-29"), leap);
    for (const char *bad : {"29/02/2023", "31/04/2024", "1/2/2024", "01/02/24", "01-02-2024", "aa/bb/cccc", "",
                            "01/13/2024", "00/01/2024", "01/02/2024x"}) {
        EXPECT_EQ(text::parseDate(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
    EXPECT_EQ(text::parseDateDots(u"29/02/2024"), std::nullopt);
    EXPECT_EQ(text::parseIsoDate(u"2024-2-29"), std::nullopt);

    EXPECT_EQ(text::parseTime(u"23:59:59"), QTime(23, 59, 59));
    for (const char *bad : {"24:00:00", "7:05:00", "07:60:00", "07:05", "07.05.00"})
        EXPECT_EQ(text::parseTime(QString::fromLatin1(bad)), std::nullopt) << bad;

    EXPECT_EQ(text::parseDateTime(u"17/12/2026 06:43:26"), QDateTime(QDate(2026, 12, 17), QTime(6, 43, 26)));
    EXPECT_EQ(text::parseDateTime(u"17/12/2026  06:43:26"), std::nullopt);
    EXPECT_EQ(text::parseDateTime(u"17/12/2026"), std::nullopt);
}

TEST(Rounding, HalfEvenToWholeNumbers)
{
    const struct {
        double value;
        qint64 expected;
    } cases[] = {
        {0.5, 0},    {1.5, 2},    {2.5, 2}, {3.5, 4},   {-0.5, 0}, {-1.5, -2},         {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {6.5, 6}, {-7.0, -7}, {0, 0},    {133.3984375, 133}, {4 * 137.5 / 100, 6}, // 5.5
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::roundHalfEven(c.value), c.expected) << c.value;
}
