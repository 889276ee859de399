/*
 * Pins down the exact decimal type as a set of tables: operands and expected results are written
 * as text, parsed, run through one operation and compared with the canonical text of the result.
 * Because the canonical form drops trailing zeros, exponents and the sign of zero, a text
 * comparison also checks that results are normalised. Many rows sit around the ends of the 64-bit
 * integer range, where the stored form changes, and around the 1000-place bounds on accepted
 * input. The last test runs its operations a second time on operands shifted into the big form and
 * requires the same answers.
 */
#include "decimal.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cmath>
#include <limits>
#include <string>

using namespace quorvi;

namespace {

// Goes through parse() and not tryParse(), so the tables' operands come back as plain values with
// no optional to unwrap.
Decimal D(const char *text)
{
    return Decimal::parse(std::string_view(text));
}

// Shared by two tests that read the expected text differently: the rounding test wants canonical
// text, so 9.995 at 2 places is "10", while the fixed-text test wants padding, so 1.5 at 2 places
// is "1.50".
struct RoundCase {
    const char *value;
    int digits;
    Rounding mode;
    const char *expected;
};

} // namespace

TEST(Decimal, ParsesPlainAndExponentFormsToCanonicalText)
{
    // The digit count belongs to the canonical value and not to the text as written: "1.10" has 1
    // fraction digit and "100" has 0.
    struct Case {
        const char *text;
        const char *canonical;
        int fractionDigits;
    };
    // The exponent only moves the point, and zeros are dropped afterwards. For example
    // "12345678901234567890e-20" has 20 digits behind the point, the last of them a zero, so 19
    // remain. The integers around 9223372036854775807 cross the upper end of int64, and the 2^64
    // row crosses that of uint64.
    const Case cases[] = {
        {"0", "0", 0},
        {"-0", "0", 0},
        {"+0.000", "0", 0},
        {"-0.0e5", "0", 0},
        {"1.10", "1.1", 1},
        {"-1.2300", "-1.23", 2},
        {"007.50", "7.5", 1},
        {".5", "0.5", 1},
        {"5.", "5", 0},
        {"+42", "42", 0},
        {"100", "100", 0},
        {"1e3", "1000", 0},
        {"1.5E-3", "0.0015", 4},
        {"-2.5e+2", "-250", 0},
        {"25e-1", "2.5", 1},
        {"1e-30", "0.000000000000000000000000000001", 30},
        {"9223372036854775807", "9223372036854775807", 0},
        {"-9223372036854775808", "-9223372036854775808", 0},
        {"9223372036854775808", "9223372036854775808", 0},
        {"18446744073709551616", "18446744073709551616", 0},
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789", 9},
        {"12345678901234567890e-20", "0.1234567890123456789", 19},
        {"0.00000000000000000000000000012345678901234567890", "0.0000000000000000000000000001234567890123456789", 46},
        {"1e19", "10000000000000000000", 0},
        {"99e20", "9900000000000000000000", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::tryParse(std::string_view(c.text));
        // Must stop the test on failure, since the checks below dereference the optional.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toStdString(), c.canonical);
        EXPECT_EQ(d->toString(), QString::fromLatin1(c.canonical));
        EXPECT_EQ(d->fractionDigits(), c.fractionDigits);
        // The QString reader agrees with the byte reader.
        EXPECT_EQ(Decimal::tryParse(QString::fromLatin1(c.text)), d);
        // Canonical text reads back to the same value.
        EXPECT_EQ(D(c.canonical), *d);
    }
}

TEST(Decimal, RejectsBadTextWithAClearError)
{
    // Nothing is trimmed or guessed: surrounding spaces, digit separators, a decimal comma, hex,
    // named non-numbers and digits outside ASCII are all refused. An exponent of 1001 is one past
    // the bound in either direction, and an oversized exponent is refused even on a zero
    // coefficient.
    const char *bad[] = {"",    "-",    "+",      ".",        "-.",  "1.2.3", "1e",          "1e+",
                         "e5",  " 1",   "1 ",     "NaN",      "nan", "inf",   "-Infinity",   "1,5",
                         "0x1F", "--1", "+-1",    "1e1.5",    "1_000", "١٢",  "1e999999999", "1e1001",
                         "1e-1001", "0e99999999999999999999", "12abc"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::tryParse(std::string_view(text)).has_value());
        EXPECT_FALSE(Decimal::tryParse(QString::fromUtf8(text)).has_value());
        EXPECT_THROW(Decimal::parse(QString::fromUtf8(text)), DecimalError);
    }
    try {
        Decimal::parse(u"1.2.3");
        FAIL();
    } catch (const DecimalError &e) {
        // The message has to quote the refused text, so that a log line shows which input was bad.
        EXPECT_NE(std::string(e.what()).find("\"1.2.3\""), std::string::npos) << e.what();
    }
}

