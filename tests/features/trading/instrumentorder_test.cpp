// An order composed on an instrument page and sent: the trade action opens
// the sheet over the page's controller, OK sends create-order with the exact
// values, and the page's fill or failure ends in the result panel.
#include "../instrument/instrumenttesting.h"
#include "eventbus.h"
#include "instrumentorderentry.h"
#include "ordersheethook.h"
#include "ordersheetcontroller.h"
#include "ordersworkspacecontroller.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "tradeapi.h"
#include "tradeformats.h"
#include "tradehistorycontroller.h"
#include "tradingdata.h"
#include "translationtable.h"
#include "mypagecontroller.h"
#include "tradingdesk.h"
#include "userstatuscontroller.h"
#include "walletdesk.h"

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

class InstrumentOrder : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        OrderResultController::setDialogFactory([](OrderResultController *) { return nullptr; });
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        runTask(status->refreshOpenedAccountData());
        sandbox().state<sandbox::TradingSandbox>().pushDelayMs = 0;
        installOrderSheetHook();
    }
    void TearDown() override
    {
        setOrderSheetHooks({});
        OrderResultController::setDialogFactory({});
        clearTranslationLocale();
        InstrumentTest::TearDown();
    }
    OrderSheetController *openSheet(InstrumentDetailController *c)
    {
        c->placeOrder(nullptr);
        OrderSheetController *sheet = nullptr;
        waitUntil([&] { return (sheet = c->findChild<OrderSheetController *>()) != nullptr; });
        return sheet;
    }
    QString createPath() const { return sandbox::appPath(QLatin1String(tradepath::createOrder)); }
    // With the workspace loaded on the USD side, a market buy of 200 EURUSD
    // (or qty) sent from the sheet of its instrument page (null when it was
    // not sent).
    InstrumentDetailController *sendEuroBuyFromTheSheet(OrdersWorkspaceController *ws, qint64 qty = 200)
    {
        status->selectCoinType(CoinType::usd);
        if (!waitUntil([&] { return !ws->isLoading(); }))
            return nullptr;
        InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
        OrderSheetController *sheet = openSheet(c);
        if (!sheet)
            return nullptr;
        sheet->setQuantityFromField(qty);
        EXPECT_TRUE(sheet->submitSheet()) << sheet->property("amountMessage").toString().toStdString();
        return c;
    }

    UserStatusController *status = nullptr;
};

} // namespace

TEST_F(InstrumentOrder, ComposedOnThePageAndSentExactly)
{
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    c->setOrderQty(9);
    c->setIsLimitOrder(true);
    c->setIsBuy(false);
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(c->sheetOpen());
    // The sheet starts as a market buy of nothing, and the page says so too.
    EXPECT_TRUE(c->isBuy());
    EXPECT_EQ(c->orderQty(), 0);
    EXPECT_FALSE(c->isLimitOrder());
    ASSERT_TRUE(sheet->workingPrice().sign() > 0);
    const Decimal ask = c->bestAsk();
    EXPECT_EQ(sheet->workingPrice(), ask);

    sheet->setQuantityFromField(20); // above the instrument's least amount of 10
    EXPECT_EQ(c->orderQty(), 20);
    sheet->setStopsEnabled(true);
    const QString takeProfit = sheet->takeProfitPrice().toString();
    EXPECT_FALSE(sheet->takeProfitPrice().isZero());
    ASSERT_TRUE(sheet->submitSheet()) << sheet->property("amountMessage").toString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(createPath()) == 1; }));
    EXPECT_FALSE(c->sheetOpen());
    const QJsonObject body = sandbox().lastRequestTo(createPath())->json();
    EXPECT_EQ(body.value("ticker").toString(), c->orderTicker());
    EXPECT_EQ(body.value("orderType").toInt(), 0);
    EXPECT_EQ(body.value("orderSide").toInt(), 1);
    EXPECT_EQ(body.value("qty").toString(), "20");
    EXPECT_EQ(body.value("price").toString(), ask.toString());
    EXPECT_EQ(body.value("takeProfit").toString(), takeProfit);
    EXPECT_TRUE(body.value("stopLoss").isNull());
    EXPECT_EQ(body.value("marketType").toInt(), 0);

    // Accepted: the page waits for its push; its fill shows the success state.
    ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive(); }));
    EXPECT_TRUE(c->awaitingOrderResult());
    auto *entry = InstrumentOrderEntry::forController(*c);
    EXPECT_EQ(entry->resultPanel()->status(), TradeResultDialogStatus::loading);
    c->onOrderFilled(OrderFilledEvent{std::nullopt, c->orderTicker()});
    EXPECT_FALSE(c->awaitingOrderResult());
    EXPECT_EQ(entry->resultPanel()->status(), TradeResultDialogStatus::success);
    EXPECT_EQ(entry->resultPanel()->detailTitle(), c->orderTicker());
    EXPECT_EQ(entry->resultPanel()->actionLabels(), (QStringList{"View Order", "Done"}));
    close(c);
}

