/*
 * Checks the indicator values that computeIndicators and advanceIndicators write into a list of
 * candles. Small builders turn price rows into candles; each test runs the calculation in place
 * and reads the optional fields back from the same list. Expected values come from hand-worked
 * fractions, from a second implementation made of plain recursions and window loops, or from
 * another run of the same code, where equality must be exact. Much of the checking concerns the
 * index at which an indicator starts, because a value that is not ready is 0.0 for the moving
 * averages, -10.0 for Williams %R and absent for RSI and the Bollinger fields.
 */
#include "klineindicators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

using namespace quorvi::kline;

namespace {

// Each row is open, high, low, close, volume. The amount stays empty and the times run one hour
// apart in milliseconds, so the candles come out in ascending time order.
std::vector<CandleEntity> fromRows(const std::vector<std::array<double, 5>> &rows)
{
    std::vector<CandleEntity> out;
    qint64 t = 1'700'000'000'000;
    for (const auto &r : rows) {
        out.emplace_back(r[0], r[1], r[2], r[3], r[4], std::nullopt, t);
        t += 3'600'000;
    }
    return out;
}

// A wandering series with distinct highs and lows, deterministic.
std::vector<CandleEntity> wanderingSeries(int n, double start = 100)
{
    std::vector<std::array<double, 5>> rows;
    double close = start;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        // The sine moves the close by at most 3 and the integer term by at most 2 (its remainder
        // runs 0…10, less 5, times 0.4). For i = 0 the step is 0 - 2, so a start of 100 closes at
        // 98.
        close = open + std::sin(i * 0.7) * 3 + ((i * 37) % 11 - 5) * 0.4;
        // The high clears the body by at least 0.5 and the low by at least 0.4, so no candle has a
        // zero range and the KDJ and Williams divisions stay defined on this series.
        const double high = std::max(open, close) + 0.5 + (i % 4) * 0.3;
        const double low = std::min(open, close) - 0.4 - (i % 3) * 0.25;
        rows.push_back({open, high, low, close, 1000.0 + (i * 53) % 700});
    }
    return fromRows(rows);
}

// Independent, straightforward forms of each indicator.
double windowMean(const std::vector<CandleEntity> &c, size_t i, size_t period)
{
    double s = 0;
    // Needs i + 1 >= period: the index is unsigned and would wrap round below zero. Adding 1
    // before subtracting lets i = 4 with period 5 start at 0.
    for (size_t j = i + 1 - period; j <= i; ++j)
        s += c[j].close;
    return s / double(period);
}

// One entry per candle in each vector, so an index into the list is also an index here.
struct Reference {
    std::vector<double> k, d, j, dif, dea, bar, rsi;
};

// Walks the list once, carrying the smoothed values from candle to candle. The list must not be
// empty, since both price averages are seeded with the first close.
Reference referenceRecursions(const std::vector<CandleEntity> &c)
{
    Reference r;
    double k = 50, d = 50, e12 = c[0].close, e26 = c[0].close, dea = 0, gain = 0, move = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i == 0) {
            r.k.push_back(50);
            r.d.push_back(50);
            r.j.push_back(50);
        } else {
            // Nine candles including the current one, cut short at the start of the list: candle 3
            // looks at 0…3, candle 10 at 2…10.
            const size_t from = i >= 8 ? i - 8 : 0;
            double lo = c[from].low, hi = c[from].high;
            for (size_t w = from; w <= i; ++w) {
                lo = std::min(lo, c[w].low);
                hi = std::max(hi, c[w].high);
            }
            // A window without any range would divide by zero; it counts as 0, which pulls K down
            // instead of leaving it where it was.
            const double rsv = hi == lo ? 0 : (c[i].close - lo) / (hi - lo) * 100;
            k = k + (rsv - k) / 3;
            // D is smoothed from the K just updated, not the previous one, so these two lines must
            // keep their order.
            d = d + (k - d) / 3;
            r.k.push_back(k);
            r.d.push_back(d);
            r.j.push_back(3 * k - 2 * d);
            e12 += (c[i].close - e12) * 2 / 13;
            e26 += (c[i].close - e26) * 2 / 27;
            const double delta = c[i].close - c[i - 1].close;
            // Both averages start at 0 and share the weight 1/14, so the low start cancels out in
            // their ratio. Changes of +2 and then -1 give 26/196 and 40/196, an RSI of 65.
            gain += (std::max(delta, 0.0) - gain) / 14;
            move += (std::fabs(delta) - move) / 14;
        }
        const double dif = e12 - e26;
        // On the first candle both averages equal the close, so dif and dea are 0 there; the
        // signal line needs no seed of its own.
        dea += (dif - dea) * 0.2;
        r.dif.push_back(dif);
        r.dea.push_back(dea);
        r.bar.push_back(2 * (dif - dea));
        // Without any price change there is no ratio. NaN marks that case and would fail a near
        // comparison, so callers compare RSI only where the series has moved.
        r.rsi.push_back(move == 0 ? NAN : 100 * gain / move);
    }
    return r;
}

