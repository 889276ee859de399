// Closing a position from the orders workspace against the sandbox, with the
// pushes heard through the app's socket: the wait that only the closed
// order's push (or its own time-out) ends, partial closes with the closed
// part's own profit, refusals, and the close sheet's quantity.
#include "eventbus.h"
#include "networkmonitor.h"
#include "ordersworkspacecontroller.h"
#include "positionforms.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "tradeapi.h"
#include "tradeformats.h"
#include "tradingdata.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "websocketservice.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QStringList rowTexts(const QList<OrderResultRow> &rows)
{
    QStringList out;
    for (const OrderResultRow &r : rows)
        out << r.label + "=" + r.value;
    return out;
}

class PositionClose : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        OrderResultController::setDialogFactory([](OrderResultController *) { return nullptr; });
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        trading().pushDelayMs = 30;
        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        auto *socket = locator().put(new WebSocketService(env), sessionPermanent());
        ASSERT_TRUE(waitUntil([&] { return socket->connected() && sandbox().sockets().clientCount() == 1; }));
        locator().put(new UserStatusController, sessionPermanent());
        ws = new OrdersWorkspaceController;
        locator().put(ws, Registration{{}, false, Scope::Session});
        ws->onInit();
        ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
        ws->switchPositionsKind(int(ws->enabledPositionsKinds().indexOf("Forex")));
        ASSERT_EQ(ws->bucketRows("Forex").size(), 1);
        euro = ws->bucketRows("Forex").first();
        ASSERT_EQ(euro.row.ticker, "EURUSD");
        ASSERT_EQ(euro.row.quantity, 2);
    }
    void TearDown() override
    {
        OrderResultController::setDialogFactory({});
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    sandbox::TradingSandbox &trading() { return sandbox().state<sandbox::TradingSandbox>(); }
    QString closePath() const { return sandbox::appPath(QLatin1String(tradepath::closeOrder)); }
    OrderResultController &panel() { return *ws->resultPanel(); }
    bool settled() { return !ws->awaitingClose() && panel().status() != TradeResultDialogStatus::loading; }

    OrdersWorkspaceController *ws = nullptr;
    LivePositionRow euro;
};

} // namespace

TEST_F(PositionClose, PartThenWholeEndedByTheirPushes)
{
    // The live figures of the whole position: the partial close must not show them.
    FloatProfitItem profit;
    profit.orderId = euro.row.id;
    profit.profitFloat = Decimal::parse("99");
    ws->onFloatProfit(profit);

    ClosePositionForm form;
    form.setController(ws);
    form.setOrderId(euro.row.id);
    EXPECT_EQ(form.quantity(), 2);
    QSignalSpy closing(&form, &ClosePositionForm::closing);
    form.setPercentage(50);
    form.confirm();
    EXPECT_EQ(closing.size(), 1); // the sheet goes before the request
    EXPECT_TRUE(ws->awaitingClose());
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::loading);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(sandbox().lastRequestTo(closePath())->json().value("qty").toString(), "1");
    EXPECT_EQ(sandbox().lastRequestTo(closePath())->json().value("orderId").toString(), euro.row.id);

    EXPECT_EQ(panel().status(), TradeResultDialogStatus::success);
    EXPECT_TRUE(panel().shareable());
    EXPECT_EQ(panel().detailTitle(), "EURUSD");
    EXPECT_EQ(panel().actionLabels(), QStringList{"Done"});
    EXPECT_FALSE(ws->closeTimerActive());
    // The closed part's profit is the history's record of this close.
    ASSERT_TRUE(waitUntil([&] { return panel().rows().last().value != "--"; }));
    OrderListQuery closes;
    closes.orderType = 0;
    closes.coinType = 100;
    const auto history = runTask(fetchTradeHistory(apiProvider(), {1, 1, closes}));
    ASSERT_TRUE(history.data && !history.data->list.records.isEmpty());
    const OrderRecord closed = history.data->list.records.first();
    ASSERT_EQ(closed.orderId, euro.row.id);
    const QStringList rows = rowTexts(panel().rows());
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(0), "Direction=Buy");
    EXPECT_EQ(rows.at(1), "Quantity=1");
    EXPECT_EQ(rows.at(4), "Account Type=USDT");
    EXPECT_EQ(rows.at(5), "Profit/Loss=" + formatSignedUsd(*closed.profit));
    EXPECT_NE(rows.at(5), "Profit/Loss=$99.00");
    // One unit stays open.
    ASSERT_TRUE(waitUntil([&] { return !ws->bucketRows("Forex").isEmpty() && ws->bucketRows("Forex").first().row.quantity == 1; }));

    // The rest: the whole close's push removes the row.
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    const LivePositionRow rest = ws->bucketRows("Forex").first();
    EXPECT_TRUE(runTask(ws->closePositionOrder(rest, 1)));
    EXPECT_TRUE(ws->closeTimerActive());
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::success);
    EXPECT_EQ(rowTexts(panel().rows()).at(1), "Quantity=1");
    EXPECT_TRUE(ws->bucketRows("Forex").isEmpty());
}