TEST_F(InstrumentOrder, DismissedSheetSendsNothing)
{
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT"), "67250.5", "67240.5", 1));
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    InstrumentOrderEntry::forController(*c)->sheetClosed(sheet);
    spin(50);
    EXPECT_EQ(sandbox().countTo(createPath()), 0);
    EXPECT_FALSE(c->sheetOpen());
    EXPECT_FALSE(c->awaitingOrderResult());
    close(c);
}

TEST_F(InstrumentOrder, FilledThroughTheSocketIntoTheWorkspace)
{
    startSocket();
    sandbox().state<sandbox::TradingSandbox>().pushDelayMs = stretchedMs(80); // after the 30 ms look below
    status->selectCoinType(CoinType::usd); // the instrument's funding currency here
    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    ws->selectBucketForMarket(QStringLiteral("forex"));
    const qsizetype heldBefore = ws->bucketRows("Forex").size();

    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    sheet->setQuantityFromField(20);
    ASSERT_TRUE(sheet->submitSheet());
    ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive(); }));
    auto *panel = InstrumentOrderEntry::forController(*c)->resultPanel();

    // Another order's fill (another device) ends nothing; the order's own
    // push, heard through the socket, shows the success.
    sandbox().sockets().push(4, 0, QJsonObject{{"orderId", "elsewhere"}, {"symbol", "XAUUSD"}});
    spin(30);
    EXPECT_TRUE(c->awaitingOrderResult());
    EXPECT_EQ(panel->status(), TradeResultDialogStatus::loading);
    ASSERT_TRUE(waitUntil([&] { return !c->awaitingOrderResult(); }));
    EXPECT_EQ(panel->status(), TradeResultDialogStatus::success);

    // The workspace reloads after the fill and prices the new row live.
    ASSERT_TRUE(waitUntil([&] { return ws->bucketRows("Forex").size() == heldBefore + 1; }));
    const LivePositionRow placed = ws->bucketRows("Forex").first();
    EXPECT_EQ(placed.row.quantity, 20);
    // Its live profit and loss: the sandbox's margin push through the socket.
    sandbox::pushPositionMargins(sandbox());
    ASSERT_TRUE(waitUntil([&] { return ws->bucketRows("Forex").first().floatProfit.has_value(); }));
    close(c);
}

