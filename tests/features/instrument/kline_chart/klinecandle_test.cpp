/*
 * Checks how the chart writes things as text: doubles, candles and enum values, and dates put
 * together from a list of tokens. The token tests come in two halves: one formats a fixed date
 * from given tokens, the other checks which tokens are picked for the spacing of two candles. The
 * tests share no state, and the table rows stream their expected text so that a failure names its
 * row.
 */
#include "klinecandle.h"
#include "klinechartdate.h"
#include "klinechartstyle.h"
#include "klinetestdata.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvi::kline;

TEST(KlineCandle, NumberText)
{
    struct Case {
        double value;
        const char *text;
        int decimals;
    };
    // Whole values keep one decimal, so 100 counts as 1. With an exponent the count adds mantissa
    // decimals and exponent: 1.5e-7 gives 1 + 7 = 8 and 5e-324 gives 0 + 324.
    const Case cases[] = {
        {100, "100.0", 1},
        {1.25, "1.25", 2},
        {1.15, "1.15", 2},
        {0.1 + 0.2, "0.30000000000000004", 17},
        {-2.5, "-2.5", 1},
        {0, "0.0", 1},
        {123456789012.0, "123456789012.0", 1},
        {1e21, "1e+21", 1},
        {0.000001, "0.000001", 6},
        {1.5e-7, "1.5e-7", 8},
        {std::numeric_limits<double>::denorm_min(), "5e-324", 324},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(klineNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(klineFractionDigits(c.value), c.decimals) << c.text;
    }
    EXPECT_EQ(klineNumberText(std::nan("")), u"NaN");
    EXPECT_EQ(klineNumberText(-INFINITY), u"-Infinity");
    EXPECT_EQ(klineNumberText(std::optional<double>()), u"null");
}

TEST(KlineCandle, TextForms)
{
    // The arguments run open, high, low, close, volume, amount, time, while the JSON puts close
    // before high.
    CandleEntity c(1.5, 2, 1, 1.75, 300, std::nullopt, 1700000000000);
    EXPECT_EQ(c.toJson(), QByteArray(R"({"time":1700000000000,"open":1.5,"close":1.75,"high":2.0,"low":1.0,)"
                                     R"("vol":300.0,"amount":null,"ratio":null,"change":null})"));
    EXPECT_FALSE(QJsonDocument::fromJson(c.toJson()).isNull());
    EXPECT_EQ(c.toString(), u"MarketModel{open: 1.5, high: 2.0, low: 1.0, close: 1.75, vol: 300.0, "
                            u"time: 1700000000000, amount: null, ratio: null, change: null}");
    c.amount = 12.5;
    EXPECT_EQ(QJsonDocument::fromJson(c.toJson()).object().value("amount").toDouble(), 12.5);
}

TEST(KlineCandle, EnumTexts)
{
    EXPECT_EQ(enumText(MainState::BOLL), u"MainState.BOLL");
    EXPECT_EQ(enumText(SecondaryState::NONE), u"SecondaryState.NONE");
    EXPECT_EQ(enumText(VerticalTextAlignment::right), u"VerticalTextAlignment.right");
    EXPECT_EQ(enumText(ChartDrawTool::horizontalLine), u"ChartDrawTool.horizontalLine");
}

TEST(KlineChartDate, Tokens)
{
    // Thursday 7 March 2024, 09:05:03.042 at +08:00.
    const QDateTime d(QDate(2024, 3, 7), QTime(9, 5, 3, 42), QTimeZone(8 * 3600));
    struct Case {
        QStringList tokens;
        const char *text;
    };
    // Case matters: mm is the month number, MM its name and nn the minutes. Text that is no token,
    // such as "x" or "|", comes out unchanged.
    const Case cases[] = {
        {{"yyyy", "-", "mm", "-", "dd", " ", "HH", ":", "nn"}, "2024-03-07 09:05"},
        {{"yy", "/", "m", "/", "d"}, "24/3/7"},
        {{"MM", " ", "M", " ", "DD", " ", "D"}, "March Mar Thursday Thur"},
        {{"hh", ":", "n", ":", "ss", " ", "am"}, "09:5:03 AM"},
        {{"H", "h", "s", "S", ".", "SSS"}, "9933.042"},
        {{"w", " ", "W", " ", "WW"}, "2 10 10"},
        {{"uuu", "u", "z", "|", "x"}, "000+0800|x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatChartDate(d, c.tokens), QString::fromUtf8(c.text)) << c.text;

    // Half past midnight must read 12, not 0, on the 12-hour clock; 13 hours later, 13:30 reads
    // 1PM.
    const QDateTime noon(QDate(2024, 1, 1), QTime(0, 30), QTimeZone::utc());
    EXPECT_EQ(formatChartDate(noon, {"hh", " ", "am", " ", "z", " ", "Z"}), u"12 AM Z UTC");
    EXPECT_EQ(formatChartDate(noon.addSecs(13 * 3600), {"h", "am"}), u"1PM");
}

TEST(KlineChartDate, TokensFollowTheCandleSpacing)
{
    auto pair = [](qint64 gapMs) {
        return std::vector<CandleEntity>{CandleEntity(1, 1, 1, 1, 0, {}, 0), CandleEntity(1, 1, 1, 1, 0, {}, gapMs)};
    };
    const QStringList full{"yyyy", "-", "mm", "-", "dd", " ", "HH", ":", "nn"};
    EXPECT_EQ(chartDateTokens({}), full);
    EXPECT_EQ(chartDateTokens(pair(0)).size(), 7); // spacing below a day
    const auto one = pair(0);
    EXPECT_EQ(chartDateTokens(std::span(one).first(1)), full);
    EXPECT_EQ(chartDateTokens(pair(3'600'000)), (QStringList{"mm", "-", "dd", " ", "HH", ":", "nn"}));
    EXPECT_EQ(chartDateTokens(pair(86'399'999)), (QStringList{"mm", "-", "dd", " ", "HH", ":", "nn"}));
    // The limits are inclusive: one millisecond short of a day (86,400,000 ms) still shows hours,
    // exactly a day drops them, and 28 days (2,419,200,000 ms) drops the day too.
    EXPECT_EQ(chartDateTokens(pair(86'400'000)), (QStringList{"yy", "-", "mm", "-", "dd"}));
    EXPECT_EQ(chartDateTokens(pair(2'419'200'000)), (QStringList{"yy", "-", "mm"}));
}
