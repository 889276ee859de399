// The order operations against the sandbox's order book: the path and body
// of every call, what the book keeps of a created order, closes, cancels,
// modifies, the history's totals, and lists with unreadable records.
#include "apierror.h"
#include "sandboxfixture.h"
#include "tradeapi.h"
#include "tradingdata.h"
#include "translationtable.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <functional>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QString orderPath(const char *path)
{
    return sandbox::appPath(QLatin1String(path));
}

// Text that does not parse yields an empty object without any error, so a typing mistake in an
// expected body shows up as a failed comparison with {}.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Prices are written as text to keep them exact; a double literal could not hold 67250.5-style
// values in general.
Decimal d(const char *text)
{
    return Decimal::parse(text);
}

// Runs the API functions against the sandbox's order book as a signed-in demo user. The book
// already has orders of its own, so the tests compare counts before and after and do not expect
// fixed totals.
class TradeApiTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        trading().pushDelayMs = 0;
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // A reference to the sandbox's live state, so a switch set through it, such as refuseCode or
    // statWithoutTotal, takes effect on the following requests.
    sandbox::TradingSandbox &trading() { return sandbox().state<sandbox::TradingSandbox>(); }

    // Reads the book's USDT orders of one type: 0 for held positions, 1 for waiting limit orders.
    // It uses EXPECT since gtest's fatal ASSERT cannot be used in a function that returns a value;
    // without data the test is marked as failed and the list is empty.
    QList<OrderRecord> listOf(int orderType)
    {
        OrderListQuery q;
        q.orderType = orderType;
        q.coinType = 100;
        const auto reply = runTask(fetchHoldingOrders(apiProvider(), {1, 100, q}));
        EXPECT_TRUE(reply.data);
        return reply.data ? reply.data->list.records : QList<OrderRecord>();
    }

    QString userId;
};

// A market buy of 2 BTCUSDT in USDT with a take profit and no stop loss. On the wire it becomes
// orderSide 1, coinType 100, marketType 2 and a null stopLoss; tests that need another order
// change a copy.
TradeEntity btcEntity()
{
    TradeEntity e;
    e.isBuy = true;
    e.isUsd = false;
    e.market = MarketType::crypto;
    e.ticker = QStringLiteral("BTCUSDT");
    e.quantity = 2;
    e.marginRatio = 10;
    e.price = d("67250.5");
    e.takeProfit = d("70000.25");
    return e;
}

} // namespace

// Whole bodies are compared, so a key that is missing, added or renamed fails, and so does a null
// that is left out. The order of the keys does not matter.
TEST_F(TradeApiTest, EveryOperationPostsItsBodyToItsPath)
{
    const ApiProvider &api = apiProvider();
    OrderListQuery history;
    history.marketType = 2;
    history.coinType = 100;
    history.orderSide = 1;
    // The two instants are the first and last millisecond of January 2024 in UTC. Built from
    // milliseconds, they give the same body in whatever time zone the test runs.
    history.startTime = QDateTime::fromMSecsSinceEpoch(1704067200000, Qt::UTC);
    history.endTime = QDateTime::fromMSecsSinceEpoch(1706745599999, Qt::UTC);
    ModifyOrderRequest modify;
    modify.orderId = QStringLiteral("880001");
    modify.stopLose = d("1.07");
    modify.stopProfit = d("1.1");
    // The paths are spelled out and not taken from the tradepath constants, so a changed constant
    // fails here. The lambdas capture the locals above by reference and run in the loop below,
    // while those still exist.
    struct Case {
        const char *path;
        std::function<void()> call;
        const char *body;
    } cases[] = {
        {"/app-api/v1/order/get-holding-orders", [&] { runTask(fetchHoldingOrders(api, {1, 100, {{}, {}, 0, 100, {}, {}, {}}})); },
         R"({"page": 1, "pageSize": 100, "query": {"walletType": null, "marketType": null, "orderType": 0,
             "coinType": 100, "orderSide": null, "startTime": null, "endTime": null}})"},
        {"/app-api/v1/order/trade-history", [&] { runTask(fetchTradeHistory(api, {2, 100, history})); },
         R"({"page": 2, "pageSize": 100, "query": {"walletType": null, "marketType": 2, "orderType": null,
             "coinType": 100, "orderSide": 1, "startTime": 1704067200000, "endTime": 1706745599999}})"},
        {"/app-api/v1/order/trade-history-stat", [&] { runTask(fetchTradeHistoryStat(api, history)); },
         R"({"walletType": null, "marketType": 2, "orderType": null, "coinType": 100, "orderSide": 1,
             "startTime": 1704067200000, "endTime": 1706745599999})"},
        {"/app-api/v1/order/create-order", [&] { runTask(createOrder(api, CreateOrderRequest::fromEntity(btcEntity()))); },
         R"({"ticker": "BTCUSDT", "orderType": 0, "orderSide": 1, "qty": "2", "coinType": 100, "walletType": 0,
             "price": "67250.5", "marginRate": 10, "stopLoss": null, "takeProfit": "70000.25", "marketType": 2})"},
        {"/app-api/v1/order/cancel-order", [&] { runTask(cancelOrder(api, {{}, QStringLiteral("880005")})); },
         R"({"userId": null, "orderId": "880005"})"},
        {"/app-api/v1/order/close-order", [&] { runTask(closeOrder(api, {{}, QStringLiteral("880001"), d("1")})); },
         R"({"userId": null, "orderId": "880001", "qty": "1"})"},
        {"/app-api/v1/order/modify-stop-profit-loss", [&] { runTask(modifyOrder(api, modify)); },
         R"({"userId": null, "orderId": "880001", "qty": null, "price": null, "stopLose": "1.07", "stopProfit": "1.1",
             "clearStopLoss": null, "clearTakeProfit": null})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // The answer is ignored; this test is about what was sent. Reading the last request right
        // after the call ties it to this case.
        c.call();
        const auto request = sandbox().lastRequestTo(orderPath(c.path));
        // Fatal, because the request is dereferenced in the next lines.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "POST");
        EXPECT_EQ(request->json(), obj(c.body));
    }
    EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(", ").toStdString();
}