// One order placed, partly closed and closed while the market moves: each
// close's result shows the closing price and the profit or loss the trade
// history then records for that close. The sandbox values a position at
// every quote it pushes and closes at the last one, so the live figures the
// result takes are the ones the close was made at. After each step the
// account's figures on the trading desk, the my page and the wallet desk
// are the book's: the margin the listed position holds, the balance less
// the fees and plus the profits the history records, and what that leaves
// available.
TEST_F(InstrumentOrder, PlacedPartlyClosedAndClosedTheFiguresAgree)
{
    startSocket();
    sandbox::followQuotesWithMargins(sandbox());
    status->selectCoinType(CoinType::usd);
    TradingAccountDeskController desk;
    MyPageController my;
    WalletAccounts wallets;
    const auto dec = [](const QString &text) { return Decimal::parse(text); };
    const Decimal balanceBefore = dec(desk.balance());
    const Decimal marginBefore = dec(desk.usedMargin());
    const Decimal frozen = dec(desk.frozen());
    ASSERT_GT(marginBefore, Decimal()); // the demo's own position
    // Each screen once the account refresh after the step's push is in.
    const auto screensShow = [&](const Decimal &balance, const Decimal &margin) {
        ASSERT_TRUE(waitUntil([&] { return dec(desk.usedMargin()) == margin && dec(desk.balance()) == balance; }))
            << "desk: balance " << desk.balance().toStdString() << ", margin " << desk.usedMargin().toStdString()
            << "; the book: " << balance.toString().toStdString() << ", " << margin.toString().toStdString();
        const Decimal free = balance - margin - frozen;
        EXPECT_EQ(dec(desk.frozen()), frozen);
        EXPECT_EQ(dec(desk.available()), free + status->floatingPnlForCoin());
        EXPECT_EQ(dec(my.balance()), free + status->floatingPnlForCoin());
        EXPECT_EQ(dec(my.netWorth()), balance + status->floatingPnlForCoin());
        const WalletHomeInputs &usd = wallets.usdHome();
        EXPECT_EQ(usd.totalBalance, balance);
        EXPECT_EQ(usd.usedMargin, margin);
        EXPECT_EQ(usd.frozenFunds, frozen);
        EXPECT_EQ(usd.availableBalance, free);
    };

    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    InstrumentDetailController *c = sendEuroBuyFromTheSheet(ws);
    ASSERT_TRUE(c);
    ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive() || !c->awaitingOrderResult(); }));
    ASSERT_TRUE(waitUntil([&] { return !c->awaitingOrderResult(); }));
    close(c);

    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    runTask(ws->loadPositionsByKind());
    ws->selectBucketForMarket(QStringLiteral("forex"));
    QString id;
    for (const LivePositionRow &r : ws->bucketRows("Forex"))
        if (r.row.quantity == 200)
            id = r.row.id;
    ASSERT_FALSE(id.isEmpty());
    const auto placed = [&]() -> std::optional<LivePositionRow> {
        for (const LivePositionRow &r : ws->bucketRows("Forex"))
            if (r.row.id == id)
                return r;
        return std::nullopt;
    };
    // Placed: the position's margin is held and its opening fee paid.
    const PositionRow opened = placed()->row;
    ASSERT_GT(opened.margin, Decimal());
    ASSERT_GT(opened.fee, Decimal());
    screensShow(balanceBefore - opened.fee, marginBefore + opened.margin);
    int valuations = 0;
    QObject context;
    appEventBus().subscribe<OrderFloatProfitEvent>(&context, [&](const OrderFloatProfitEvent &e) {
        if (e.item.orderId == id)
            ++valuations;
    });
    // The market moves: the row takes the new price and, right after it,
    // the position's value at that price.
    const auto marketMoves = [&] {
        const int before = valuations;
        sandbox().sockets().pushQuote(QStringLiteral("EURUSD"));
        const Decimal bid = Decimal::parse(sandbox().sockets().currentQuote(QStringLiteral("EURUSD")).value("bid").toString());
        ASSERT_TRUE(waitUntil([&] { return valuations > before && placed() && placed()->livePrice == bid; }));
        ASSERT_TRUE(placed()->floatProfit);
    };
    // The close sheet holds the row as it was when it opened, before the
    // market moved.
    std::optional<LivePositionRow> sheetRow;
    const auto closeShowing = [&](qint64 qty, QMap<QString, QString> &shown) {
        ASSERT_TRUE(sheetRow);
        ASSERT_TRUE(runTask(ws->closePositionOrder(*sheetRow, qty)));
        ASSERT_TRUE(waitUntil([&] { return !ws->awaitingClose(); }));
        ASSERT_EQ(ws->resultPanel()->status(), TradeResultDialogStatus::success);
        // A partial close's profit comes from the history a moment later.
        ASSERT_TRUE(waitUntil([&] { return ws->closeResultRows().last().value != "--"; }));
        for (const OrderResultRow &r : ws->closeResultRows())
            shown.insert(r.label, r.value);
    };
    const auto recorded = [&](qint64 qty) {
        const std::optional<ClosedPosition> part = runTask(fetchClosedPart(id, qty, true));
        EXPECT_TRUE(part) << "no history record of closing " << qty;
        return part.value_or(ClosedPosition{});
    };

    marketMoves();
    sheetRow = placed();
    marketMoves();
    const qsizetype listed = sandbox().countTo(sandbox::appPath(QLatin1String(tradepath::holdingOrders)));
    QMap<QString, QString> partly;
    closeShowing(50, partly);
    const ClosedPosition first = recorded(50);
    EXPECT_EQ(partly.value("Quantity"), "50");
    EXPECT_EQ(Decimal::parse(partly.value("Closing Price")), first.closePrice);
    EXPECT_EQ(partly.value("Profit/Loss"), formatSignedUsd(first.lossProfit));
    // The list reloads after the partial close; then the rest is valued anew.
    ASSERT_TRUE(waitUntil([&] {
        return sandbox().countTo(sandbox::appPath(QLatin1String(tradepath::holdingOrders))) > listed && !ws->isLoading();
    }));
    ASSERT_TRUE(placed());
    EXPECT_EQ(placed()->row.quantity, 150);
    // Partly closed: the rest holds the margin of what is left, and the
    // closed part's profit less its closing fee is booked.
    EXPECT_GT(placed()->row.margin, Decimal());
    EXPECT_LT(placed()->row.margin, opened.margin);
    ASSERT_TRUE(first.closeFee);
    const Decimal balanceAfterPart = balanceBefore - opened.fee + first.lossProfit - *first.closeFee;
    screensShow(balanceAfterPart, marginBefore + placed()->row.margin);

    sheetRow = placed();
    marketMoves();
    const Decimal valued = *placed()->floatProfit;
    QMap<QString, QString> whole;
    closeShowing(150, whole);
    const ClosedPosition last = recorded(150);
    EXPECT_EQ(Decimal::parse(whole.value("Closing Price")), last.closePrice);
    EXPECT_EQ(last.lossProfit, valued);
    EXPECT_EQ(whole.value("Profit/Loss"), formatSignedUsd(last.lossProfit));
    EXPECT_EQ(Decimal::parse(whole.value("Open Price")), last.openPrice);
    // Closed: its margin is free again and the last profit booked.
    ASSERT_TRUE(last.closeFee);
    screensShow(balanceAfterPart + last.lossProfit - *last.closeFee, marginBefore);
    // The completed list holds both closes, newest first, as the history has them.
    ws->selectStatus(int(TradeOrderStatus::completed));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
    QList<Decimal> closes;
    for (const LivePositionRow &r : ws->bucketRows("Forex"))
        if (r.row.id == id && r.row.closePrice)
            closes << *r.row.closePrice;
    EXPECT_EQ(closes, (QList<Decimal>{last.closePrice, first.closePrice}));
}

