// The order sheet's rules: quantity, margin and fee, stops, price steps and
// the texts they give. Every figure is an exact decimal.
#include "orderrules.h"

#include "translationtable.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// Figures go in as text, so "0.1" is exactly one tenth. The equality checks below depend on that,
// as a double would bring its binary error along.
Decimal d(const char *text)
{
    return Decimal::parse(text);
}

// A stock bought at an ask of 10 with ample funds and the defaults of an
// instrument without limits.
OrderInputs stock()
{
    // With a margin rate of 1 and no fee a unit costs its price, so the required amount is simply
    // 10 times the quantity. The funds would pay for 10000 units, yet the cases below expect at
    // most 1000: that is the cap when the quote names no maxQty.
    OrderInputs in;
    in.marketType = MarketType::stock;
    in.ticker = "ACME";
    in.askPrice = d("10");
    in.bidPrice = d("9.9");
    in.availableFunds = d("100000");
    in.marginRate = 1;
    return in;
}

// Gives an optional because a fee that is absent and a fee of zero are different inputs, even if
// both end up costing nothing.
std::optional<Decimal> feePercent(const char *fee)
{
    return d(fee);
}

// Messages hold formatted money, so the locale is pinned for each test and cleared again
// afterwards. Otherwise "$80.00" would depend on the machine and the setting would leak into other
// tests.
class OrderRules : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
};

} // namespace