TEST_F(PositionClose, OnlyTheClosedOrdersPushesEndTheWait)
{
    trading().closeNoPush = true;
    EXPECT_TRUE(runTask(ws->closePositionOrder(euro, 2)));
    ASSERT_TRUE(ws->awaitingClose());

    // Another order's results (another device, a copy trade, the instrument
    // page's order and its time-out) leave the close waiting.
    appEventBus().publish(OrderClosedEvent{OrderRefPush{QStringLiteral("other")}});
    appEventBus().publish(OrderPartlyClosedEvent{OrderQtyPush{QStringLiteral("other"), Decimal(1)}});
    appEventBus().publish(OrderFailedEvent{QStringLiteral("No margin"), QStringLiteral("other"), QStringLiteral("EURUSD")});
    appEventBus().publish(OrderFailedEvent{QStringLiteral("No margin"), std::nullopt, QStringLiteral("XAUUSD")});
    appEventBus().publish(OrderFailedEvent{});
    EXPECT_TRUE(ws->awaitingClose());
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::loading);
    EXPECT_EQ(ws->bucketRows("Forex").size(), 1);

    // A second close while one is awaited sends nothing.
    EXPECT_FALSE(runTask(ws->closePositionOrder(euro, 1)));
    EXPECT_EQ(sandbox().countTo(closePath()), 1);

    // Its own failure push ends it with the reason.
    sandbox().sockets().push(4, 1, QJsonObject{{"orderId", euro.row.id}, {"reason", "Market moved"}});
    ASSERT_TRUE(waitUntil([&] { return !ws->awaitingClose(); }));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::failure);
    EXPECT_EQ(panel().message(), "Market moved");
    EXPECT_FALSE(ws->closeTimerActive());
}

TEST_F(PositionClose, TimeOutOnItsOwnClockAcrossReloads)
{
    trading().closeNoPush = true;
    ClockSpeed fast(50); // the 5 s wait lasts 100 ms
    EXPECT_TRUE(runTask(ws->closePositionOrder(euro, 1)));
    // An executed order elsewhere reloads the lists meanwhile; the close's
    // timer stays armed.
    // The reload is seen by its request: its loading flag can come and go
    // between two looks on a busy machine.
    const QString holdingPath = sandbox::appPath(QLatin1String(tradepath::holdingOrders));
    const int loadsBefore = sandbox().countTo(holdingPath);
    appEventBus().publish(OrdersChangedEvent{});
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(holdingPath) > loadsBefore; }, 1000));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return !ws->awaitingClose(); }, 2000));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::failure);
    EXPECT_EQ(panel().message(), translate("marketPage_timeoutTip"));
    // The next close is taken again.
    EXPECT_TRUE(runTask(ws->closePositionOrder(euro, 1)));
}

TEST_F(PositionClose, AFailurePushOfTheCloseEndsIt)
{
    trading().closeFails = true;
    trading().failReason = QStringLiteral("Position locked");
    EXPECT_TRUE(runTask(ws->closePositionOrder(euro, 2)));
    ASSERT_TRUE(waitUntil([&] { return !ws->awaitingClose(); }));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::failure);
    EXPECT_EQ(panel().message(), "Position locked");
    EXPECT_EQ(ws->bucketRows("Forex").size(), 1);
}

