// The trade pushes the sandbox sends after orders and closes, as the app's
// socket hears them: a fill or a failure shortly after an accepted order,
// a close or a partial close with the closed quantity.
#include "accountevents.h"
#include "apiprovider.h"
#include "userstatus.h"
#include "eventbus.h"
#include "networkmonitor.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "tradeapi.h"
#include "tradingdata.h"
#include "websocketservice.h"

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Connects the app's WebSocketService to the sandbox and turns the events it raises into short
// text lines, so a test can compare the content and order of pushes as plain strings. SetUp
// connects first and subscribes afterwards, and orders are placed only once both are done. Orders
// and closes go through the API, whose answer says no more than accepted; the outcome arrives
// later in the log. Position margins are kept in a list of their own because they would upset the
// exact log comparisons.
class TradePushes : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        // A push leaves this long after the answer, so the tests wait for the log and do not read
        // it right after a request.
        trading().pushDelayMs = 50;
        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        auto *service = locator().put(new WebSocketService(env), sessionPermanent());
        // Both ends are checked, because a push sent before the sandbox counts the client would
        // have no receiver. A failed assertion here also keeps the test body from running.
        ASSERT_TRUE(waitUntil([&] { return service->connected() && sandbox().sockets().clientCount() == 1; }));
        // "?" stands for a missing id, so an event without one appears in the log and fails the
        // comparison.
        appEventBus().subscribe<OrderFilledEvent>(&context, [this](const OrderFilledEvent &e) { log << "filled " + e.orderId.value_or("?"); });
        appEventBus().subscribe<OrderFailedEvent>(&context, [this](const OrderFailedEvent &e) {
            log << "failed " + e.orderId.value_or("?") + " " + e.reason.value_or("?");
        });
        appEventBus().subscribe<OrderClosedEvent>(&context, [this](const OrderClosedEvent &e) { log << "closed " + e.push.orderId.value_or("?"); });
        // -1 marks a push without a quantity and cannot be mistaken for a real open amount.
        appEventBus().subscribe<OrderPartlyClosedEvent>(&context, [this](const OrderPartlyClosedEvent &e) {
            log << "partly " + e.push.orderId.value_or("?") + " " + e.push.qty.value_or(Decimal(-1)).toString();
        });
        // Has its own word, so a forced close that was also reported as an ordinary one would be
        // noticed.
        appEventBus().subscribe<OrderForceClosedEvent>(&context, [this](const OrderForceClosedEvent &e) {
            log << "forced " + e.push.orderId.value_or("?");
        });
        appEventBus().subscribe<OrderFloatProfitEvent>(&context, [this](const OrderFloatProfitEvent &e) {
            margins << e.item.orderId;
        });
    }
    // Returns a reference to the sandbox's own state, so a changed outcome or delay applies to
    // later orders.
    sandbox::TradingSandbox &trading() { return sandbox().state<sandbox::TradingSandbox>(); }

    // Places an order for 10 and reads its id back from the holding list, taking the first record.
    // Returns an empty string when the list is missing or empty, so the caller has to check.
    QString placeEuro()
    {
        CreateOrderRequest r;
        r.ticker = QStringLiteral("EURUSD");
        r.qty = Decimal(10);
        r.coinType = 100;
        r.price = Decimal::parse("1.0862");
        r.marginRate = 100;
        r.marketType = 0;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(isAcceptedAnswer(runTask(createOrder(apiProvider(), r))));
        OrderListQuery q;
        q.orderType = 0;
        q.coinType = 100;
        const auto held = runTask(fetchHoldingOrders(apiProvider(), {1, 100, q}));
        return held.data && !held.data->list.records.isEmpty() ? held.data->list.records.first().orderId.value_or(QString())
                                                                : QString();
    }

    QObject context;
    QStringList log;
    QStringList margins;
};

} // namespace

