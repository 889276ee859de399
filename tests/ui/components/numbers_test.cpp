/*
 * Checks how decimal amounts given as strings turn into display text, at rest and while counting.
 * One test runs a table of values through the static functions of SignedNumberFormat; the other
 * two give a DecimalAnimator a value, complete it as QML would, and compare its text while the
 * count runs and after it ends. Amounts stay strings from input to expectation, so digits that a
 * double would drop are compared too.
 */
#include "decimalanimator.h"
#include "signednumberformat.h"
#include "testutil.h"

#include "qtprinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvi;

TEST(SignedNumberText, SignDigitsAndMoney)
{
    struct Case {
        const char *value;
        int digits;
        bool money;
        const char *suffix;
        const char *text;
        int sign;
    };
    // A value that is no number gives "--" without its suffix, and sign 0, the same sign as zero.
    const Case cases[] = {
        {"0", 2, false, "%", "0.00%", 0},
        {"12.3", 2, true, "", "+12.30", 1},
        {"-1234.567", 2, true, "", "-1,234.56", -1}, // money cuts toward zero
        {"1.23456", 4, true, "", "+1.23", 1},         // money ignores the digits
        // Sign and colour follow the value before rounding.
        {"0.001", 2, false, "", "+0.00", 1},
        {"-0.001", 2, false, "", "0.00", -1},
        // Exact rounding, halves away from zero.
        {"0.125", 2, false, "", "+0.13", 1},
        {"-0.125", 2, false, "", "-0.13", -1},
        {"2.675", 2, false, "", "+2.68", 1}, // 2.67 through a double
        {"12.5", 0, false, "x", "+13x", 1},
        {"-12.5", 0, false, "", "-13", -1},
        {"7", -3, false, "", "+7", 1},
        {"123456789012345678.999", 2, true, "", "+123,456,789,012,345,678.99", 1},
        {"abc", 2, false, "%", "--", 0},
        {"", 2, true, "", "--", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(SignedNumberFormat::text(value, c.digits, c.money, QString::fromLatin1(c.suffix)),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(SignedNumberFormat::sign(value), c.sign);
    }
}

TEST(AnimatedMoneyText, CountsUpFromZeroThenMovesOnFromTheShownAmount)
{
    test::ClockSpeed fast(50); // the 1 s count takes 20 ms
    DecimalAnimator a;
    a.setValue(QStringLiteral("1000"));
    a.componentComplete();
    EXPECT_EQ(a.text(), "0.00");
    EXPECT_EQ(a.finalText(), "1,000.00"); // what the count ends on, from the start
    EXPECT_TRUE(a.running());
    ASSERT_TRUE(test::waitUntil([&] { return !a.running(); }));
    EXPECT_EQ(a.text(), "1,000.00");

    a.setValue(QStringLiteral("500"));
    EXPECT_EQ(a.current(), "1000"); // starts from the amount on screen
    // Halfway from 1000 to 500 is 750. No event loop runs between seek and the check, so the count
    // cannot move on in between.
    a.seek(0.5);
    EXPECT_EQ(a.text(), "750.00");
    ASSERT_TRUE(test::waitUntil([&] { return !a.running(); }));
    EXPECT_EQ(a.current(), "500");

    a.setValue(QStringLiteral("not a number"));
    EXPECT_EQ(a.text(), "--");
    EXPECT_EQ(a.finalText(), "--");
    EXPECT_FALSE(a.running());
}

TEST(AnimatedMoneyText, KeepsEveryDigitOfLongAmounts)
{
    DecimalAnimator a;
    a.setDuration(0);
    a.setValue(QStringLiteral("98765432109876543.219"));
    a.componentComplete();
    EXPECT_EQ(a.text(), "98,765,432,109,876,543.21");
    a.setDuration(1000);
    a.setValue(QStringLiteral("0"));
    a.seek(0.5);
    // Half of the 20-digit start amount, exact to the fourth decimal; a double keeps only about 16
    // digits.
    EXPECT_EQ(a.current(), "49382716054938271.6095");
}