TEST(Decimal, ExponentsUpToTheBoundAreExact)
{
    // 1e1000 is a 1 and 1000 zeros, 1001 digits in all. Its counterpart below has 999 zeros after
    // the point and its 1 in the 1000th place, so their product is exactly -1 with no digit lost.
    const Decimal big = D("1e1000");
    EXPECT_EQ(big.toStdString(), "1" + std::string(1000, '0'));
    const Decimal tiny = D("-1e-1000");
    EXPECT_EQ(tiny.fractionDigits(), 1000);
    EXPECT_EQ(tiny.toStdString(), "-0." + std::string(999, '0') + "1");
    EXPECT_EQ(big * tiny, Decimal(-1));
}

// A price text from the wire is bounded: a million digits is refused at once
// (it used to cost minutes of trailing-zero division on the UI thread),
// while every value up to the exponent bound still reads back from its own
// canonical text.
TEST(Decimal, HugeTextsAreRefusedAndLongZeroRunsAreCheap)
{
    const std::string million(1000000, '0');
    // Being small in value does not help a long text: a 1 followed by a point and a million zeros
    // equals 1 and is refused all the same.
    const std::string refused[] = {
        "1" + million,              // a million-digit integer
        "1." + million,             // a million trailing zeros
        "0." + million + "1",       // a million-digit scale
        million + "1",              // a million leading zeros
        "1" + std::string(1200, '0') + "e-1200",
        "0." + std::string(1000, '0') + "1", // scale 1001
    };
    for (const std::string &text : refused) {
        // Prints only the first characters and the length, because a failure would otherwise put a
        // million digits into the log.
        SCOPED_TRACE(text.substr(0, 16) + "... (" + std::to_string(text.size()) + " characters)");
        EXPECT_FALSE(Decimal::tryParse(std::string_view(text)).has_value());
        EXPECT_FALSE(Decimal::tryParse(QString::fromStdString(text)).has_value());
    }
    // Long runs of zeros within the bound collapse in one step.
    EXPECT_EQ(D(("1." + std::string(1000, '0')).c_str()), Decimal(1));
    // 12 followed by 900 zeros, scaled down by 10^900, is 12 again.
    EXPECT_EQ(D(("12" + std::string(900, '0') + "e-900").c_str()), Decimal(12));
    const Decimal tiny = D("1e-1000");
    EXPECT_EQ(Decimal::parse(tiny.toStdString()), tiny);
    // The 61 nines are followed by 940 zeros, which makes 1001 digits, the longest integer
    // accepted. The canonical text has no exponent, so reading it back needs all those digits to
    // be allowed.
    const Decimal big = D(("9." + std::string(60, '9') + "e1000").c_str());
    EXPECT_EQ(Decimal::parse(big.toStdString()), big);
    // Products keep their exact value with thousands of zeros to drop.
    EXPECT_EQ(D("1e1000") * D("1e-1000") * D("2.5"), D("2.5"));
}

