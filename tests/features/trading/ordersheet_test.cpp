// The order sheet's state over an instrument page's order fields: direction,
// type, quantity and slider, stops, the quote it follows and the entity OK
// gives.
#include "fakeorderfields.h"
#include "ordersheetcontroller.h"

#include "translationtable.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {
using quorvi::test::FakeOrderFields;

// Parsed from text to stay exact, so "1.2350" and "1.235" are the same value.
Decimal d(const char *text)
{
    return Decimal::parse(text);
}

// The tests change the page's fields directly and then call quotesChanged(), as the sheet takes in
// new figures only when told. What the sheet decides is read back from its getters, from the same
// fields or from the submitted entity.
class OrderSheet : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }

    // A stock at 10 a unit: funds of 100 buy 10 units.
    void stockAtTen(const char *funds)
    {
        fields.in.marketType = MarketType::stock;
        fields.in.ticker = "ACME";
        fields.in.askPrice = d("10");
        fields.in.bidPrice = d("9.9");
        fields.in.availableFunds = d(funds);
        sheet.quotesChanged();
    }

    // Must come before the sheet, which gets its address: the fields are built first and destroyed
    // last.
    FakeOrderFields fields;
    OrderSheetController sheet{&fields};
};

} // namespace

TEST_F(OrderSheet, OpensOnAMarketBuyAtTheLivePrice)
{
    // The sheet's constructor has already run here, so these values are what opening it wrote into
    // or left in the page's fields.
    EXPECT_TRUE(fields.in.isBuyOrder);
    EXPECT_FALSE(fields.in.isLimitOrder);
    EXPECT_EQ(fields.in.orderQuantity, 0);
    EXPECT_EQ(sheet.orderTypeIndex(), 0);
    EXPECT_FALSE(sheet.stopsEnabled());
    // Confirmed before any quote moved, the order still carries the price.
    EXPECT_EQ(sheet.workingPrice(), d("1.2345"));
    sheet.setQuantityFromField(2);
    const auto entity = sheet.submit();
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->price, d("1.2345"));
    EXPECT_EQ(entity->ticker, "EURUSD.x");
    EXPECT_EQ(entity->quantity, 2);
    EXPECT_EQ(entity->orderType, TradeOrderType::marketPrice);
    EXPECT_FALSE(entity->isUsd);
    // With the stops off the entity carries zero, which means no take-profit.
    EXPECT_EQ(entity->takeProfit, Decimal());
}

TEST_F(OrderSheet, NoPriceNoOrder)
{
    // Needs its own fields, emptied before the controller is built, because the fixture's sheet
    // took its price on opening.
    FakeOrderFields empty;
    empty.in.askPrice = Decimal();
    empty.in.bidPrice = Decimal();
    OrderSheetController s(&empty);
    // Entered first, so that the missing price is all that holds the order back and the first
    // quote alone enables OK.
    s.setQuantityFromField(1);
    EXPECT_FALSE(s.property("okEnabled").toBool());
    // submit() refuses by itself and doesn't rely on the button being disabled.
    EXPECT_FALSE(s.submit());
    EXPECT_EQ(s.property("askText").toString(), "--");
    // The first quote makes it orderable.
    empty.in.askPrice = d("1.5");
    empty.in.bidPrice = d("1.4");
    s.quotesChanged();
    EXPECT_EQ(s.workingPrice(), d("1.5"));
    EXPECT_TRUE(s.property("okEnabled").toBool());
}

TEST_F(OrderSheet, FollowsTheQuoteOfItsSideWhileShown)
{
    fields.in.askPrice = d("1.2350");
    sheet.quotesChanged();
    EXPECT_EQ(sheet.workingPrice(), d("1.235"));
    fields.in.bidPrice = d("1.2300"); // the other side: no change
    sheet.quotesChanged();
    EXPECT_EQ(sheet.workingPrice(), d("1.235"));

    // Changing sides takes over the bid at once, including the 1.23 that arrived while the sheet
    // was following the ask.
    sheet.selectDirection(false);
    EXPECT_EQ(sheet.workingPrice(), d("1.23"));
    fields.in.bidPrice = d("1.2311");
    sheet.quotesChanged();
    EXPECT_EQ(sheet.workingPrice(), d("1.2311"));

    // A limit order keeps its own price.
    sheet.selectOrderType(1);
    fields.in.bidPrice = d("1.2399");
    sheet.quotesChanged();
    EXPECT_EQ(sheet.workingPrice(), d("1.2311"));

    sheet.detach();
    fields.in.bidPrice = d("1.1");
    sheet.quotesChanged();
    EXPECT_EQ(sheet.workingPrice(), d("1.2311"));
}