TEST_F(PositionClose, RefusedOrFailedClosesEndAtOnce)
{
    struct Case {
        const char *what;
        sandbox::Reply reply;
        int toasts;
    } cases[] = {
        {"refused", sandbox::Reply::ok(false), 0},
        {"business error", sandbox::Reply::businessError(30012, QStringLiteral("Market closed")), 1},
        {"server error", sandbox::Reply::empty(502), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toasts.clear();
        sandbox().queueReply(closePath(), c.reply);
        EXPECT_FALSE(runTask(ws->closePositionOrder(euro, 2)));
        EXPECT_FALSE(ws->awaitingClose());
        EXPECT_FALSE(ws->isBusy());
        EXPECT_FALSE(ws->closeTimerActive());
        EXPECT_EQ(panel().status(), TradeResultDialogStatus::failure);
        EXPECT_EQ(panel().message(), "The position could not be closed. Please try again.");
        EXPECT_EQ(toasts.count(), c.toasts);
    }
}

TEST_F(PositionClose, SheetQuantityAndPrice)
{
    // 7 units: the slider's share, never 0; the stepper moves the slider.
    QJsonObject seven{{"orderId", "s7"},   {"ticker", "EURUSD"}, {"marketType", 0},     {"orderSide", 0},
                      {"qty", "7"},        {"price", "1.5"},     {"pricePrecision", 4}, {"coinType", 100},
                      {"gmtOpen", "1700000000"}};
    QJsonObject one = seven;
    one["orderId"] = "s1";
    one["qty"] = "1";
    sandbox().queueReply(sandbox::appPath(QLatin1String(tradepath::holdingOrders)),
                         sandbox::Reply::ok(QJsonObject{{"total", 2}, {"items", QJsonArray{seven, one}}}));
    runTask(ws->loadPositionsByKind());

    ClosePositionForm form;
    form.setController(ws);
    form.setOrderId("s7");
    EXPECT_EQ(form.quantity(), 7);
    EXPECT_DOUBLE_EQ(form.percentage(), 100);
    for (const auto &[percent, quantity] : {std::pair{50.0, 3}, {1.0, 1}, {0.0, 1}, {100.0, 7}}) {
        form.setPercentage(percent);
        EXPECT_EQ(form.quantity(), quantity) << percent;
    }
    form.setQuantity(2);
    EXPECT_NEAR(form.percentage(), 200.0 / 7, 1e-9);
    // The price: the order's own until a quote arrives, then the acting side's.
    EXPECT_EQ(form.priceText(), "1.5000");
    ws->beginActing("s7");
    TickerPush quote;
    quote.marketType = 0;
    quote.ticker = "EURUSD";
    quote.ask = Decimal::parse("1.08667");
    quote.bid = Decimal::parse("1.0864");
    ws->onTicker(quote);
    EXPECT_EQ(form.priceText(), "1.0864"); // a sell's sheet: the bid
    ws->endActing();
    EXPECT_EQ(form.priceText(), "1.5000");

    ClosePositionForm single;
    single.setController(ws);
    single.setOrderId("s1");
    EXPECT_TRUE(single.singleUnit());
    single.setPercentage(30);
    EXPECT_EQ(single.quantity(), 1);
    EXPECT_DOUBLE_EQ(single.percentage(), 100);
}

// A partial close whose record the history lists late: the closed part's
// profit is asked for again, silently (no toast for a failed ask), and shown
// once the record is there.
TEST_F(PositionClose, TheClosedPartsProfitIsAskedAgainUntilTheHistoryHasIt)
{
    ClockSpeed fast(50); // the retries' waits last a few ms
    const QString historyPath = sandbox::appPath(QLatin1String(tradepath::tradeHistory));
    sandbox().queueReply(historyPath, sandbox::Reply::empty(502));
    sandbox().queueReply(historyPath, sandbox::Reply::ok(QJsonObject{{"total", 0}, {"items", QJsonArray{}}}));
    const int asked = sandbox().countTo(historyPath);
    toasts.clear();
    EXPECT_TRUE(runTask(ws->closePositionOrder(euro, 1)));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::success);
    ASSERT_TRUE(waitUntil([&] { return panel().rows().last().value != "--"; }));
    EXPECT_EQ(sandbox().countTo(historyPath) - asked, 3); // failed, not listed yet, found
    EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join('|').toStdString();
    OrderListQuery closes;
    closes.coinType = 100;
    const auto history = runTask(fetchTradeHistory(apiProvider(), {1, 1, closes}));
    ASSERT_TRUE(history.data && !history.data->list.records.isEmpty());
    EXPECT_EQ(panel().rows().last().value, formatSignedUsd(*history.data->list.records.first().profit));
}

// A close's failure answer that comes after its push showed the success
// leaves the success alone.
TEST_F(PositionClose, ALateFailureAnswerLeavesTheResultItsPushShowed)
{
    trading().closeNoPush = true;
    sandbox().queueReply(closePath(), sandbox::Reply::empty(502).after(50));
    auto close = ws->closePositionOrder(euro, 2);
    ASSERT_TRUE(ws->awaitingClose());
    appEventBus().publish(OrderClosedEvent{OrderRefPush{euro.row.id}}); // the push comes first
    ASSERT_TRUE(waitUntil([&] { return panel().status() == TradeResultDialogStatus::success; }));
    EXPECT_FALSE(runTask(std::move(close)));
    EXPECT_EQ(panel().status(), TradeResultDialogStatus::success);
    EXPECT_FALSE(ws->awaitingClose());
}