// Follows one market order and one limit order through the book from creation to close and cancel.
// The steps build on each other: the partial close needs the quantity of 2, and the history check
// needs both closes.
TEST_F(TradeApiTest, TheBookKeepsWhatWasSent)
{
    const ApiProvider &api = apiProvider();
    const int heldBefore = int(listOf(0).size());

    // A market order fills at once, with the quantity and stops as sent.
    const auto created = runTask(createOrder(api, CreateOrderRequest::fromEntity(btcEntity())));
    EXPECT_TRUE(isAcceptedAnswer(created));
    const QList<OrderRecord> held = listOf(0);
    ASSERT_EQ(held.size(), heldBefore + 1);
    // The newest order comes first in the list. The reference points into held, which must stay
    // alive and unchanged while filled is used.
    const OrderRecord &filled = held.first();
    EXPECT_EQ(filled.ticker, QStringLiteral("BTCUSDT"));
    EXPECT_EQ(filled.qty, d("2"));
    EXPECT_EQ(filled.orderSide, 1);
    EXPECT_EQ(filled.coinType, 100);
    EXPECT_EQ(filled.marginRate, d("10"));
    // The names differ between the directions: the order is created with takeProfit and stopLoss,
    // and is read back as stopProfit and stopLose.
    EXPECT_EQ(filled.stopProfit, d("70000.25"));
    // A stop that was sent as null stays absent and does not come back as zero.
    EXPECT_EQ(filled.stopLose, std::nullopt);
    EXPECT_EQ(filled.marketType, 2);
    ASSERT_TRUE(filled.price);
    // Only the sign is checked, since a market order is filled at the sandbox's quote and not at
    // the 67250.5 that was sent.
    EXPECT_TRUE(filled.price->sign() > 0); // the quote of the side

    // A limit order waits at its own price.
    TradeEntity limit = btcEntity();
    limit.orderType = TradeOrderType::limitPrice;
    limit.isBuy = false;
    limit.price = d("68000.10");
    // Replaces the take profit of the copied buy, which at 70000.25 would lie on the losing side
    // of a sell at 68000.10. The stop loss of 69000 is above the price, as a sell needs it.
    limit.takeProfit = Decimal();
    limit.stopLose = d("69000");
    const int waitingBefore = int(listOf(1).size());
    EXPECT_TRUE(isAcceptedAnswer(runTask(createOrder(api, CreateOrderRequest::fromEntity(limit)))));
    const QList<OrderRecord> waiting = listOf(1);
    ASSERT_EQ(waiting.size(), waitingBefore + 1);
    // The trailing zero of 68000.10 makes no difference to the comparison.
    EXPECT_EQ(waiting.first().price, d("68000.1"));
    EXPECT_EQ(waiting.first().orderSide, 0);
    EXPECT_EQ(waiting.first().stopLose, d("69000"));
    EXPECT_EQ(waiting.first().orderType, 1);
    // The limit order is in the waiting list only; the held list has just the one market order
    // more.
    EXPECT_EQ(listOf(0).size(), heldBefore + 1);

    // Modify, a partial and a whole close, a cancel; unknown ids answer false.
    const QString id = *filled.orderId;
    ModifyOrderRequest m;
    m.orderId = id;
    m.stopLose = d("60000.5");
    m.stopProfit = d("71000");
    EXPECT_TRUE(isAcceptedAnswer(runTask(modifyOrder(api, m))));
    EXPECT_EQ(listOf(0).first().stopLose, d("60000.5"));

    // The order holds 2: the first close leaves 1, the second leaves nothing and takes it off the
    // list, and the third no longer finds the id and is answered with false instead of an
    // exception.
    EXPECT_TRUE(isAcceptedAnswer(runTask(closeOrder(api, {{}, id, d("1")}))));
    EXPECT_EQ(listOf(0).first().qty, d("1"));
    EXPECT_TRUE(isAcceptedAnswer(runTask(closeOrder(api, {{}, id, d("1")}))));
    EXPECT_EQ(listOf(0).size(), heldBefore);
    EXPECT_FALSE(isAcceptedAnswer(runTask(closeOrder(api, {{}, id, d("1")}))));

    OrderListQuery all;
    all.coinType = 100;
    const auto history = runTask(fetchTradeHistory(api, {1, 100, all}));
    // At least two, because the demo book may have closed orders of its own besides the two closes
    // made here.
    ASSERT_TRUE(history.data && history.data->list.records.size() >= 2);
    EXPECT_EQ(history.data->list.records.at(0).orderId, id); // newest first: the second close
    EXPECT_EQ(history.data->list.records.at(0).closeQty, d("1"));
    EXPECT_TRUE(history.data->list.records.at(0).closePrice.has_value());

    EXPECT_TRUE(isAcceptedAnswer(runTask(cancelOrder(api, {{}, *waiting.first().orderId}))));
    EXPECT_EQ(listOf(1).size(), waitingBefore);
    EXPECT_FALSE(isAcceptedAnswer(runTask(cancelOrder(api, {{}, QStringLiteral("no-such-order")}))));
    // Answers of false raise no toast at this level; telling the user is left to the caller.
    EXPECT_TRUE(toasts.texts().isEmpty());
}