TEST_F(OrderSheet, QuantityFromSliderAndField)
{
    stockAtTen("100"); // maxQty 10
    EXPECT_EQ(sheet.maxQty(), 10);
    // 37 % of 10 is 3.7, rounded down to 3. The slider stays at 37 and doesn't jump back to the 30
    // % that three units would be.
    sheet.setQuantityFromSlider(37);
    EXPECT_EQ(sheet.quantity(), 3);
    EXPECT_EQ(sheet.quantityPercent(), 37);
    sheet.setQuantityFromSlider(100);
    EXPECT_EQ(sheet.quantity(), 10);

    stockAtTen("200"); // maxQty 20
    sheet.setQuantityFromField(5);
    EXPECT_EQ(sheet.quantity(), 5);
    // Typing moves the slider the other way: 5 of 20 is 25 %.
    EXPECT_DOUBLE_EQ(sheet.quantityPercent(), 25);
    sheet.setQuantityFromField(0);
    EXPECT_EQ(sheet.quantity(), 0);
    EXPECT_DOUBLE_EQ(sheet.quantityPercent(), 25); // the slider stays

    // Another coin or leverage starts the quantity again, also the current one.
    for (const auto &choose : std::initializer_list<std::function<void()>>{
             [&] { sheet.selectCoin(1); }, [&] { sheet.selectLeverage(1); }, [&] { sheet.selectLeverage(10); }}) {
        // A quantity above zero is entered before every choice, otherwise the reset couldn't be
        // seen. Unlike a typed zero, the reset takes the slider back as well.
        sheet.setQuantityFromField(4);
        choose();
        EXPECT_EQ(sheet.quantity(), 0);
        EXPECT_EQ(sheet.quantityPercent(), 0);
    }
    EXPECT_EQ(fields.coin, CoinType::usdt);
    // Only the first of the three choices concerns the coin; changing the leverage must not count
    // as another coin change.
    EXPECT_EQ(fields.coinChanges, 1);
    EXPECT_EQ(fields.in.marginRate, 10);
}

TEST_F(OrderSheet, WithoutFundsNothingCanBeOrdered)
{
    // One unit costs 10, so funds of 5 buy none.
    stockAtTen("5");
    EXPECT_EQ(sheet.maxQty(), 0);
    QSignalSpy toasts(&sheet, &OrderSheetController::toastRequested);
    sheet.quantityFieldTapped();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), "Insufficient margin. Please deposit first.");
    EXPECT_EQ(toasts.at(0).at(1).toInt(), 3000);
    sheet.setQuantityFromField(1);
    EXPECT_FALSE(sheet.property("okEnabled").toBool());

    stockAtTen("100");
    sheet.quantityFieldTapped();
    // Still the one toast from before: with enough funds a tap on the field says nothing.
    EXPECT_EQ(toasts.size(), 1);
}

TEST_F(OrderSheet, LimitOrders)
{
    sheet.selectOrderType(1);
    EXPECT_TRUE(fields.in.isLimitOrder);
    EXPECT_EQ(sheet.workingPrice(), d("1.2345"));
    EXPECT_EQ(fields.in.limitPrice, d("1.2345"));
    // A buy limit ranges from zero up to the ask. For a sell the bid is the lower end and the
    // upper end is an empty text, meaning no bound.
    EXPECT_EQ(sheet.property("limitMinimum").toString(), "0");
    EXPECT_EQ(sheet.property("limitMaximum").toString(), "1.2345");

    sheet.selectDirection(false);
    EXPECT_EQ(sheet.workingPrice(), d("1.2343")); // restarts at the bid
    EXPECT_EQ(sheet.property("limitMinimum").toString(), "1.2343");
    EXPECT_EQ(sheet.property("limitMaximum").toString(), "");

    // A sell limit at the bid is refused, above it accepted.
    sheet.setQuantityFromField(1);
    EXPECT_FALSE(sheet.property("okEnabled").toBool());
    // Set as text through the property, the way a control on the page would do it. The parsed
    // price must also reach the page's fields, from which the cost is worked out.
    sheet.setProperty("workingPrice", "1.2400");
    EXPECT_EQ(fields.in.limitPrice, d("1.24"));
    EXPECT_TRUE(sheet.property("okEnabled").toBool());
    sheet.setProperty("workingPrice", "0");
    // Zero is also below the bid, but it gets its own text.
    EXPECT_EQ(sheet.property("limitPriceError").toString(), "The price must be greater than 0");
    sheet.setProperty("workingPrice", "1.25");
    const auto entity = sheet.submit();
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->orderType, TradeOrderType::limitPrice);
    EXPECT_EQ(entity->price, d("1.25"));
    EXPECT_FALSE(entity->isBuy);
    // Shown with the instrument's four decimals, although the value itself is 1.25.
    EXPECT_EQ(sheet.property("summaryPriceText").toString(), "1.2500");
}