// The bound is on the value, not only on the text: a short text with a large
// exponent must not make a value whose own canonical or fixed text is
// refused when it is read again.
TEST(Decimal, EveryAcceptedValueReadsBackFromItsCanonicalAndFixedTexts)
{
    const std::string zeros150(150, '0');
    struct Case {
        std::string text;
        bool accepted;
    };
    // The rows on both sides of the limit show that integer and fraction digits count together:
    // 1000 nines and ".9" make 1001 digits and pass, while ".99" makes 1002 and fails. Zeros in
    // front do not count, but zeros produced by the exponent do, as in 12345e996 with 5 + 996 =
    // 1001 digits.
    const Case cases[] = {
        {"1e1000", true},                                   // 1001 digits
        {"-1e1000", true},
        {"1" + zeros150 + "e1000", false},                   // a 151-digit text, a 1151-digit value
        {"1" + std::string(94, '0') + "e1000", false},       // 10^1094
        {"12345e996", true},                                // 1001 digits
        {"12345e997", false},                               // 1002 digits
        {std::string(1001, '9'), true},
        {std::string(1002, '9'), false},                     // within the text bound, beyond the value's
        {"-" + std::string(1000, '9') + ".9", true},         // rounds to -10^1000 at 0 places
        {std::string(1000, '9') + ".99", false},
        {"0." + std::string(999, '9') + "7", true},          // rounds to 1.00000000
        {"0." + std::string(1000, '0') + "1", false},        // scale 1001
        {std::string(99, '0') + std::string(1001, '9'), true}, // leading zeros are not the value's
        {"9." + std::string(60, '9') + "e1000", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24) + "... (" + std::to_string(c.text.size()) + " characters)");
        const auto d = Decimal::tryParse(std::string_view(c.text));
        // For a refused row the work ends once both readers have agreed; there is no value to
        // print.
        ASSERT_EQ(d.has_value(), c.accepted);
        EXPECT_EQ(Decimal::tryParse(QString::fromStdString(c.text)).has_value(), c.accepted);
        if (!d)
            continue;
        const auto canonical = Decimal::tryParse(QStringView(d->toString()));
        ASSERT_TRUE(canonical.has_value());
        EXPECT_EQ(*canonical, *d);
        // Zero places can carry into a new digit, as when 1000 nines and ".9" become 10^1000.
        // Eight places add characters: 1e1000 prints as 1001 digits, a point and 8 zeros, 1010 in
        // all, so the bound on the text must be wider than the one on the value.
        for (int digits : {0, 8}) {
            const QString fixed = d->toFixed(digits);
            const auto back = Decimal::tryParse(QStringView(fixed));
            ASSERT_TRUE(back.has_value()) << digits << " places: " << fixed.size() << " characters";
            // Also ties the two default rounding modes together: toFixed() and rounded() are both
            // called without one and must agree.
            EXPECT_EQ(*back, d->rounded(digits));
        }
    }
}

TEST(Decimal, AddSubtractMultiplyExactly)
{
    struct Case {
        const char *a;
        char op;
        const char *b;
        const char *expected;
    };
    // The rows cover cancelling to zero, borrowing across the point, scales far apart and results
    // that leave or re-enter the int64 range. Adding 1e-20 to 1e20 needs 41 digits, and the square
    // of 10^20 - 1 is 10^40 - 2 * 10^20 + 1, so a rounded intermediate would show.
    const Case cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"-0.5", '+', "0.5", "0"},
        {"1.10", '-', "1.1", "0"},
        {"1e-20", '+', "1e20", "100000000000000000000.00000000000000000001"},
        {"9223372036854775807", '+', "1", "9223372036854775808"},
        {"-9223372036854775808", '-', "1", "-9223372036854775809"},
        {"9223372036854775808", '-', "1", "9223372036854775807"},
        {"123.456", '-', "1000", "-876.544"},
        {"1.5", '*', "-2", "-3"},
        {"0.001", '*', "0.001", "0.000001"},
        {"-0.25", '*', "-4", "1"},
        {"99999999999999999999", '*', "99999999999999999999", "9999999999999999999800000000000000000001"},
        {"9223372036854775807", '*', "9223372036854775807", "85070591730234615847396907784232501249"},
        {"3037000499.97604969", '*', "0", "0"},
        {"12345678901234567890.5", '*', "2", "24691357802469135781"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal a = D(c.a), b = D(c.b);
        const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : a * b;
        EXPECT_EQ(r.toStdString(), c.expected);
        // The text check alone would accept a value that prints correctly but is stored
        // differently from the parsed one; this compares the values themselves.
        EXPECT_EQ(r, D(c.expected));
    }
    // A default-constructed value is zero, which the sum relies on. Ten steps of 0.1 must give
    // exactly 1, which binary doubles miss; then 1 - 0.25 = 0.75, and 0.75 * 4 = 3.
    Decimal acc;
    for (int i = 0; i < 10; ++i)
        acc += D("0.1");
    EXPECT_EQ(acc, Decimal(1));
    acc -= D("0.25");
    acc *= D("4");
    EXPECT_EQ(acc.toStdString(), "3");
}