TEST_F(InstrumentOrder, FailureAndTimeOutThroughTheSocket)
{
    startSocket();
    auto &trading = sandbox().state<sandbox::TradingSandbox>();
    trading.pushDelayMs = 20;
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    auto *panel = InstrumentOrderEntry::forController(*c)->resultPanel();
    const auto place = [&] {
        OrderSheetController *sheet = openSheet(c);
        ASSERT_TRUE(sheet);
        sheet->setQuantityFromField(20);
        ASSERT_TRUE(sheet->submitSheet());
        ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive() || !c->awaitingOrderResult(); }));
    };

    trading.outcome = sandbox::TradingSandbox::Outcome::fail;
    trading.failReason = QStringLiteral("Insufficient liquidity");
    place();
    ASSERT_TRUE(waitUntil([&] { return !c->awaitingOrderResult(); }));
    EXPECT_EQ(panel->status(), TradeResultDialogStatus::failure);
    EXPECT_EQ(panel->message(), "Insufficient liquidity");

    // No push at all: the 10 s wait ends by itself (sped up 100 times).
    trading.outcome = sandbox::TradingSandbox::Outcome::silent;
    {
        ClockSpeed fast(100);
        place();
        ASSERT_TRUE(waitUntil([&] { return !c->awaitingOrderResult(); }, 3000));
    }
    EXPECT_EQ(panel->status(), TradeResultDialogStatus::failure);
    EXPECT_EQ(panel->message(), translate("marketPage_timeoutTip"));
    close(c);
}