TEST_F(OrderSheet, StopsStartAtTheLeastDistance)
{
    sheet.setStopsEnabled(true);
    // Ask plus least distance: 1.2345 + 0.001. The stop-loss isn't preset, so the user has to
    // enter one.
    EXPECT_EQ(sheet.takeProfitPrice(), d("1.2355"));
    EXPECT_EQ(sheet.stopLossPrice(), Decimal());
    sheet.selectDirection(false);
    EXPECT_EQ(sheet.takeProfitPrice(), Decimal());
    // Changing sides presets the stops anew from the bid, 1.2343 + 0.001, and drops the buy's
    // take-profit.
    EXPECT_EQ(sheet.stopLossPrice(), d("1.2353"));

    // Entered values are judged and explained.
    sheet.selectDirection(true);
    sheet.setQuantityFromField(1);
    sheet.setProperty("takeProfit", "1.2350");
    EXPECT_FALSE(sheet.property("okEnabled").toBool());
    EXPECT_EQ(sheet.property("takeProfitMessage").toString(), "Take profit must be at least 1.2355");
    sheet.setProperty("takeProfit", "1.2356");
    // Well under the buy's ceiling of 1.2345 - 0.001 = 1.2335, so both stops are now valid.
    sheet.setProperty("stopLoss", "1.2");
    EXPECT_TRUE(sheet.property("okEnabled").toBool());
    auto entity = sheet.submit();
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->takeProfit, d("1.2356"));
    EXPECT_EQ(entity->stopLose, d("1.2"));

    // Switched off, the values are not sent.
    sheet.setStopsEnabled(false);
    // The same sheet can be submitted again; each entity reflects the state at that moment.
    entity = sheet.submit();
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->takeProfit, Decimal());
    EXPECT_EQ(entity->stopLose, Decimal());

    // The limit tab turns the stops off; back on market they stay off.
    sheet.setStopsEnabled(true);
    sheet.selectOrderType(1);
    EXPECT_FALSE(sheet.stopsEnabled());
    EXPECT_EQ(sheet.workingPrice(), d("1.2345"));
    // Going back doesn't restore the switch, so the user has to turn the stops on again knowingly.
    sheet.selectOrderType(0);
    EXPECT_FALSE(sheet.stopsEnabled());
}

TEST_F(OrderSheet, StepperMovesExactly)
{
    // Arguments are the value, the step, the direction, the two bounds and the decimals; an empty
    // upper bound means none. Doubles would turn 0.1 + 0.2 into slightly more than 0.3.
    EXPECT_EQ(OrderSheetController::stepValue("0.1", "0.2", 1, "0", "", 1), "0.3");
    EXPECT_EQ(OrderSheetController::stepValue("1.2345", "0.0001", -1, "0", "", 4), "1.2344");
    // A step past a bound stops at the bound: 1.2346 is held at 1.2345, and below, -1 is held at
    // 0.
    EXPECT_EQ(OrderSheetController::stepValue("1.2345", "0.0001", 1, "0", "1.2345", 4), "1.2345");
    EXPECT_EQ(OrderSheetController::stepValue("0", "1", -1, "0", "10", 0), "0");
    // Text that is no number counts as zero, so one step up gives 1.
    EXPECT_EQ(OrderSheetController::stepValue("abc", "1", 1, "0", "", 0), "1");
}