TEST(Decimal, ComparesByValue)
{
    struct Case {
        const char *a;
        const char *b;
        int expected; // -1, 0, 1
    };
    // Equal values are written with different scales, and unequal ones differ in sign, in
    // magnitude across the int64 limits, or only in the 28th decimal place, where a comparison
    // through double would call them equal.
    const Case cases[] = {
        {"1.10", "1.1", 0},
        {"-0", "0", 0},
        {"1e2", "100.000", 0},
        {"0.000001", "-1e30", 1},
        {"-1", "-0.9", -1},
        {"9223372036854775808", "9223372036854775807", 1},
        {"-9223372036854775809", "-9223372036854775808", -1},
        {"1", "1.0000000000000000000000000001", -1},
        {"1e-40", "1e-39", -1},
        {"123456789012345678901234567890", "123456789012345678901234567889.99", 1},
        {"-123456789012345678901234567890", "5", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const Decimal a = D(c.a), b = D(c.b);
        const auto order = a <=> b;
        const int got = order < 0 ? -1 : order > 0 ? 1 : 0;
        EXPECT_EQ(got, c.expected);
        // Equality and ordering have to tell the same story: 1.10 and 1.1 must be equal by both.
        EXPECT_EQ(a == b, c.expected == 0);
        // Swapping the operands must flip the sign of the result, so each row also tests the
        // mirrored comparison.
        const auto back = b <=> a;
        EXPECT_EQ(back < 0 ? -1 : back > 0 ? 1 : 0, -c.expected);
    }
}

TEST(Decimal, DividesExactlyWhenTheQuotientTerminatesElseCuts)
{
    struct Case {
        const char *a;
        const char *b;
        int digits;
        const char *expected;
    };
    // The digit count applies only to quotients that never end. 1 / 1024 at 0 digits keeps all ten
    // places, while 100 / 7 at 0 digits is cut to 14. The cut goes toward zero, so -2 / 3 at 2
    // digits is -0.66 and not -0.67, and a quotient cut to nothing, such as 2 / -3 at 0, loses its
    // minus sign. A negative count is accepted too.
    const Case cases[] = {
        {"1", "3", 20, "0.33333333333333333333"},
        {"2", "3", 20, "0.66666666666666666666"},
        {"-2", "3", 2, "-0.66"},
        {"2", "-3", 0, "0"},
        {"100", "7", 0, "14"},
        {"1", "8", 2, "0.125"}, // exact wins over the cut
        {"10", "4", 0, "2.5"},
        {"-7", "-2", 0, "3.5"},
        {"1", "0.001", 0, "1000"},
        {"1.5", "0.5", 0, "3"},
        {"1", "1024", 0, "0.0009765625"},
        {"0", "5", 2, "0"},
        {"1e-10", "3", 5, "0"},
        {"123456789012345678901234567890", "3", 0, "41152263004115226300411522630"},
        {"1", "7", -3, "0"},
        {"22", "7.1", 20, "3.09859154929577464788"},
        {"12.5", "250", 1, "0.05"},
        {"0.3", "0.1", 0, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const Decimal q = D(c.a).divide(D(c.b), c.digits);
        EXPECT_EQ(q.toStdString(), c.expected);
    }
    const Decimal big = D("98765432109876543210.123");
    const Decimal by = D("12345678901234567.5");
    // The quotient ends after three decimals, so it must come back whole although 0 digits are
    // asked for.
    EXPECT_EQ((big * by).divide(by, 0), big);

    // A zero divisor throws however it is written and even when the dividend is zero as well;
    // tryDivide() reports the same case as an empty optional.
    EXPECT_THROW(D("1").divide(Decimal(), 2), DecimalError);
    EXPECT_THROW(D("0").divide(D("0.000"), 2), DecimalError);
    EXPECT_FALSE(D("1").tryDivide(Decimal(), 2).has_value());
}

TEST(Decimal, RoundsTowardZeroUpAndHalfAwayFromZero)
{
    using R = Rounding;
    // Ceiling means toward positive infinity and not away from zero: 1.21 becomes 1.3 but -1.29
    // becomes -1.2. It also looks at the whole remainder, so 1e-50 at 0 places is 1. A negative
    // digit count acts as 0, since 1.5 at -1 gives 2. Results are canonical, so a cut at 20 places
    // can show 19 when the 20th digit is a zero.
    const RoundCase cases[] = {
        {"12.349", 2, R::TowardZero, "12.34"},
        {"-12.349", 2, R::TowardZero, "-12.34"},
        {"0.999", 2, R::TowardZero, "0.99"},
        {"-0.001", 2, R::TowardZero, "0"},
        {"1.21", 1, R::Ceiling, "1.3"},
        {"-1.29", 1, R::Ceiling, "-1.2"},
        {"1.2", 1, R::Ceiling, "1.2"},
        {"0.001", 2, R::Ceiling, "0.01"},
        {"-0.001", 2, R::Ceiling, "0"},
        {"1e-50", 0, R::Ceiling, "1"},
        {"0.125", 2, R::HalfAwayFromZero, "0.13"},
        {"-0.125", 2, R::HalfAwayFromZero, "-0.13"},
        {"0.124", 2, R::HalfAwayFromZero, "0.12"},
        {"2.5", 0, R::HalfAwayFromZero, "3"},
        {"-2.5", 0, R::HalfAwayFromZero, "-3"},
        {"9.995", 2, R::HalfAwayFromZero, "10"},
        {"5e-41", 40, R::HalfAwayFromZero, "0.0000000000000000000000000000000000000001"},
        {"4e-41", 40, R::HalfAwayFromZero, "0"},
        {"7", 2, R::HalfAwayFromZero, "7"},
        {"1.5", -1, R::HalfAwayFromZero, "2"},
        {"123456789012345678901234.5", 0, R::HalfAwayFromZero, "123456789012345678901235"},
        {"-123456789012345678901234.5", 0, R::TowardZero, "-123456789012345678901234"},
        {"123456789012345678901234.01", 1, R::Ceiling, "123456789012345678901234.1"},
        {"0.12345678901234567890123", 20, R::TowardZero, "0.1234567890123456789"},
        {"0.12345678901234567890623", 20, R::HalfAwayFromZero, "0.12345678901234567891"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " @" + std::to_string(c.digits));
        EXPECT_EQ(D(c.value).rounded(c.digits, c.mode).toStdString(), c.expected);
    }
    // truncated() is the shorthand for cutting toward zero; half-away rounding at one place gives
    // 12.3 here as well.
    EXPECT_EQ(D("12.349").truncated(1), D("12.3"));
}

TEST(Decimal, FixedTextHasExactlyTheDigitsAndNoNegativeZero)
{
    // Zeros fill up the requested places, even for zero itself, and the sign is decided after
    // rounding: -0.001 at 2 places prints "0.00", while -0.05 at 1 place rounds away from zero and
    // keeps its sign as "-0.1".
    const RoundCase cases[] = {
        {"1.5", 2, Rounding::HalfAwayFromZero, "1.50"},
        {"-0.001", 2, Rounding::HalfAwayFromZero, "0.00"},
        {"-0.004", 2, Rounding::TowardZero, "0.00"},
        {"0", 0, Rounding::HalfAwayFromZero, "0"},
        {"0", 3, Rounding::HalfAwayFromZero, "0.000"},
        {"123.456", 0, Rounding::HalfAwayFromZero, "123"},
        {"-123.5", 0, Rounding::HalfAwayFromZero, "-124"},
        {"2.345", 2, Rounding::TowardZero, "2.34"},
        {"1e-5", 3, Rounding::HalfAwayFromZero, "0.000"},
        {"-0.05", 1, Rounding::HalfAwayFromZero, "-0.1"},
        {"12345678901234567890.5", 3, Rounding::HalfAwayFromZero, "12345678901234567890.500"},
        {"0.0012", 4, Rounding::HalfAwayFromZero, "0.0012"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).toFixed(c.digits, c.mode), QString::fromLatin1(c.expected));
    }
}

TEST(Decimal, SignAbsNegate)
{
    EXPECT_EQ(D("-0").sign(), 0);
    EXPECT_EQ(D("-0.1").sign(), -1);
    EXPECT_EQ(D("1e-30").sign(), 1);
    EXPECT_EQ(D("-1e30").sign(), -1);
    EXPECT_TRUE(D("0.000").isZero());
    EXPECT_EQ(D("-1.5").abs(), D("1.5"));
    // The smallest int64 has no positive counterpart in 64 bits, so abs() and the negation below
    // must leave the small form instead of overflowing. The line after them goes the other way,
    // back to a value that fits int64.
    EXPECT_EQ(D("-9223372036854775808").abs().toStdString(), "9223372036854775808");
    EXPECT_EQ((-D("-9223372036854775808")).toStdString(), "9223372036854775808");
    EXPECT_EQ((-D("9223372036854775808")).toStdString(), "-9223372036854775808");
    EXPECT_EQ((-Decimal()).toStdString(), "0");
    EXPECT_EQ(D("2.5").negated(), D("-2.5"));
}

TEST(Decimal, ConvertsFromAndToMachineNumbers)
{
    EXPECT_EQ(Decimal(42), D("42"));
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).toStdString(), "-9223372036854775808");
    // Twice the int64 maximum plus one, so an unsigned argument must not pass through a signed
    // conversion, which would make it -1.
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).toStdString(), "18446744073709551615");
    EXPECT_EQ(Decimal(7u), Decimal(7));

    struct FromDouble {
        double value;
        const char *expected;
    };
    // The expected texts are the shortest that read back as the same double, not the full binary
    // expansion: 0.1 stays "0.1", while the neighbour of 0.3 needs all 17 digits.
    const FromDouble doubles[] = {
        {0.1, "0.1"},
        {0.30000000000000004, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {1e20, "100000000000000000000"},
        {123.456, "123.456"},
        {-0.0, "0"},
        {1e-7, "0.0000001"},
    };
    for (const auto &c : doubles) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(Decimal::fromDouble(c.value).has_value());
        EXPECT_EQ(Decimal::fromDouble(c.value)->toStdString(), c.expected);
        // The way back must return the same double. Negative zero passes although its sign is
        // dropped, because -0.0 == 0.0.
        EXPECT_EQ(Decimal::fromDouble(c.value)->toDouble(), c.value);
    }
    // The smallest positive double is printed with a single digit, in the 324th place, well within
    // the 1000 places allowed.
    EXPECT_EQ(Decimal::fromDouble(5e-324)->fractionDigits(), 324);
    EXPECT_FALSE(Decimal::fromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).has_value());

    EXPECT_EQ(D("123456789012345678901234567890").toDouble(), 1.2345678901234568e29);
    EXPECT_EQ(D("0.1234567890123456789012345").toDouble(), 0.12345678901234568);
    // Values beyond the range of a double become infinity with the matching sign, and values too
    // small for it become zero; neither is an error.
    EXPECT_EQ(D("1e400").toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(D("-1e400").toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(D("1e-400").toDouble(), 0.0);

    struct ToInt {
        const char *value;
        std::int64_t expected;
    };
    // The fraction is cut toward zero first and the result is then held to the int64 range. So
    // 9223372036854775807.9 reaches the maximum by cutting, while 1e30 reaches it by clamping.
    const ToInt ints[] = {
        {"12.9", 12},
        {"-12.9", -12},
        {"0.5", 0},
        {"1e-30", 0},
        {"9223372036854775807.9", std::numeric_limits<std::int64_t>::max()},
        {"1e30", std::numeric_limits<std::int64_t>::max()},
        {"-1e30", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775808.5", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto &c : ints) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).toInt64(), c.expected);
    }
}

TEST(Decimal, ReadsJsonStringsAndNumbers)
{
    const QJsonObject o = QJsonDocument::fromJson(R"({"s":"1.10","n":0.1,"i":3,"big":9007199254740993,
        "e":1e21,"bad":"1.2.3","empty":"","nul":null,"b":true,"o":{},"a":[1]})")
                              .object();
    // If the literal failed to parse, the object would be empty and the refusals at the end would
    // pass for the wrong reason.
    ASSERT_FALSE(o.isEmpty());
    EXPECT_EQ(Decimal::fromJson(o["s"]), D("1.1"));
    EXPECT_EQ(Decimal::fromJson(o["n"])->toStdString(), "0.1");
    EXPECT_EQ(Decimal::fromJson(o["i"]), Decimal(3));
    // This is 2^53 + 1, which no double can hold; a conversion by way of double would give a
    // neighbouring even number.
    EXPECT_EQ(Decimal::fromJson(o["big"])->toStdString(), "9007199254740993");
    EXPECT_EQ(Decimal::fromJson(o["e"])->toStdString(), "1000000000000000000000");
    // Nothing but a number or a valid numeric string converts: true is not 1, and null, an empty
    // string and an absent key are not 0.
    for (const char *key : {"bad", "empty", "nul", "b", "o", "a", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Decimal::fromJson(o[QLatin1String(key)]).has_value());
    }
}

TEST(Decimal, TravelsInQVariantAndCopiesDeeply)
{
    // Too many digits for int64, so the copies made below are of the big form, where sharing
    // storage by accident would show.
    const Decimal big = D("123456789012345678901234567890.5");
    const QVariant v = QVariant::fromValue(big);
    ASSERT_TRUE(v.canConvert<Decimal>());
    EXPECT_EQ(v.value<Decimal>(), big);

    Decimal copy = big;
    copy += Decimal(1);
    // Adding to the copy must leave the source alone; a shallow copy would change both.
    EXPECT_EQ(big.toStdString(), "123456789012345678901234567890.5");
    Decimal assigned;
    assigned = copy;
    EXPECT_EQ(assigned, copy);
    assigned = assigned; // self-assignment keeps the value
    EXPECT_EQ(assigned, copy);
}

// Where the int64 form ends and the GMP form takes over: the largest
// coefficients, carries into a 20th digit, scale changes, division and
// rounding on both sides, and zero never negative. Each result is checked
// against its text and against the same operation on operands forced into
// the GMP form (scaled by 10^40), which must agree.
TEST(Decimal, SmallAndBigFormsMeetAtTheBoundary)
{
    // For the rounding operations b is the empty string and plays no part; for sums and products
    // it is the digit count that is ignored.
    struct Case {
        const char *a;
        char op; // + - * / (cut at `digits`), r (rounded half away at `digits`), c (ceiling), t (cut)
        const char *b;
        int digits;
        const char *expected;
    };
    // Rows come in pairs around a limit where possible. With one decimal, 922337203685477580.7 has
    // the largest int64 as its coefficient, so adding 0.1 must change form and subtracting it
    // again must change back. 1 / 2^63 ends only after 63 places and must come out whole although
    // 0 digits are asked for.
    const Case cases[] = {
        // The largest and smallest coefficients, and one step past them.
        {"9223372036854775807", '+', "0", 0, "9223372036854775807"},
        {"9223372036854775807", '+', "1", 0, "9223372036854775808"},
        {"-9223372036854775808", '-', "1", 0, "-9223372036854775809"},
        {"-9223372036854775808", '*', "-1", 0, "9223372036854775808"},
        {"922337203685477580.7", '+', "0.1", 0, "922337203685477580.8"},
        {"922337203685477580.8", '-', "0.1", 0, "922337203685477580.7"},
        {"4294967296", '*', "4294967296", 0, "18446744073709551616"},
        {"3037000499.97604969", '*', "3037000499.97604969", 0, "9223372036854775793.1102636173490961"},
        // Carries into another digit and scale changes.
        {"999999999999999999.9", '+', "0.1", 0, "1000000000000000000"},
        {"0.9999999999999999999", '+', "0.0000000000000000001", 0, "1"},
        {"1", '+', "0.000000000000000001", 0, "1.000000000000000001"},
        {"1", '+', "0.0000000000000000001", 0, "1.0000000000000000001"},
        {"9223372036854775807", '+', "0.5", 0, "9223372036854775807.5"},
        {"0.000000000000000001", '*', "0.000000000000000001", 0, "0.000000000000000000000000000000000001"},
        {"100", '-', "100.000", 0, "0"},
        // Division: exact, cut, and past 128 bits.
        {"9223372036854775807", '/', "1", 0, "9223372036854775807"},
        {"-9223372036854775808", '/', "-1", 0, "9223372036854775808"},
        {"1", '/', "3", 18, "0.333333333333333333"},
        {"-1", '/', "3", 19, "-0.3333333333333333333"},
        {"1", '/', "7", 40, "0.1428571428571428571428571428571428571428"},
        {"9223372036854775807", '/', "0.0000000000000000001", 0, "92233720368547758070000000000000000000"},
        {"1", '/', "9223372036854775807", 40, "0.0000000000000000001084202172485504434125"},
        {"1", '/', "9223372036854775808", 0, "0.000000000000000000108420217248550443400745280086994171142578125"},
        {"6", '/', "-0.25", 0, "-24"},
        {"1", '/', "1024", 0, "0.0009765625"},
        {"2", '/', "1.6", 0, "1.25"},
        // Rounding at the edge of the range, and results that must not be "-0".
        {"922337203685477580.75", 'r', "", 1, "922337203685477580.8"},
        {"9223372036854775807.5", 'r', "", 0, "9223372036854775808"},
        {"-9223372036854775808.5", 'r', "", 0, "-9223372036854775809"},
        {"0.0000000000000000005", 'r', "", 18, "0.000000000000000001"},
        {"-0.0000000000000000005", 'c', "", 18, "0"},
        {"-0.0001", 'r', "", 2, "0"},
        {"-0.0001", 't', "", 3, "0"},
        {"-0.5", 'r', "", 0, "-1"},
        {"-0", '*', "5", 0, "0"},
        {"0", '*', "-1", 0, "0"},
        {"-0.000000000000000000001", '*', "0", 0, "0"},
        {"-1", '/', "3", 0, "0"},
        {"0.1", '-', "0.1", 0, "0"},
    };
    const Decimal shift = D("1e40");
    // Takes the operation as a character so that the direct run and the shifted run below go
    // through the same code.
    const auto apply = [](const Decimal &a, char op, const Decimal &b, int digits) {
        switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return a.divide(b, digits);
        case 'r': return a.rounded(digits);
        case 'c': return a.rounded(digits, Rounding::Ceiling);
        default: return a.truncated(digits);
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b + " @" + std::to_string(c.digits));
        const Decimal a = D(c.a);
        // The rounding rows have no second operand, and an empty text would not parse, so zero
        // stands in for it.
        const Decimal b = *c.b ? D(c.b) : Decimal();
        const Decimal r = apply(a, c.op, b, c.digits);
        EXPECT_EQ(r.toStdString(), c.expected);
        EXPECT_EQ(r.toString(), QString::fromLatin1(c.expected));
        EXPECT_EQ(r, D(c.expected));
        // The sign is derived from the expected text, so a zero that still counts as negative
        // fails here even if it prints as "0".
        EXPECT_EQ(r.sign(), *c.expected == '-' ? -1 : std::string(c.expected) == "0" ? 0 : 1);
        // The same through the GMP form.
        Decimal viaBig;
        switch (c.op) {
        case '+':
        // Both operands carry the factor, so one division by it restores the sum. That division is
        // exact, which is why 0 digits lose nothing.
        case '-': viaBig = apply(a * shift, c.op, b * shift, 0).divide(shift, 0); break;
        // Each operand brings one factor of 10^40, so the product has to be divided by 10^80.
        case '*': viaBig = apply(a * shift, c.op, b * shift, 0).divide(shift * shift, 0); break;
        // The factor cancels between dividend and divisor, so the real digit count is passed and
        // the cut falls in the same place.
        case '/': viaBig = (a * shift).divide(b * shift, c.digits); break;
        default: { // moved away from zero by 10^40, so that rounding keeps its direction
            // The offset is an integer and leaves the fraction digits alone, but it must share the
            // sign of the value. For -0.5 at 0 places, -10^40 - 0.5 rounds to -10^40 - 1 and gives
            // -1 after the shift back. With +10^40 the half would round up to 10^40 and give 0.
            const Decimal away = a.isNegative() ? -shift : shift;
            viaBig = apply(a + away, c.op, b, c.digits) - away;
            break;
        }
        }
        EXPECT_EQ(viaBig, r);
    }
}