// A close, change or cancel the server booked but whose answer never came (it
// came after the receive timeout, or the connection dropped): no failure is
// shown, the workspace is locked (a second press sends nothing) until the
// positions and balances were read again, and the user starts anew only then.
TEST_F(PositionClose, AnActionOfUnknownOutcomeIsSentOnceAndLocksTheWorkspace)
{
    const QString holdingPath = sandbox::appPath(QLatin1String(tradepath::holdingOrders));
    const QString modifyPath = sandbox::appPath(QLatin1String(tradepath::modifyOrder));
    const QString cancelPath = sandbox::appPath(QLatin1String(tradepath::cancelOrder));
    enum class Fault { heldPastTimeout, dropped };
    struct Case {
        const char *what;
        Fault fault;
        QString path;
        std::function<QCoro::Task<bool>()> press;
        std::function<bool()> booked;
    };
    const auto book = [&]() -> sandbox::DemoOrderBook & { return trading().books.begin().value(); };
    const auto holdingQty = [&](const QString &id) {
        for (const QJsonObject &o : book().holding)
            if (o.value("orderId").toString() == id)
                return o.value("qty").toString();
        return QStringLiteral("closed");
    };
    const auto stopProfit = [&](const QString &id) {
        for (const QJsonObject &o : book().holding)
            if (o.value("orderId").toString() == id)
                return o.value("stopProfit").toString();
        return QString();
    };
    // No close push: nothing but the answer could confirm the close.
    trading().closeNoPush = true;
    QString limitId;
    const Case cases[] = {
        {"change the take profit, answer held", Fault::heldPastTimeout, modifyPath,
         [&] { return ws->modifyPositionOrder(euro, "0", "1.3"); }, [&] { return stopProfit(euro.row.id) == "1.3"; }},
        {"close 1 of 2, answer held", Fault::heldPastTimeout, closePath(), [&] { return ws->closePositionOrder(euro, 1); },
         [&] { return holdingQty(euro.row.id) == "1"; }},
        {"close the last 1, connection dropped", Fault::dropped, closePath(), [&] { return ws->closePositionOrder(euro, 1); },
         [&] { return holdingQty(euro.row.id) == "closed"; }},
        {"cancel, connection dropped", Fault::dropped, cancelPath, [&] { return ws->cancelPosition(limitId); },
         [&] {
             for (const QJsonObject &o : book().limits)
                 if (o.value("orderId").toString() == limitId)
                     return false;
             return true;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path == cancelPath) {
            ws->selectStatus(int(TradeOrderStatus::limit));
            ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
            limitId = ws->bucketRows("Forex").first().row.id;
        }
        toasts.clear();
        const int sent = sandbox().countTo(c.path);
        const int loads = sandbox().countTo(holdingPath);
        (c.fault == Fault::dropped ? trading().actionDropsConnection : trading().actionHeld) = true;
        auto pressed = c.press();
        if (c.fault == Fault::heldPastTimeout) {
            ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(c.path) == 1; }));
            ClockSpeed fast(100); // the receive timeout runs out while the answer is held
            EXPECT_FALSE(runTask(std::move(pressed)));
        } else {
            EXPECT_FALSE(runTask(std::move(pressed)));
        }
        trading().actionHeld = trading().actionDropsConnection = false;
        while (sandbox().releaseHeld(c.path)) {
        }
        EXPECT_TRUE(c.booked());
        EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
        EXPECT_TRUE(ws->guard()->outcomeUnknown());
        EXPECT_TRUE(ws->isBusy());
        if (c.path == closePath()) {
            EXPECT_FALSE(ws->awaitingClose());
            EXPECT_EQ(panel().title(), "Result not confirmed");
            EXPECT_TRUE(panel().message().startsWith("No answer came in time, so your order may have gone through"));
        }

        // Pressed again: nothing goes out, whichever action.
        EXPECT_FALSE(runTask(c.press()));
        EXPECT_FALSE(runTask(ws->closePositionOrder(euro, 1)));
        EXPECT_EQ(sandbox().countTo(c.path), sent + 1);
        ASSERT_TRUE(waitUntil([&] { return ws->guard()->canStartAnew(); }));
        EXPECT_GT(sandbox().countTo(holdingPath), loads); // the positions were read again
        EXPECT_TRUE(ws->isBusy());
        EXPECT_TRUE(ws->guard()->startAnew());
        EXPECT_FALSE(ws->isBusy());
        EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
    }
}
