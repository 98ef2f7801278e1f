#include "UiPrinters.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyFilter.h"
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using text::Money;

TEST(Currency, FormatTable)
{
    struct Case {
        int64_t raw;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {0, 2, "0,00"},      {12345000, 2, "1.234,50"}, {12345678910, 2, "1.234.567,89"}, {-5000, 2, "-0,50"},
        {50, 2, "0,01"},                       // half away from zero
        {-50, 2, "-0,01"},   {-40, 2, "0,00"}, // no "-0,00"
        {12345, 3, "1,235"}, {9995000, 0, "1.000"},     {1000000000, 2, "100.000,00"},    {1234, 4, "0,1234"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::formatCurrency(Money::fromRaw(c.raw), c.decimals), QString::fromUtf8(c.text)) << c.raw;
}

TEST(Currency, ParseTable)
{
    struct Case {
        const char *text;
        std::optional<int64_t> raw;
    };
    const Case cases[] = {
        {"1.234,56", 12345600},
        {"", 0},
        {"  12 ", 120000},
        {",5", 5000},
        {"-3,25", -32500},
        {"1,23456", 12346},
        {"1,23454", 12345},
        {"1.2.3", 1230000}, // every point is dropped
        {"00012", 120000},
        {"99999999999999", 999999999999990000},
        {"999999999999999", std::nullopt}, // more than 14 integer digits
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto m = ui::parseCurrency(QString::fromUtf8(c.text));
        if (c.raw) {
            ASSERT_TRUE(m.has_value()) << c.text;
            EXPECT_EQ(m->raw(), *c.raw) << c.text;
        } else {
            EXPECT_FALSE(m.has_value()) << c.text;
        }
    }
}

TEST(CurrencyEdit, TypingReplacesAndEnterFormats)
{
    ui::CurrencyEdit e;
    e.setValue(12.5);
    EXPECT_EQ(e.text(), QStringLiteral("12,50"));
    e.show();
    e.setFocus();
    e.selectAll(); // what entering the field does
    QTest::keyClicks(&e, QStringLiteral("1234,5"));
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_EQ(e.text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(e.value(), Money::fromRaw(12345000));
    EXPECT_DOUBLE_EQ(e.valueAsDouble(), 1234.5);
}

TEST(CurrencyEdit, AcceptsOnlyDigitsOneCommaAndBackspace)
{
    struct Case {
        const char *keys;
        const char *text;
    };
    const Case cases[] = {
        {"12a3", "123"}, {"1,2,3", "1,23"}, {"7.25", "7,25"}, {"1,234", "1,23"}, {"-5", "5"},
    };
    for (const auto &c : cases) {
        ui::CurrencyEdit e;
        e.clear();
        QTest::keyClicks(&e, QString::fromUtf8(c.keys));
        EXPECT_EQ(e.text(), QString::fromUtf8(c.text)) << c.keys;
    }
    ui::CurrencyEdit e;
    e.clear();
    QTest::keyClicks(&e, QStringLiteral("45"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("4"));
}

TEST(CurrencyEdit, DecimalsAndNegatives)
{
    ui::CurrencyEdit e;
    e.setDecimals(3);
    e.setValue(Money::fromRaw(12345));
    EXPECT_EQ(e.text(), QStringLiteral("1,235"));
    e.setValue(-2.0); // refused unless allowed
    EXPECT_EQ(e.value(), Money());
    e.setAllowNegative(true);
    e.setValue(-2.0);
    EXPECT_EQ(e.text(), QStringLiteral("-2,000"));
    EXPECT_EQ(e.value(), Money::fromUnits(-2));
}

TEST(DateEdit, CompleteIncompleteAndInvalid)
{
    struct Case {
        const char *keys;
        QDate date;
    };
    const Case cases[] = {
        {"17122026", QDate(2026, 12, 17)},
        {"1712", QDate()},
        {"31022026", QDate()},
        {"0a1b0c12027", QDate(2027, 1, 1)}, // letters do not go in
    };
    for (const auto &c : cases) {
        ui::DateEdit e;
        e.setCursorPosition(0);
        QTest::keyClicks(&e, QString::fromUtf8(c.keys));
        EXPECT_EQ(e.value(), c.date) << c.keys;
        EXPECT_EQ(e.isComplete(), c.date.isValid()) << c.keys;
    }
    ui::DateEdit e;
    e.setDate(QDate(2027, 1, 5));
    EXPECT_EQ(e.text(), QStringLiteral("05/01/2027"));
    EXPECT_EQ(e.dateText(), QStringLiteral("05/01/2027"));
    e.setDate(QDate());
    EXPECT_FALSE(e.isComplete());
    EXPECT_EQ(e.dateText(), QString());
}

TEST(KeyFilter, PresetsAcceptOnlyTheirCharacters)
{
    struct Case {
        ui::KeyFilter::Preset preset;
        int key;
        const char *text;
        Qt::KeyboardModifiers mods;
        bool accepted;
    };
    const Case cases[] = {
        {ui::KeyFilter::Digits, Qt::Key_5, "5", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_A, "a", Qt::NoModifier, false},
        {ui::KeyFilter::Digits, Qt::Key_Comma, ",", Qt::NoModifier, false},
        {ui::KeyFilter::DigitsComma, Qt::Key_Comma, ",", Qt::NoModifier, true},
        {ui::KeyFilter::DigitsComma, Qt::Key_Period, ".", Qt::NoModifier, false},
        {ui::KeyFilter::DigitsComma, Qt::Key_A, "A", Qt::ShiftModifier, false},
        {ui::KeyFilter::Digits, Qt::Key_Backspace, "\b", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_Return, "\r", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_Tab, "\t", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_Delete, "\x7f", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_Left, "", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_F5, "", Qt::NoModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_C, "\x03", Qt::ControlModifier, true},
        {ui::KeyFilter::Digits, Qt::Key_V, "\x16", Qt::ControlModifier, false}, // paste
    };
    for (const auto &c : cases) {
        ui::KeyFilter f(c.preset);
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(f.accepts(e), c.accepted) << c.key << " " << c.text;
    }
}

TEST(KeyFilter, InstalledOnAnEdit)
{
    QLineEdit digits;
    ui::KeyFilter::install(&digits, ui::KeyFilter::Digits);
    QTest::keyClicks(&digits, QStringLiteral("a1,b2"));
    EXPECT_EQ(digits.text(), QStringLiteral("12"));
    QTest::keyClick(&digits, Qt::Key_Backspace);
    EXPECT_EQ(digits.text(), QStringLiteral("1"));

    QLineEdit amount;
    ui::KeyFilter::install(&amount, ui::KeyFilter::DigitsComma);
    QTest::keyClicks(&amount, QStringLiteral("a1,b2"));
    EXPECT_EQ(amount.text(), QStringLiteral("1,2"));
}

TEST(CurrencyEdit, EnteringTheFieldSelectsEverything)
{
    ui::CurrencyEdit e;
    e.setValue(Money::fromUnits(1500));
    e.setCursorPosition(2);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&e, &in);
    EXPECT_EQ(e.selectedText(), QStringLiteral("1.500,00"));
    QTest::keyClicks(&e, QStringLiteral("3"));
    EXPECT_EQ(e.value(), Money::fromUnits(3));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&e, &out);
    EXPECT_EQ(e.text(), QStringLiteral("3,00"));
}
