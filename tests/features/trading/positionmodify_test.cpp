// The stop-loss / take-profit form of a position: each field's message
// against the live reference price and the stop distance, and the change
// sent to the sandbox and shown on the card.
#include "ordersworkspacecontroller.h"
#include "positionforms.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "tradeapi.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Builds a row with only what the stop checks read: side, price and precision. With no precision
// given, the distance has to come from the digits of the price text, so "1.5" and "1.50" are not
// interchangeable here.
PositionRow position(bool buy, const char *price, std::optional<int> precision = std::nullopt)
{
    PositionRow r;
    r.id = QStringLiteral("p1");
    r.ticker = QStringLiteral("EURUSD");
    r.isBuy = buy;
    r.price = Decimal::parse(price);
    r.pricePrecision = precision;
    return r;
}

// The expected messages are English text with numbers in them, so the locale is fixed for each
// test and cleared afterwards to leave nothing behind for the next one.
class StopChecks : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
};

} // namespace

TEST_F(StopChecks, FieldMessages)
{
    // Each row is one field of the form: the side, the reference price, which of the two stops is
    // typed, and the message expected. An empty message means that the text is accepted.
    struct Case {
        bool buy;
        const char *ref;
        std::optional<int> precision;
        bool takeProfit;
        const char *text;
        const char *message;
    } cases[] = {
        {true, "1.2345", 4, true, "0", ""}, // 0: no take profit
        {true, "1.2345", 4, true, "1.2350", "The value cannot be less than 1.2355"},
        {true, "1.2345", 4, true, "1.2355", ""}, // exactly ref + d
        {false, "4", std::nullopt, false, "5", "The value cannot be less than 14"},
        {false, "1.5", std::nullopt, true, "2", "The value cannot be greater than 0.5"},
        // The instrument's precision counts, not the digits the price shows:
        // 1.5 of a 5-digit pair gives d = 0.0001.
        {false, "1.5", 5, true, "1.4999", ""},
        {true, "1.25", std::nullopt, false, "1.1", ""},
        {true, "1.25", std::nullopt, false, "1.2", "The value cannot be greater than 1.15"},
        {true, "1.25", std::nullopt, false, "-3", "Please enter a value between 0 and 1.15"},
        {true, "1.25", std::nullopt, false, "1.", "Please enter a valid number"},
        {true, "1.25", std::nullopt, true, "abc", "Please enter a valid number"},
        {true, "1.25", std::nullopt, true, "", "This field is required"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.text);
        const PositionRow row = position(c.buy, c.ref, c.precision);
        // The distance is ten units of the last decimal place: 4 digits give 0.001, 2 digits 0.1,
        // 1 digit 1 and no digits 10. That is why a sell at 4 needs a stop loss of at least 4 + 10
        // = 14.
        const Decimal d = positionStopDistance(row, row.price);
        // A buy takes profit above the price and stops its loss below it; a sell is the mirror
        // image. So a buy at 1.25 has a greatest stop loss of 1.25 - 0.1 = 1.15, and a sell at 1.5
        // a greatest take profit of 1.5 - 1 = 0.5.
        const AmountBounds bounds = c.takeProfit ? takeProfitBounds(c.buy, row.price, d) : stopLossBounds(c.buy, row.price, d);
        EXPECT_EQ(checkStopText(QString::fromLatin1(c.text), bounds), QString::fromUtf8(c.message));
    }
}

namespace {

// Puts one known buy, b1, on the workspace's Forex card and opens the form on it. Requests go
// through the real controller to the sandbox, so a test can compare the form, the body sent and
// the card.
class PositionModify : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        locator().put(new UserStatusController, sessionPermanent());
        ws = new OrdersWorkspaceController;
        locator().put(ws, Registration{{}, false, Scope::Session});
        ws->onInit();
        // The load begun by onInit has to end first; if it were still running, it could take the
        // reply queued below or overwrite its row.
        ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
        // A buy at 1.25 without a precision, so the stop distance is 0.1. There is no stopLose
        // key, which the form shows as "0".
        const QJsonObject buy{{"orderId", "b1"},       {"ticker", "EURUSD"},       {"marketType", 0},
                              {"orderSide", 1},        {"qty", "2"},               {"price", "1.25"},
                              {"stopProfit", "1.4"},   {"coinType", 100},          {"gmtOpen", "1700000000"}};
        // A queued reply answers the next request to its path in place of the sandbox's own book.
        sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 1}, {"items", QJsonArray{buy}}}));
        runTask(ws->loadPositionsByKind());
        // The switch takes a position in the enabled kinds, not a name, so the index is looked up
        // instead of being fixed here.
        ws->switchPositionsKind(int(ws->enabledPositionsKinds().indexOf("Forex")));
        // The form finds its order through the workspace, so it needs both the controller and the
        // id before its texts can be read.
        form.setController(ws);
        form.setOrderId("b1");
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    QString holdingPath() const { return sandbox::appPath(QLatin1String(tradepath::holdingOrders)); }
    QString modifyPath() const { return sandbox::appPath(QLatin1String(tradepath::modifyOrder)); }

    // Registered with the locator under the session scope; the fixture only borrows it and does
    // not delete it.
    OrdersWorkspaceController *ws = nullptr;
    ModifyOrderForm form;
};

} // namespace