constexpr double kTol = 1e-9;

// The tolerance is absolute up to a magnitude of 1 and relative above it: an expected 1300 allows
// 1.3e-6. The ASSERT leaves only this helper, so the calling test goes on to its other checks
// after an absent value.
void expectNear(const std::optional<double> &actual, double expected, const char *what, size_t i)
{
    ASSERT_TRUE(actual.has_value()) << what << " absent at " << i;
    EXPECT_NEAR(*actual, expected, kTol * std::max(1.0, std::fabs(expected))) << what << " at " << i;
}

} // namespace

// Values worked out by hand on a five-candle series.
TEST(KlineIndicators, HandCheckedSeries)
{
    auto c = fromRows({
        {10, 11, 9, 10, 100},
        {10, 12, 10, 11, 200},
        {11, 13, 11, 12, 300},
        {12, 12.5, 10, 11, 400},
        {11, 12, 10.5, 12, 500},
    });
    computeIndicators(c);

    // Three of the five closes a full window needs are not enough, and neither are four: the
    // averages read 0.0 rather than being absent.
    EXPECT_EQ(*c[3].maValues, (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ((*c[4].maValues)[0], 11.2); // 56 / 5
    EXPECT_EQ((*c[4].maValues)[1], 0.0);
    EXPECT_DOUBLE_EQ(*c[4].volumeMa5, 300);
    EXPECT_EQ(*c[3].volumeMa5, 0.0);

    // Candle 1: window 0…1, lowest 9, highest 12, rsv = 200/3.
    EXPECT_NEAR(*c[1].kdjK, 500.0 / 9, 1e-12);     // (100 + 200/3) / 3
    EXPECT_NEAR(*c[1].kdjD, 1400.0 / 27, 1e-12);   // (100 + 500/9) / 3
    EXPECT_NEAR(*c[1].kdjJ, 1700.0 / 27, 1e-12);   // 3K − 2D

    // Candle 1: ema26 = 272/27, ema12 = 132/13.
    const double dif = 132.0 / 13 - 272.0 / 27;
    EXPECT_NEAR(*c[1].macdDif, dif, 1e-12);
    EXPECT_NEAR(*c[1].macdDea, dif * 0.2, 1e-12);
    EXPECT_NEAR(*c[1].macdBar, dif * 1.6, 1e-12);

    // CCI: candle 0 has no deviation (0), candle 1: tp 10 and 11.
    EXPECT_EQ(*c[0].cci, 0.0);
    // The mean is 10.5 and the mean deviation 0.5, so the result is 0.5 / (0.015 * 0.5), about
    // 66.67.
    EXPECT_NEAR(*c[1].cci, (0.5 / 0.015) / 0.5, 1e-9);
}

// Every indicator over 60 candles against straightforward formulas.
TEST(KlineIndicators, MatchesReferenceFormulas)
{
    auto c = wanderingSeries(60);
    computeIndicators(c);
    const Reference ref = referenceRecursions(c);
    const size_t periods[] = {5, 10, 20};
    for (size_t i = 0; i < c.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) {
            const double expected = i + 1 >= periods[k] ? windowMean(c, i, periods[k]) : 0.0;
            EXPECT_NEAR((*c[i].maValues)[k], expected, 1e-9) << "MA" << periods[k] << " at " << i;
        }
        // The 20-candle window is already full at index 19, but the bands begin one candle later.
        if (i >= 20) {
            const double mean = windowMean(c, i, 20);
            double ss = 0;
            for (size_t j = i - 19; j <= i; ++j)
                ss += (c[j].close - mean) * (c[j].close - mean);
            // Dividing by 19 for 20 closes makes this the sample deviation; dividing by 20 would
            // give narrower bands and fail the comparison.
            const double sd = std::sqrt(ss / 19);
            expectNear(c[i].bollMiddle, mean, "boll middle", i);
            expectNear(c[i].bollUpper, mean + 2 * sd, "boll upper", i);
            expectNear(c[i].bollLower, mean - 2 * sd, "boll lower", i);
        }
        double v5 = 0, v10 = 0;
        if (i >= 4) {
            for (size_t j = i - 4; j <= i; ++j)
                v5 += c[j].vol / 5;
        }
        if (i >= 9) {
            for (size_t j = i - 9; j <= i; ++j)
                v10 += c[j].vol / 10;
        }
        expectNear(c[i].volumeMa5, v5, "volume MA5", i);
        expectNear(c[i].volumeMa10, v10, "volume MA10", i);

        expectNear(c[i].kdjK, ref.k[i], "K", i);
        expectNear(c[i].kdjD, ref.d[i], "D", i);
        expectNear(c[i].kdjJ, ref.j[i], "J", i);
        expectNear(c[i].macdDif, ref.dif[i], "DIF", i);
        expectNear(c[i].macdDea, ref.dea[i], "DEA", i);
        expectNear(c[i].macdBar, ref.bar[i], "MACD bar", i);
        if (i >= 13)
            expectNear(c[i].rsi, ref.rsi[i], "RSI", i);

        if (i >= 13) {
            // Index 13 has only 14 candles to look at; from index 14 the window is 15 long, so
            // candle 20 covers 6…20.
            const size_t from = i >= 14 ? i - 14 : 0;
            double hi = c[from].high, lo = c[from].low;
            for (size_t j = from; j <= i; ++j) {
                hi = std::max(hi, c[j].high);
                lo = std::min(lo, c[j].low);
            }
            expectNear(c[i].wr, -100 * (hi - c[i].close) / (hi - lo), "WR", i);
        }

        // CCI has no waiting period: its window holds up to 14 candles, and the mean and deviation
        // divide by however many there are.
        const size_t from = i >= 13 ? i - 13 : 0;
        std::vector<double> tp;
        for (size_t j = from; j <= i; ++j)
            tp.push_back((c[j].high + c[j].low + c[j].close) / 3);
        const double mean = std::accumulate(tp.begin(), tp.end(), 0.0) / double(tp.size());
        double dev = 0;
        for (double t : tp)
            dev += std::fabs(t - mean) / double(tp.size());
        const double cci = dev == 0 ? 0.0 : (tp.back() - mean) / (0.015 * dev);
        // Looser than the other checks because dividing by 0.015 times the deviation magnifies
        // rounding differences.
        EXPECT_NEAR(*c[i].cci, cci, 1e-7 * std::max(1.0, std::fabs(cci))) << "CCI at " << i;
    }
}

// Where each indicator starts, index by index.
TEST(KlineIndicators, StartRules)
{
    auto c = wanderingSeries(25);
    computeIndicators(c);
    struct Row {
        size_t i;
        bool ma5, ma10, ma20, bollMa, bands, vol5, vol10, rsi, wrPlaceholder;
    };
    // The rows sit on both sides of each start, such as 12 and 13 for RSI, so a start that shifts
    // by one candle fails here.
    const Row rows[] = {
        {0, false, false, false, false, false, false, false, false, true},
        {3, false, false, false, false, false, false, false, false, true},
        {4, true, false, false, false, false, true, false, false, true},
        {8, true, false, false, false, false, true, false, false, true},
        {9, true, true, false, false, false, true, true, false, true},
        {12, true, true, false, false, false, true, true, false, true},
        {13, true, true, false, false, false, true, true, true, false},
        {18, true, true, false, false, false, true, true, true, false},
        {19, true, true, true, true, false, true, true, true, false},
        {20, true, true, true, true, true, true, true, true, false},
    };
    for (const Row &r : rows) {
        const CandleEntity &x = c[r.i];
        SCOPED_TRACE(r.i);
        // Comparing with 0 can stand for "has started" because the prices and volumes of this
        // series keep their averages well away from 0.
        EXPECT_EQ((*x.maValues)[0] != 0, r.ma5);
        EXPECT_EQ((*x.maValues)[1] != 0, r.ma10);
        EXPECT_EQ((*x.maValues)[2] != 0, r.ma20);
        EXPECT_EQ(x.bollMa.has_value(), r.bollMa);
        EXPECT_EQ(x.bollUpper.has_value(), r.bands);
        EXPECT_EQ(x.bollMiddle.has_value(), r.bands);
        EXPECT_EQ(x.bollLower.has_value(), r.bands);
        ASSERT_TRUE(x.volumeMa5 && x.volumeMa10); // 0.0 before the window fills, never absent
        EXPECT_EQ(*x.volumeMa5 != 0, r.vol5);
        EXPECT_EQ(*x.volumeMa10 != 0, r.vol10);
        EXPECT_EQ(x.rsi.has_value(), r.rsi);
        ASSERT_TRUE(x.wr.has_value());
        EXPECT_EQ(*x.wr == -10.0, r.wrPlaceholder);
    }
}

// From candle 14 on, Williams %R looks back over 15 candles.
TEST(KlineIndicators, WilliamsWindowGrowsToFifteenCandles)
{
    std::vector<std::array<double, 5>> rows(16, {10, 11, 9, 10, 1});
    rows[0] = {10, 20, 9, 10, 1}; // a high only a 15-candle window sees at candle 14
    auto c = fromRows(rows);
    computeIndicators(c);
    EXPECT_DOUBLE_EQ(*c[13].wr, -100 * (20.0 - 10) / (20 - 9)); // candles 0…13
    // A 14-candle window would have dropped candle 0 by now and given -50 instead of about -90.9.
    EXPECT_DOUBLE_EQ(*c[14].wr, -100 * (20.0 - 10) / (20 - 9)); // candles 0…14
    EXPECT_DOUBLE_EQ(*c[15].wr, -100 * (11.0 - 10) / (11 - 9)); // candles 1…15
}

TEST(KlineIndicators, SingleCandle)
{
    std::vector<CandleEntity> c{CandleEntity(10, 12, 8, 11, 5, 100.0, 1000)};
    computeIndicators(c);
    const CandleEntity &x = c[0];
    EXPECT_EQ(*x.maValues, (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_FALSE(x.bollMa || x.bollMiddle || x.bollUpper || x.bollLower);
    // Comparing the optional itself also fails when the value is absent, with no need to
    // dereference it first.
    EXPECT_EQ(x.volumeMa5, 0.0);
    EXPECT_EQ(x.volumeMa10, 0.0);
    EXPECT_EQ(x.kdjK, 50.0);
    EXPECT_EQ(x.kdjD, 50.0);
    EXPECT_EQ(x.kdjJ, 50.0);
    EXPECT_EQ(x.macdDif, 0.0);
    EXPECT_EQ(x.macdDea, 0.0);
    EXPECT_EQ(x.macdBar, 0.0);
    EXPECT_FALSE(x.rsi);
    // The formula over this one candle would give -100 * (12 - 11) / (12 - 8) = -25, so -10 shows
    // that the placeholder is used.
    EXPECT_EQ(x.wr, -10.0);
    EXPECT_EQ(x.cci, 0.0);
}

TEST(KlineIndicators, FlatSeries)
{
    // 21 candles make index 20 the first with bands; with no deviation all three lines fall on the
    // price.
    auto c = fromRows(std::vector<std::array<double, 5>>(21, {50, 50, 50, 50, 7}));
    computeIndicators(c);
    EXPECT_EQ(c[20].bollUpper, 50.0);
    EXPECT_EQ(c[20].bollMiddle, 50.0);
    EXPECT_EQ(c[20].bollLower, 50.0);
    // rsv is 0/0 and counts as 0, so K falls from 50 to 33.33… on the second candle.
    EXPECT_NEAR(*c[1].kdjK, 100.0 / 3, 1e-12);
    for (size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(c[i].rsi);
        EXPECT_EQ(c[i].cci, 0.0);
        if (i >= 13) {
            // Highest equals lowest, so once the placeholder period ends there is no range to
            // divide by and the value is absent.
            EXPECT_FALSE(c[i].wr);
        }
    }
}

// What computeIndicators writes depends on the list alone: values left from
// an earlier run (or from candles that have since moved) never survive.
TEST(KlineIndicators, RecomputesFromTheListAlone)
{
    auto fresh = wanderingSeries(60);
    computeIndicators(fresh);

    // The newer page computed on its own first, then the older page put in front.
    std::vector<CandleEntity> older(fresh.begin(), fresh.begin() + 25);
    std::vector<CandleEntity> newer(fresh.begin() + 25, fresh.end());
    for (auto *page : {&older, &newer})
        for (auto &c : *page)
            c = CandleEntity(c.open, c.high, c.low, c.close, c.vol, c.amount, c.time);
    // Rebuilding the candles from their raw fields has cleared the copied indicators, so this page
    // is computed as if candle 25 were the first one.
    computeIndicators(newer);
    ASSERT_FALSE(newer[0].bollUpper); // the seam restarts the page's indicators…
    std::vector<CandleEntity> joined = older;
    joined.insert(joined.end(), newer.begin(), newer.end());
    // …and stale values from a longer list must go as well.
    joined[5].bollUpper = 999;
    // Candle 5 comes before the bands and RSI start, so these values vanish only if the run also
    // clears fields it has no value for.
    joined[5].rsi = 1;
    computeIndicators(joined);

    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(i);
        const CandleEntity &a = joined[i], &b = fresh[i];
        // Comparing optionals checks presence as well as value, and no tolerance is needed because
        // equal input must take the same arithmetic.
        EXPECT_EQ(a.maValues, b.maValues);
        EXPECT_EQ(a.bollMa, b.bollMa);
        EXPECT_EQ(a.bollUpper, b.bollUpper);
        EXPECT_EQ(a.bollLower, b.bollLower);
        EXPECT_EQ(a.volumeMa5, b.volumeMa5);
        EXPECT_EQ(a.volumeMa10, b.volumeMa10);
        EXPECT_EQ(a.kdjK, b.kdjK);
        EXPECT_EQ(a.kdjJ, b.kdjJ);
        EXPECT_EQ(a.macdDif, b.macdDif);
        EXPECT_EQ(a.macdBar, b.macdBar);
        EXPECT_EQ(a.rsi, b.rsi);
        EXPECT_EQ(a.wr, b.wr);
        EXPECT_EQ(a.cci, b.cci);
    }

    // A second run over the same list changes nothing.
    auto again = joined;
    computeIndicators(again);
    for (size_t i = 0; i < joined.size(); ++i) {
        EXPECT_EQ(again[i].kdjD, joined[i].kdjD);
        EXPECT_EQ(again[i].macdDea, joined[i].macdDea);
        EXPECT_EQ(again[i].bollLower, joined[i].bollLower);
    }
}

TEST(KlineIndicators, EmptyListIsLeftAlone)
{
    std::vector<CandleEntity> none;
    computeIndicators(none);
    EXPECT_TRUE(none.empty());
}

// A pass stopped and continued gives the values of one whole pass, and a
// copy of the state before the newest candle brings that candle up to date
// after each change of its prices.
TEST(KlineIndicators, AContinuedPassEqualsTheWholePass)
{
    // Walks the length of a, so b must be at least as long. Values are compared exactly, and the
    // first differing candle is named in the failure.
    const auto same = [](const std::vector<CandleEntity> &a, const std::vector<CandleEntity> &b) {
        for (size_t i = 0; i < a.size(); ++i) {
            const auto fields = [](const CandleEntity &c) {
                return std::make_tuple(c.maValues, c.bollMa, c.bollUpper, c.bollLower, c.volumeMa5, c.volumeMa10, c.kdjK,
                                       c.kdjD, c.kdjJ, c.macdDif, c.macdDea, c.macdBar, c.rsi, c.wr, c.cci);
            };
            if (fields(a[i]) != fields(b[i]))
                return testing::AssertionFailure() << "candle " << i;
        }
        return testing::AssertionSuccess();
    };
    auto candles = wanderingSeries(80);
    auto whole = candles;
    computeIndicators(whole);

    IndicatorState state;
    // The end is exclusive. The stops fall before and after the windows fill, and the last one
    // leaves just the newest candle, index 79, to do.
    for (size_t end : {size_t(1), size_t(7), size_t(30), size_t(79)})
        advanceIndicators(candles, state, end);
    EXPECT_EQ(state.count, 79u);
    IndicatorState beforeNewest = state;
    advanceIndicators(candles, state, 500); // kept within the list
    EXPECT_EQ(state.count, 80u);
    EXPECT_TRUE(same(candles, whole));

    // The newest candle moves three times; each update continues from the
    // state before it.
    for (double close : {95.0, 130.0, 101.5}) {
        candles.back().close = whole.back().close = close;
        // The high only rises, as in a live candle: after 130 it stays there when the close drops
        // back to 101.5. Both lists get the same prices, so only the way of computing differs.
        candles.back().high = whole.back().high = std::max(candles.back().high, close);
        // Advancing changes the state it is given, so each price works on its own copy and
        // beforeNewest still ends at 79 candles for the next one.
        IndicatorState copy = beforeNewest;
        advanceIndicators(candles, copy, candles.size());
        computeIndicators(whole);
        EXPECT_TRUE(same(candles, whole)) << close;
    }
}
