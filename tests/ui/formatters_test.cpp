/*
 * Checks the texts the interface shows for amounts and times, and the steps between two decimals.
 * The free functions and DecimalTween are tested with tables, then UiFormatters with the mixed
 * value types QML passes in. There, input that is no decimal must end in a fixed text and not in
 * an error.
 */
#include "uiformatters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvi;

TEST(FormatMoney, CutsToTwoDigitsAndGroups)
{
    struct Case {
        const char *amount;
        const char *text;
    };
    // The amounts are strings, so no double can spoil a digit before the formatter sees it.
    // "999.999" shows why cutting matters for grouping too: rounding would carry into "1,000.00".
    const Case cases[] = {
        {"1234567.891", "1,234,567.89"},
        {"0", "0.00"},
        {"5", "5.00"},
        {"100", "100.00"},
        {"1000", "1,000.00"},
        {"123456", "123,456.00"},
        {"-1234.5", "-1,234.50"},
        {"12.349", "12.34"},
        {"-12.349", "-12.34"},
        {"0.999", "0.99"},
        {"999.999", "999.99"},
        // Cut, never rounded, and a value cut to zero loses its sign.
        {"-0.009", "0.00"},
        {"-0.001", "0.00"},
        {"1e3", "1,000.00"},
        // Beyond the 15 digits a double holds, every digit stays.
        {"12345678901234567890.129", "12,345,678,901,234,567,890.12"},
        {"-98765432109876543210.999", "-98,765,432,109,876,543,210.99"},
        {"99999999999999999999.995", "99,999,999,999,999,999,999.99"},
        {"0.00000000000000000001", "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatMoney(Decimal::parse(std::string_view(c.amount))), QString::fromLatin1(c.text)) << c.amount;
}

TEST(FormatMoney, FromQmlValues)
{
    // A string, a double, an integer and a Decimal all have to end in the same two-digit cut.
    UiFormatters f;
    EXPECT_EQ(f.formatMoney(QStringLiteral("1234.567")), "1,234.56");
    EXPECT_EQ(f.formatMoney(0.1), "0.10");
    EXPECT_EQ(f.formatMoney(-42), "-42.00");
    EXPECT_EQ(f.formatMoney(QVariant::fromValue(Decimal::parse("7.777"))), "7.77");
    // What is no decimal shows the app's placeholder instead of a wrong figure.
    for (const QVariant &bad : {QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("")), QVariant(),
                                QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(QVariantMap{})})
        EXPECT_EQ(f.formatMoney(bad), "--") << bad.typeName();
}

TEST(FormatDayMonthYearTime, DayWithoutLeadingZero)
{
    struct Case {
        QDateTime at;
        const char *text;
    };
    // Only the day drops its leading zero; month, hours, minutes and seconds keep two digits. An
    // invalid time gives an empty text.
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "5/03/2024 14:07:09"},
        {QDateTime(QDate(1999, 12, 25), QTime(9, 0, 0)), "25/12/1999 09:00:00"},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)), "1/01/2024 00:00:00"},
        {QDateTime(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDayMonthYearTime(c.at), QString::fromLatin1(c.text));
}

TEST(DecimalTween, ExactAtEveryStep)
{
    const DecimalTween tween{Decimal::parse("10"), Decimal::parse("20")};
    struct Case {
        double t;
        const char *value;
    };
    // The values follow begin + (end - begin) * t: for 0.3 that is 10 + 10 * 0.3 = 13. Comparing
    // text leaves no room for a binary remainder such as 13.0000001. A t above 1 is not clamped:
    // 1.25 gives 10 + 12.5 = 22.5.
    for (Case c : {Case{0, "10"}, Case{1, "20"}, Case{0.5, "15"}, Case{0.1, "11"}, Case{0.3, "13"}, Case{1.25, "22.5"}})
        EXPECT_EQ(tween.at(c.t).toString(), QString::fromLatin1(c.value)) << c.t;

    // Long amounts reach their end exactly.
    const DecimalTween big{Decimal::parse("12345678901234567890.12"), Decimal::parse("-98765432109876543210.99")};
    // Both ends are compared as decimals, so the last cent of a 20-digit amount counts.
    EXPECT_EQ(big.at(0), big.begin);
    EXPECT_EQ(big.at(1), big.end);

    // A t that is not finite falls back to the beginning, and infinity does not count as having
    // arrived.
    EXPECT_EQ(tween.at(std::numeric_limits<double>::quiet_NaN()), tween.begin);
    EXPECT_EQ(tween.at(std::numeric_limits<double>::infinity()), tween.begin);

    UiFormatters f;
    // Halfway from 0 to 100.5 is 50.25, not cut to money digits. An end that cannot be parsed
    // gives an empty text here, unlike the "--" of formatMoney.
    EXPECT_EQ(f.tweenDecimal(QStringLiteral("0"), QStringLiteral("100.5"), 0.5), "50.25");
    EXPECT_EQ(f.tweenDecimal(QStringLiteral("x"), QStringLiteral("1"), 0.5), "");
}
