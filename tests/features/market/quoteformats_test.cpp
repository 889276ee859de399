// The quote number formats as a table of cases.
#include "quoteformats.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvi;

namespace {

// A table of named cases drives the number formatters: each row holds a call and the exact text it
// must give, and a single loop runs the calls and compares. The rows sit mostly at the edges, such
// as zero, negative, blank or non-numeric input and values next to a unit's limit.
struct Case {
    const char *what;
    // Wrapping the call in a function lets formatters with different argument types share one
    // column.
    std::function<QString()> format;
    const char *expected;
};

Decimal d(const char *text)
{
    return Decimal::parse(text);
}

TEST(QuoteFormats, Table)
{
    // Padded prices fill seven characters, point and minus included, and are cut, not rounded:
    // 0.123456789 gives 0.12345. A longer integer part stays whole, so 1234567.5 gives 1234567.
    // with its point. For abbreviations the unit is chosen before rounding: 999.999 is below 1000
    // and gives 1000.00 without a K, and 999999 gives 1000.0K+ rather than 1.0M+. The signs differ
    // too: abbreviateDecimal leaves -5000 unshortened, while abbreviateCountPlus drops the minus.
    const Case cases[] = {
        {"pad 1.5", [] { return padPriceDigits("1.5"); }, "1.50000"},
        {"pad long fraction", [] { return padPriceDigits("0.123456789"); }, "0.12345"},
        {"pad integer", [] { return padPriceDigits("12345"); }, "12345.0"},
        {"pad minus counts", [] { return padPriceDigits("-1.5"); }, "-1.5000"},
        {"pad six-digit integer", [] { return padPriceDigits("123456.78"); }, "123456."},
        {"pad 0", [] { return padPriceDigits("0"); }, "0.00000"},
        {"pad 100", [] { return padPriceDigits("100"); }, "100.000"},
        {"pad tiny", [] { return padPriceDigits(d("0.0000001").toString()); }, "0.00000"},
        {"pad seven-digit integer", [] { return padPriceDigits("1234567.5"); }, "1234567."},
        {"abbr below 1000", [] { return abbreviateDecimal(d("999.999")); }, "1000.00"},
        {"abbr 1000 exactly", [] { return abbreviateDecimal(d("1000")); }, "1.00K"},
        {"abbr millions", [] { return abbreviateDecimal(d("1234567")); }, "1.23M"},
        {"abbr billions", [] { return abbreviateDecimal(d("2500000000")); }, "2.50B"},
        {"abbr negative", [] { return abbreviateDecimal(d("-5000")); }, "-5000.00"},
        {"count none", [] { return abbreviateCountPlus(std::nullopt); }, "0"},
        {"count small", [] { return abbreviateCountPlus(d("0.4")); }, "0"},
        {"count 999", [] { return abbreviateCountPlus(d("999")); }, "999"},
        {"count 1500", [] { return abbreviateCountPlus(d("1500")); }, "1.5K+"},
        {"count sign dropped", [] { return abbreviateCountPlus(d("-1500")); }, "1.5K+"},
        {"count just below a million", [] { return abbreviateCountPlus(d("999999")); }, "1000.0K+"},
        {"count billions", [] { return abbreviateCountPlus(d("3200000000")); }, "3.2B+"},
        {"stat zero", [] { return formatStatOrDash("0"); }, "--"},
        {"stat negative", [] { return formatStatOrDash("-3"); }, "--"},
        {"stat positive trimmed", [] { return formatStatOrDash(" 12.5 "); }, "12.5"},
        {"stat dashes", [] { return formatStatOrDash("--"); }, "--"},
        {"stat not a number", [] { return formatStatOrDash("abc"); }, "--"},
        {"positive zero", [] { return formatPositiveOrDash(d("0")); }, "--"},
        {"positive plain", [] { return formatPositiveOrDash(d("0.000012")); }, "0.000012"},
        {"range whole", [] { return formatRangeOrDash(25); }, "25.0"},
        {"range fraction", [] { return formatRangeOrDash(0.1); }, "0.1"},
        {"range zero", [] { return formatRangeOrDash(0); }, "--"},
        {"raw blank", [] { return abbreviateStatOrRaw("   "); }, "--"},
        {"raw text", [] { return abbreviateStatOrRaw(" n/a "); }, "n/a"},
        {"raw number", [] { return abbreviateStatOrRaw("1234567"); }, "1.23M"},
        {"signed positive", [] { return signedFixed2(d("0.5")); }, "+0.50"},
        {"signed zero", [] { return movePercentText(d("0")); }, "0.00%"},
        {"signed negative", [] { return movePercentText(d("-0.5")); }, "-0.50%"},
        {"signed rounding", [] { return movePercentText(d("1.234")); }, "+1.23%"},
    };
    // A failed expectation does not stop the loop, so one run reports every wrong row, each by its
    // name.
    for (const Case &c : cases)
        EXPECT_EQ(c.format(), QString::fromLatin1(c.expected)) << c.what;
    // Kept out of the table because the result is tested as true or false, not compared as text.
    EXPECT_FALSE(abbreviateDecimalText("n/a"));
}

} // namespace