// The quantity field's text is read as a decimal: a fraction is never taken
// for another whole number (the sheet holds nothing and says why), and a
// number beyond the maximum (or beyond 32 bits) is held as typed and refused
// with the maximum named.
TEST_F(InstrumentOrder, TypedQuantitiesKeepTheirMagnitude)
{
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    ASSERT_GT(sheet->maxQty(), 20);
    const QString max = QString::number(sheet->maxQty());
    struct Case {
        const char *typed;
        qint64 held;
        QString message;
    } cases[] = {
        {"20", 20, ""},
        {"20.", 20, ""},
        {"20.0", 20, ""},
        {"1.5", 0, "Enter a whole number of units"},
        {".5", 0, "Enter a whole number of units"},
        {"4294967300", 4294967300LL, "The maximum quantity is " + max},
        {"99999999999999999999999", std::numeric_limits<qint64>::max(), "The maximum quantity is " + max},
        {"", 0, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        sheet->setQuantityText(QString::fromLatin1(k.typed));
        EXPECT_EQ(c->orderQty(), k.held);
        EXPECT_EQ(sheet->quantity(), k.held);
        EXPECT_EQ(sheet->quantityMessage(), k.message);
        if (!k.message.isEmpty())
            EXPECT_FALSE(sheet->property("okEnabled").toBool());
    }
    sheet->setQuantityText(QStringLiteral("20"));
    EXPECT_TRUE(sheet->property("okEnabled").toBool()) << sheet->property("amountMessage").toString().toStdString();
    InstrumentOrderEntry::forController(*c)->sheetClosed(sheet);
    close(c);
}

// A limit order's push tells that it was accepted: the result says it waits
// for its price, never that it was filled; a market order's says filled.
TEST_F(InstrumentOrder, ALimitOrderIsPlacedNotFilled)
{
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    auto *panel = InstrumentOrderEntry::forController(*c)->resultPanel();
    for (const bool limit : {true, false}) {
        SCOPED_TRACE(limit ? "limit" : "market");
        OrderSheetController *sheet = openSheet(c);
        ASSERT_TRUE(sheet);
        if (limit) {
            sheet->selectOrderType(1);
            sheet->setProperty("workingPrice", QStringLiteral("1.05"));
        }
        sheet->setQuantityFromField(20);
        ASSERT_TRUE(sheet->submitSheet()) << sheet->property("amountMessage").toString().toStdString();
        ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive(); }));
        EXPECT_EQ(sandbox().lastRequestTo(createPath())->json().value("orderType").toInt(), limit ? 1 : 0);
        c->onOrderFilled(OrderFilledEvent{std::nullopt, c->orderTicker()});
        EXPECT_EQ(panel->status(), TradeResultDialogStatus::success);
        EXPECT_EQ(panel->message(), limit ? translate("tradeOrder_limitOrderPlaced") : translate("tradeOrder_orderFilled"));
        panel->closeOrderResultDialog();
    }
    close(c);
}

// A waiting limit order has its margin frozen, off the available funds, on
// every screen; cancelled, it is free again.
TEST_F(InstrumentOrder, AWaitingOrderFreezesItsMarginUntilCancelled)
{
    startSocket();
    status->selectCoinType(CoinType::usd);
    TradingAccountDeskController desk;
    WalletAccounts wallets;
    const Decimal frozenBefore = Decimal::parse(desk.frozen());
    const Decimal availableBefore = wallets.usdHome().availableBalance;
    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.08625", "1.08605", 5));
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    sheet->selectOrderType(1);
    sheet->setProperty("workingPrice", QStringLiteral("1.05"));
    sheet->setQuantityFromField(400);
    ASSERT_TRUE(sheet->submitSheet()) << sheet->property("amountMessage").toString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !c->awaitingOrderResult(); }));
    close(c);

    ws->selectStatus(int(TradeOrderStatus::limit));
    runTask(ws->loadPositionsByKind());
    ws->selectBucketForMarket(QStringLiteral("forex"));
    std::optional<PositionRow> waiting;
    for (const LivePositionRow &r : ws->bucketRows("Forex"))
        if (r.row.quantity == 400)
            waiting = r.row;
    ASSERT_TRUE(waiting);
    ASSERT_GT(waiting->margin, Decimal());
    EXPECT_TRUE(waitUntil([&] { return Decimal::parse(desk.frozen()) == frozenBefore + waiting->margin; }))
        << desk.frozen().toStdString();
    EXPECT_EQ(wallets.usdHome().frozenFunds, frozenBefore + waiting->margin);
    EXPECT_EQ(wallets.usdHome().availableBalance, availableBefore - waiting->margin);

    ASSERT_TRUE(runTask(ws->cancelPosition(waiting->id)));
    EXPECT_TRUE(waitUntil([&] { return Decimal::parse(desk.frozen()) == frozenBefore; })) << desk.frozen().toStdString();
    EXPECT_EQ(wallets.usdHome().availableBalance, availableBefore);
}