TEST_F(PositionModify, ChangesTheStopsOfTheCard)
{
    EXPECT_EQ(form.takeProfitText(), "1.4");
    EXPECT_EQ(form.stopLossText(), "0");
    EXPECT_EQ(form.priceText(), "1.250000"); // six digits without a precision
    // Counts how often the form reports that it is finished: once for the unchanged submit and
    // once for the accepted change, but not for the invalid one.
    QSignalSpy done(&form, &ModifyOrderForm::done);

    // Unchanged: done without a request.
    EXPECT_TRUE(runTask(form.submit()));
    EXPECT_EQ(sandbox().countTo(modifyPath()), 0);
    EXPECT_EQ(done.size(), 1);

    // An invalid field sends nothing.
    form.setStopLossText("1.2");
    EXPECT_EQ(form.stopLossError(), "The value cannot be greater than 1.15");
    EXPECT_FALSE(runTask(form.submit()));
    EXPECT_EQ(sandbox().countTo(modifyPath()), 0);

    form.setStopLossText("1.1");
    sandbox().queueReply(modifyPath(), sandbox::Reply::ok(true)); // the row is the test's, not the book's
    EXPECT_TRUE(runTask(form.submit()));
    const QJsonObject sent = sandbox().lastRequestTo(modifyPath())->json();
    EXPECT_EQ(sent.value("orderId").toString(), "b1");
    // Both stops go into the request although only the stop loss was edited, so the take profit of
    // 1.4 is stated again and not left out.
    EXPECT_EQ(sent.value("stopLose").toString(), "1.1");
    EXPECT_EQ(sent.value("stopProfit").toString(), "1.4");
    EXPECT_EQ(toasts.texts(), QStringList{"Success"});
    EXPECT_EQ(done.size(), 2);
    // The book has no b1, so the new stop on the card comes from the accepted change and not from
    // reading the book again.
    EXPECT_EQ(ws->bucketRows("Forex").first().row.stopLoss, Decimal::parse("1.1"));
    EXPECT_FALSE(ws->isBusy());
}

TEST_F(PositionModify, RefusalsKeepTheSheetAndTheCard)
{
    QSignalSpy done(&form, &ModifyOrderForm::done);
    // 1.5 is above the least take profit of 1.25 + 0.1 = 1.35, so the form lets it through and the
    // refusal comes from the server.
    form.setTakeProfitText("1.5");
    // Two ways to be refused: a successful answer whose data is false, and a business error with
    // its own message. The form keeps 1.5 after the first, so the second pass sends a request
    // again.
    for (const auto &reply : {sandbox::Reply::ok(false), sandbox::Reply::businessError(30012, QStringLiteral("Locked"))}) {
        toasts.clear();
        sandbox().queueReply(modifyPath(), reply);
        EXPECT_FALSE(runTask(form.submit()));
        EXPECT_EQ(toasts.count(), 1); // the failure's toast, or the server's message
        EXPECT_EQ(ws->bucketRows("Forex").first().row.takeProfit, Decimal::parse("1.4"));
        EXPECT_FALSE(ws->isBusy());
    }
    EXPECT_EQ(done.size(), 0);
}

TEST_F(PositionModify, TheLiveQuoteMovesTheBounds)
{
    ws->beginActing("b1");
    TickerPush quote;
    quote.marketType = 0;
    quote.ticker = "EURUSD";
    quote.ask = Decimal::parse("1.35");
    quote.bid = Decimal::parse("1.34");
    QSignalSpy checks(&form, &ModifyOrderForm::checksChanged);
    // The quote is handed to the controller directly, so the test needs no socket and the form's
    // checks have changed by the next line.
    ws->onTicker(quote);
    EXPECT_GE(checks.size(), 1);
    // A buy's sheet reads the ask: 1.35 + 0.1 is the least take profit.
    form.setTakeProfitText("1.4");
    EXPECT_EQ(form.takeProfitError(), "The value cannot be less than 1.45");
    EXPECT_EQ(form.priceText(), "1.350000");
    // Without the live quote the reference is the row's own 1.25 again, the least take profit
    // falls back to 1.35, and the same 1.4 becomes valid.
    ws->endActing();
    EXPECT_EQ(form.takeProfitError(), "");
}