TEST_F(OrderRules, QuantityLimitsAndRequiredAmount)
{
    // Each row changes only what it is about on a fresh stock(). maxQty is checked on refused
    // orders too, since the limit doesn't depend on the quantity entered.
    struct Case {
        const char *name;
        std::function<void(OrderInputs &)> setUp;
        bool canSubmit;
        qint64 maxQty;
        const char *required;
    } cases[] = {
        {"nothing ordered", [](OrderInputs &in) { in.orderQuantity = 0; }, false, 1000, "0"},
        {"margin and fee",
         [](OrderInputs &in) {
             // A unit costs 1.5 / 10 = 0.15 of margin plus 0.1 % of the full 1.5 = 0.0015,
             // together 0.1515. The fee is taken on the whole price, not on the margin, so 100
             // units need 15.15.
             in.askPrice = d("1.5");
             in.marginRate = 10;
             in.feePercent = feePercent("0.1");
             in.orderQuantity = 100;
             // Lowered because 15.15 would fail the default minimum of 100.
             in.quote.minAmount = d("15");
             in.availableFunds = d("151.5"); // exactly 1000 units of 0.1515
         },
         true, 1000, "15.15"},
        {"no quote yet", [](OrderInputs &in) { in.askPrice = Decimal(); in.orderQuantity = 10; }, false, 0, "0"},
        {"funds decide", [](OrderInputs &in) { in.availableFunds = d("1000"); in.askPrice = d("3"); in.orderQuantity = 333; in.quote.minAmount = d("1"); }, true, 333, "999"},
        {"one unit over the funds", [](OrderInputs &in) { in.availableFunds = d("1000"); in.askPrice = d("3"); in.orderQuantity = 334; }, false, 333, "1002"},
        {"instrument's maxQty wins", [](OrderInputs &in) { in.quote.maxQty = d("5.9"); in.orderQuantity = 6; }, false, 5, "60"},
        {"negative maxQty", [](OrderInputs &in) { in.quote.maxQty = d("-3"); in.orderQuantity = 1; }, false, 0, "10"},
        {"maxAmount caps the quantity", [](OrderInputs &in) { in.quote.maxAmount = d("250"); in.orderQuantity = 25; }, true, 25, "250"},
        {"required equal to minAmount", [](OrderInputs &in) { in.quote.minAmount = d("100"); in.orderQuantity = 10; }, true, 1000, "100"},
        {"required below minAmount", [](OrderInputs &in) { in.orderQuantity = 9; }, false, 1000, "90"},
        {"exact to the cent: 3 x 0.1 is 0.3",
         [](OrderInputs &in) {
             // Three units hit the funds and the minimum at the same time. In doubles 3 x 0.1
             // comes out a little above 0.3, so the order would wrongly exceed its funds.
             in.askPrice = d("0.1");
             in.orderQuantity = 3;
             in.availableFunds = d("0.3");
             in.quote.minAmount = d("0.3");
         },
         true, 3, "0.3"},
        {"limit order costs its limit price",
         [](OrderInputs &in) { in.isLimitOrder = true; in.limitPrice = d("8"); in.orderQuantity = 20; },
         true, 1000, "160"},
        {"leverage 3 of an inexact quotient",
         [](OrderInputs &in) { in.marginRate = 3; in.orderQuantity = 100; in.availableFunds = d("1000"); },
         true, 300, "333.33333333333333333333"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so one case's changes can't reach the next.
        OrderInputs in = stock();
        c.setUp(in);
        const QuantityRules r = computeQuantityRules(in);
        EXPECT_EQ(r.canSubmit, c.canSubmit);
        EXPECT_EQ(r.maxQty, c.maxQty);
        // With leverage 3 this is 100 x 10 / 3 to twenty decimals. Multiplying a unit cost already
        // cut to twenty decimals by 100 would lose the last two digits, so the total has to be
        // divided as a whole.
        EXPECT_EQ(r.required, d(c.required));
    }
}

TEST_F(OrderRules, UnitCostAndDivision)
{
    // The fee is a fraction here, not a percentage: 1.5 / 10 + 1.5 x 0.001 = 0.1515.
    EXPECT_EQ(unitCost(d("0.001"), Decimal(10), d("1.5")), d("0.1515"));
    // Without a price, or with a margin rate of zero, the cost is zero; the second case would
    // otherwise divide by zero.
    EXPECT_EQ(unitCost(d("0.001"), Decimal(10), Decimal()), Decimal());
    EXPECT_EQ(unitCost(d("0.001"), Decimal(), d("1.5")), Decimal());
    // 1000 / 3 is 333.33, rounded down because a 334th unit would cost 1002.
    EXPECT_EQ(maxQuantityWithin(d("1000"), d("3")), 333);
    // Overdrawn funds give zero, never a negative quantity.
    EXPECT_EQ(maxQuantityWithin(d("-1"), d("3")), 0);
    // The quotient is 1e44, far beyond 64 bits, so it stops at the largest value instead of
    // wrapping round.
    EXPECT_EQ(maxQuantityWithin(d("1e40"), d("0.0001")), INT64_MAX);
    // Quotients keep twenty decimals, ones that end sooner such as 1 / 8 stay exact, and a zero
    // divisor gives zero.
    EXPECT_EQ(divide20(Decimal(1), Decimal(3)), d("0.33333333333333333333"));
    EXPECT_EQ(divide20(Decimal(1), Decimal(8)), d("0.125"));
    EXPECT_EQ(divide20(Decimal(5), Decimal()), Decimal());
}

TEST_F(OrderRules, ForexCostPrice)
{
    // The cost is in dollars per unit of the first currency: 1 if that is the dollar, the pair's
    // own price if the second is the dollar, otherwise the price of the first currency against the
    // dollar.
    struct Case {
        const char *ticker;
        bool buy;
        const char *cost;
    } cases[] = {
        {"USD/JPY", true, "1"},        // a dollar per unit whatever the quote
        {"EUR/GBP", true, "1.0851"},   // the EUR/USD ask
        {"EUR/GBP", false, "1.0849"},  // the EUR/USD bid
        {"EUR/USD", true, "1.0852"},   // its own ask
        {"EUR/USD", false, "1.0848"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticker);
        OrderInputs in;
        in.marketType = MarketType::forex;
        in.ticker = c.ticker;
        in.isBuyOrder = c.buy;
        // All four prices differ, so taking the wrong pair or the wrong side shows up in the
        // result.
        in.askPrice = d("1.0852");
        in.bidPrice = d("1.0848");
        in.crossAskPrice = d("1.0851");
        in.crossBidPrice = d("1.0849");
        EXPECT_EQ(marketCostPrice(in), d(c.cost));
        EXPECT_EQ(limitCostPrice(in), std::nullopt); // a market order has none
        in.isLimitOrder = true;
        in.limitPrice = d("1.2");
        // The limit price counts only where the pair is quoted in dollars. For USD/JPY and EUR/GBP
        // it is in another currency, so the cost stays what it was for the market order.
        EXPECT_EQ(*limitCostPrice(in), QString(c.ticker) == "EUR/USD" ? d("1.2") : d(c.cost));
    }
    // Other kinds ignore the cross pair.
    OrderInputs crypto = stock();
    // The pair isn't quoted in dollars and no cross price is set, yet the sell costs its own bid.
    crypto.marketType = MarketType::crypto;
    crypto.ticker = "BTC/EUR";
    crypto.isBuyOrder = false;
    EXPECT_EQ(marketCostPrice(crypto), d("9.9"));
}

TEST_F(OrderRules, StopDistanceCountsThePricePrecision)
{
    // The least distance is ten units of the last decimal: with 4 decimals 10 x 0.0001 = 0.001,
    // with none 10 x 1 = 10.
    EXPECT_EQ(minStopDistance(4), d("0.001"));
    EXPECT_EQ(minStopDistance(1), d("1"));
    EXPECT_EQ(minStopDistance(0), d("10"));

    OrderQuoteLimits fourDigits;
    fourDigits.pricePrecision = 4;
    // 1.2000 prints as 1.2; the instrument's four decimals still count.
    EXPECT_EQ(stopDistanceDigits(fourDigits, std::nullopt, d("1.2000")), 4);
    EXPECT_EQ(stopDistanceDigits({}, 4, d("1.2")), 4); // the server's text "1.2000"
    // With neither a precision nor the server's digits, the decimals of the price itself are
    // counted.
    EXPECT_EQ(stopDistanceDigits({}, std::nullopt, d("100")), 0);
    EXPECT_EQ(stopDistanceDigits({}, std::nullopt, d("100.5")), 1);

    // Both directions preset only the stop that lies above the price, at price plus distance: the
    // take-profit of a buy, the stop-loss of a sell. The other stays zero, which means unset.
    EXPECT_EQ(stopDefaults(true, d("1.2345"), d("0.001"), 4).takeProfit, d("1.2355"));
    EXPECT_EQ(stopDefaults(true, d("1.2345"), d("0.001"), 4).stopLoss, Decimal());
    EXPECT_EQ(stopDefaults(false, d("1.2345"), d("0.001"), 4).stopLoss, d("1.2355"));
    EXPECT_EQ(stopDefaults(false, d("1.2345"), d("0.001"), 4).takeProfit, Decimal());
    // 1.23456 + 0.001 = 1.23556, which becomes 1.2356 at four decimals.
    EXPECT_EQ(stopDefaults(true, d("1.23456"), d("0.001"), 4).takeProfit, d("1.2356")); // rounded to 4
}

TEST_F(OrderRules, StopsAndLimitPrice)
{
    // The stop above the price has a floor of 1.2345 + 0.001 = 1.2355, the one below it a ceiling
    // of 1.2345 - 0.001 = 1.2335. Both bounds are themselves allowed, zero means unset and a
    // negative value is refused.
    struct Case {
        const char *name;
        bool buy;
        bool limit;
        const char *price;
        const char *takeProfit;
        const char *stopLoss;
        bool valid;
        const char *takeProfitText;
        const char *stopLossText;
    } cases[] = {
        // stops on, market, ask or bid 1.2345 with 4 decimals: d = 0.001
        {"buy take-profit too close", true, false, "1.2345", "1.235", "0", false, "Take profit must be at least 1.2355", ""},
        {"buy take-profit at the least", true, false, "1.2345", "1.2355", "0", true, "", ""},
        {"buy take-profit beyond", true, false, "1.2345", "1.2356", "0", true, "", ""},
        {"buy stop-loss below the ceiling", true, false, "1.2345", "0", "1.2335", true, "", ""},
        {"buy stop-loss above the ceiling", true, false, "1.2345", "0", "1.234", false, "", ""},
        {"buy stop-loss negative", true, false, "1.2345", "0", "-1", false, "", ""},
        {"sell stop-loss too close", false, false, "1.2345", "0", "1.235", false, "", "Stop loss must be at least 1.2355"},
        {"sell stop-loss at the least", false, false, "1.2345", "0", "1.2355", true, "", ""},
        {"sell take-profit above the ceiling", false, false, "1.2345", "1.2340", "0", false, "", ""},
        {"sell take-profit below", false, false, "1.2345", "1.2", "0", true, "", ""},
        {"both unset", false, false, "1.2345", "0", "0", true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StopInputs s;
        s.isBuy = c.buy;
        s.stopsEnabled = true;
        s.isLimit = c.limit;
        // On a market order the working price is the price of its side, so both get the same
        // figure.
        s.workingPrice = d(c.price);
        s.sidePrice = d(c.price);
        s.takeProfit = d(c.takeProfit);
        s.stopLoss = d(c.stopLoss);
        s.stopDistance = d("0.001");
        EXPECT_EQ(stopSettingsValid(s), c.valid);
        // Only a breached floor is explained with a text. A value above the ceiling makes the
        // settings invalid but leaves both messages empty.
        EXPECT_EQ(takeProfitMessage(s), c.takeProfitText);
        EXPECT_EQ(stopLossMessage(s), c.stopLossText);
        s.stopsEnabled = false; // off, the same values are not judged
        EXPECT_TRUE(stopSettingsValid(s));
    }

    // 0.2 + 0.1 is 0.3 exactly: a take-profit of 0.3 is at the least distance.
    StopInputs exact;
    // The direction stays at its default, a buy; a sell would refuse 0.3 as being above its
    // ceiling of 0.1.
    exact.stopsEnabled = true;
    exact.workingPrice = d("0.2");
    exact.stopDistance = d("0.1");
    exact.takeProfit = d("0.30");
    EXPECT_TRUE(stopSettingsValid(exact));
    EXPECT_EQ(takeProfitMessage(exact), "");
    EXPECT_EQ(stopLossCeiling(exact), d("0.1"));
    // Without a price the ceiling is zero, not 0 - 0.1.
    exact.workingPrice = Decimal();
    EXPECT_EQ(stopLossCeiling(exact), Decimal());

    // A limit has to be strictly better than the market: a buy below the ask, a sell above the
    // bid. Equality is refused, and so is zero, although it lies below the ask.
    struct Limit {
        bool buy;
        const char *price;
        bool valid;
    } limits[] = {
        {true, "1.0852", false}, // at the ask
        {true, "1.09", false},   // above it
        {true, "0", false},
        {true, "1.08", true},
        {false, "1.0848", false}, // at the bid
        {false, "1.08", false},
        {false, "1.0849", true},
    };
    for (const Limit &l : limits) {
        SCOPED_TRACE(l.price);
        StopInputs s;
        s.isBuy = l.buy;
        s.isLimit = true;
        s.workingPrice = d(l.price);
        s.sidePrice = l.buy ? d("1.0852") : d("1.0848");
        EXPECT_EQ(stopSettingsValid(s), l.valid);
    }
}

TEST_F(OrderRules, AmountMessageNamesTheMinimum)
{
    OrderInputs in = stock();
    in.quote.minAmount = d("80");
    in.orderQuantity = 5; // 50
    EXPECT_EQ(amountMessage(in), "The order amount must be at least $80.00");
    in.orderQuantity = 0;
    EXPECT_EQ(amountMessage(in), "");
    // 8 x 10 = 80 meets the minimum exactly, which is enough.
    in.orderQuantity = 8;
    EXPECT_EQ(amountMessage(in), "");
    in.quote.minAmount.reset(); // the default 100
    EXPECT_EQ(amountMessage(in), "The order amount must be at least $100.00");
}

TEST_F(OrderRules, PricePrecisionAndStep)
{
    // An explicit precision decides the digits, then the decimals of the tick size, then a default
    // of 6. For the step the order is reversed: the tick size wins, so precision 3 with tick 0.5
    // steps by 0.5, and only without a tick is it one unit of the last digit.
    struct Case {
        std::optional<int> precision;
        const char *tickSize;
        int digits;
        const char *step;
    } cases[] = {
        {std::nullopt, "0.0005", 4, "0.0005"},
        {2, nullptr, 2, "0.01"},
        {std::nullopt, nullptr, 6, "0.000001"},
        {3, "0.5", 3, "0.5"},
        {0, nullptr, 0, "1"},
        {std::nullopt, "0.0500", 2, "0.05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        OrderQuoteLimits q;
        q.pricePrecision = c.precision;
        // A null text leaves the tick size unset, which isn't the same as a tick of zero.
        if (c.tickSize)
            q.tickSize = d(c.tickSize);
        EXPECT_EQ(pricePrecisionOf(q), c.digits);
        EXPECT_EQ(priceStep(q), d(c.step));
    }
    // Trailing zeros don't count, so 0.0500 has two decimals, and a bare point adds none.
    EXPECT_EQ(fractionDigits(u"0.0500"), 2);
    EXPECT_EQ(fractionDigits(u"12"), 0);
    EXPECT_EQ(fractionDigits(u"12."), 0);
    EXPECT_EQ(fractionDigits(u"1.10"), 1);
}

TEST_F(OrderRules, FeesAndPriceTexts)
{
    TradeEntity e;
    e.quantity = 100;
    e.price = d("1.5");
    // 100 x 1.5 = 150, and 0.1 % of that is 0.15.
    EXPECT_EQ(estimateOrderFee(feePercent("0.1"), e), d("0.15"));
    EXPECT_EQ(estimateOrderFee(feePercent("0"), e), Decimal());
    EXPECT_EQ(estimateOrderFee(std::nullopt, e), Decimal());

    // Fees round up to the next cent, so 1.2301 shows as 1.24 and a tiny fee never shows as free.
    // An exact cent stays as it is.
    struct Fee {
        const char *fee;
        const char *text;
    } fees[] = {{"0.001", "0.01"}, {"0.01", "0.01"}, {"1.2301", "1.24"}, {"0", "0.00"}, {"2.5", "2.50"}};
    for (const Fee &f : fees)
        EXPECT_EQ(formatFeeUpToCent(d(f.fee)), f.text) << f.fee;

    // Zero stands for no price and shows dashes. Halves round away from zero on both sides, and a
    // given precision pads with zeros; without one the digits are written out plainly, with
    // neither trailing zeros nor an exponent.
    struct Price {
        std::optional<int> precision;
        const char *price;
        const char *text;
    } prices[] = {{2, "0", "--"},         {2, "1.005", "1.01"},  {2, "-1.005", "-1.01"}, {0, "2.5", "3"},
                  {std::nullopt, "1.23400", "1.234"}, {std::nullopt, "1e-7", "0.0000001"}, {5, "1.1", "1.10000"}};
    for (const Price &p : prices)
        EXPECT_EQ(formatDetailPrice(p.precision, d(p.price)), p.text) << p.price;
}