// Without a price precision or a tick size, the stop distance is ten units of
// the last digit the server wrote: an ask of "1.2000" gives 0.001, so the
// buy's take-profit starts at 1.201 (not 2.2, as the decimal 1.2 alone gives).
TEST_F(InstrumentOrder, StopDistanceFromTheServersPriceText)
{
    const QString detailPath = sandbox::appPath(QStringLiteral("/app-api/v1/market/ticker-detail"));
    sandbox().queueReply(detailPath, sandbox::Reply::ok(QJsonObject{{"ticker", "EURUSD"}, {"marketType", 0}, {"ask", "1.2000"},
                                                                    {"bid", "1.1990"}, {"canOrder", true}}));
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURUSD"), "1.2", "1.199"));
    OrderSheetController *sheet = openSheet(c);
    ASSERT_TRUE(sheet);
    sheet->setStopsEnabled(true);
    EXPECT_EQ(sheet->takeProfitPrice(), Decimal::parse("1.201"));
    InstrumentOrderEntry::forController(*c)->sheetClosed(sheet);
    close(c);
}

// One order, the same figures on every screen: the result's price and fee
// are those of the position the workspace lists, and once it is closed the
// completed list shows its closing price (not the opening one) as the
// history records it.
TEST_F(InstrumentOrder, OneOrderAgreesOnEveryScreen)
{
    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    // A fee with a fraction of a cent (999 x 1.086 x 0.05 % = 0.5425): the
    // result shows it up to the cent, and the position was charged that.
    const qint64 qty = 999;
    InstrumentDetailController *c = sendEuroBuyFromTheSheet(ws, qty);
    ASSERT_TRUE(c);
    ASSERT_TRUE(waitUntil([&] { return c->orderWaitTimerActive(); }));
    const QJsonObject sent = sandbox().lastRequestTo(createPath())->json();
    c->onOrderFilled(OrderFilledEvent{std::nullopt, c->orderTicker()});
    auto *panel = InstrumentOrderEntry::forController(*c)->resultPanel();
    QMap<QString, QString> shown;
    for (const OrderResultRow &r : panel->rows())
        shown.insert(r.label, r.value);

    runTask(ws->loadPositionsByKind());
    ws->selectBucketForMarket(QStringLiteral("forex"));
    std::optional<LivePositionRow> placed;
    for (const LivePositionRow &r : ws->bucketRows("Forex"))
        if (r.row.quantity == qty)
            placed = r;
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->row.price.toString(), sent.value("price").toString());
    EXPECT_EQ(shown.value("Open Price"), placed->row.price.toString());
    EXPECT_EQ(shown.value("Service Fee"), placed->row.fee.toFixed(2));

    // Closed: the completed list's card shows the history's closing price.
    ASSERT_TRUE(runTask(ws->closePositionOrder(*placed, qty)));
    ws->selectStatus(int(TradeOrderStatus::completed));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
    const LivePositionRow done = ws->bucketRows("Forex").first();
    ASSERT_EQ(done.row.id, placed->row.id);
    ASSERT_TRUE(done.row.closePrice);
    EXPECT_NE(*done.row.closePrice, done.row.price);
    EXPECT_EQ(livePositionRowMap(done).value("closePrice").toString(), done.row.closePrice->toString());
    close(c);
}