TEST_F(TradePushes, FillsFailuresAndCloses)
{
    const QString id = placeEuro();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    // Comparing the whole list also proves that nothing else was logged for the order up to now.
    EXPECT_EQ(log, QStringList{"filled " + id});

    EXPECT_TRUE(isAcceptedAnswer(runTask(closeOrder(apiProvider(), {{}, id, Decimal(3)}))));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log.last(), "partly " + id + " 7"); // what stays open of 10, not the 3 closed
    // 10 - 3 leaves 7, so this takes the whole remainder and the push changes from partly closed
    // to closed.
    EXPECT_TRUE(isAcceptedAnswer(runTask(closeOrder(apiProvider(), {{}, id, Decimal(7)}))));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log.last(), "closed " + id);

    // A failing order is pushed as failed and never held.
    log.clear();
    trading().outcome = sandbox::TradingSandbox::Outcome::fail;
    CreateOrderRequest r;
    r.ticker = QStringLiteral("XAUUSD");
    r.qty = Decimal(1);
    // The request is still accepted; the failure is told by the push alone.
    EXPECT_TRUE(isAcceptedAnswer(runTask(createOrder(apiProvider(), r))));
    ASSERT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    // This test does not know the id of the failed order, so just the start and the end of the
    // line are compared.
    EXPECT_TRUE(log.first().startsWith("failed ")) << log.first().toStdString();
    EXPECT_TRUE(log.first().endsWith(" Insufficient liquidity"));

    // Silent: accepted, nothing pushed.
    log.clear();
    trading().outcome = sandbox::TradingSandbox::Outcome::silent;
    EXPECT_TRUE(isAcceptedAnswer(runTask(createOrder(apiProvider(), r))));
    // Six times the push delay of 50 ms, so a push sent by mistake would have arrived by then.
    spin(300);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TradePushes, MarginsForcedClosesAndOtherOrders)
{
    const QString id = placeEuro();
    // The fill is awaited before clearing, or it could land in the log later and spoil the
    // forced-close comparison.
    ASSERT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    log.clear();

    // Every open position's margin, with its floating profit, then the
    // wallet's: the spot wallet's own reply states the same figures.
    std::optional<FloatProfitItem> walletFloat;
    // The optional tells whether a wallet event has arrived since the last reset, which a plain
    // item could not.
    appEventBus().subscribe<WalletFloatProfitEvent>(&context, [&](const WalletFloatProfitEvent &e) { walletFloat = e.item; });
    sandbox::pushPositionMargins(sandbox());
    ASSERT_TRUE(waitUntil([&] { return margins.contains(id) && walletFloat; }));
    const auto wallet = runTask(apiProvider().fetchSpotWallet());
    ASSERT_TRUE(wallet.data);
    EXPECT_EQ(wallet.data->floatingPnl, walletFloat->usdtFloat);
    EXPECT_EQ(wallet.data->usdFloatingPnl, walletFloat->usdFloat);
    EXPECT_NE(walletFloat->usdtFloat, Decimal()); // the demo's positions are not all flat

    // A quote that moves values the positions in it at once.
    sandbox::followQuotesWithMargins(sandbox());
    // Both results are emptied after the earlier push, so the wait below can be met only by events
    // that come later.
    margins.clear();
    walletFloat.reset();
    sandbox().sockets().pushQuote(QStringLiteral("EURUSD"));
    ASSERT_TRUE(waitUntil([&] { return margins.contains(id) && walletFloat; }));
    // The wallet is fetched again, since the figures read before belong to the old quote.
    EXPECT_EQ(runTask(apiProvider().fetchSpotWallet()).data->floatingPnl, walletFloat->usdtFloat);

    EXPECT_TRUE(sandbox::forceClosePosition(sandbox(), app->userId(), id));
    EXPECT_FALSE(sandbox::forceClosePosition(sandbox(), app->userId(), id)); // gone
    ASSERT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    EXPECT_EQ(log, QStringList{"forced " + id});
    // Unlike in placeEuro no order type is set, so the list is not narrowed to one type.
    OrderListQuery q;
    q.coinType = 100;
    const auto held = runTask(fetchHoldingOrders(apiProvider(), {1, 100, q}));
    for (const OrderRecord &r : held.data->list.records)
        EXPECT_NE(r.orderId, id);

    log.clear();
    // The expected log below shows the codes: 0 filled, 1 failed, 2 closed, 9 partly closed.
    for (int type : {0, 1, 2, 9})
        sandbox::pushForeignOrderEvent(sandbox(), type, QStringLiteral("foreign"), QStringLiteral("XAUUSD"));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 4; }));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(log, (QStringList{"filled foreign", "failed foreign Insufficient liquidity", "closed foreign", "partly foreign 1"}));
}