TEST_F(TradeApiTest, RefusalsAndAnswersOfTheWrongForm)
{
    const ApiProvider &api = apiProvider();
    // While refuseCode is set, the book refuses with this code and message. Such a refusal reaches
    // the caller as an ApiError, and its message has been shown as a toast by then.
    trading().refuseCode = 30012;
    trading().refuseMessage = QStringLiteral("Market closed");
    EXPECT_THROW(runTask(createOrder(api, CreateOrderRequest::fromEntity(btcEntity()))), ApiError);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Market closed")});
    // The refusal would otherwise also meet the calls below that are meant to succeed.
    trading().refuseCode.reset();

    // Yes-or-no answers: only a success with data true is accepted.
    struct Answer {
        sandbox::Reply reply;
        bool accepted;
    } answers[] = {{sandbox::Reply::ok(true), true},
                   {sandbox::Reply::ok(false), false},
                   {sandbox::Reply::ok(), false},
                   {sandbox::Reply::ok(QStringLiteral("true")), false}};
    for (const Answer &a : answers) {
        sandbox().queueReply(orderPath(tradepath::cancelOrder), a.reply);
        EXPECT_EQ(isAcceptedAnswer(runTask(cancelOrder(api, {{}, QStringLiteral("x")}))), a.accepted);
    }

    // One unreadable record does not cost the others; the count of what was
    // sent stays for the paging.
    const QJsonObject good = obj(R"({"orderId":"1","ticker":"EURUSD","qty":"1","gmtOpen":"1700000000"})");
    // The quantity "one" is not a number, which makes the whole record unreadable. It stands
    // between two good ones to show that reading goes on after it.
    const QJsonObject bad = obj(R"({"orderId":"2","ticker":"EURUSD","qty":"one"})");
    sandbox().queueReply(orderPath(tradepath::holdingOrders),
                         sandbox::Reply::ok(QJsonObject{{"total", 3}, {"items", QJsonArray{good, bad, good}}}));
    const auto page = runTask(fetchHoldingOrders(api, {1, 100, {}}));
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->total, 3);
    EXPECT_EQ(page.data->list.records.size(), 2);
    // Whether a page was full has to be judged by rawCount: of 100 records sent with one
    // unreadable, 99 remain, and counting those would end the list too early.
    EXPECT_EQ(page.data->list.rawCount, 3);

    // Items that are no list fail the page.
    sandbox().queueReply(orderPath(tradepath::holdingOrders), sandbox::Reply::ok(QJsonObject{{"items", 5}}));
    // An exception and not an empty page, because an empty page would look like the regular end of
    // the list.
    EXPECT_THROW(runTask(fetchHoldingOrders(api, {1, 100, {}})), ApiError);
}

TEST_F(TradeApiTest, HistoryTotals)
{
    OrderListQuery q;
    q.coinType = 100;
    const auto stat = runTask(fetchTradeHistoryStat(apiProvider(), q));
    ASSERT_TRUE(stat.data && stat.data->totalProfile);

    // The sum of the listed profits, exactly.
    const auto history = runTask(fetchTradeHistory(apiProvider(), {1, 500, q}));
    ASSERT_TRUE(history.data);
    // Decimal adds without rounding, so the sum can be compared with == to the server's total.
    // This needs the whole history to fit on the one page of 500; a record without a profit counts
    // as zero.
    Decimal sum;
    for (const OrderRecord &r : history.data->list.records)
        sum += r.profit.value_or(Decimal());
    EXPECT_EQ(*stat.data->totalProfile, sum);

    trading().statWithoutTotal = true;
    const auto bare = runTask(fetchTradeHistoryStat(apiProvider(), q));
    ASSERT_TRUE(bare.data);
    // A total that was not sent stays distinct from a total of zero, and the caller decides what
    // to show for it.
    EXPECT_EQ(bare.data->totalProfile, std::nullopt);
}
