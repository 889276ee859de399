// The orders workspace over the sandbox's order book: buckets of the three
// lists, loads that keep their rows and drop stale answers, paging past 100,
// the live figures of the pushes (only the rows they name), cancel answers
// and the bucket order.
#include "ordersworkspacecontroller.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "storekeys.h"
#include "tradeapi.h"
#include "tradingdata.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QJsonObject order(const QString &id, int marketType, const char *ticker, int side = 1)
{
    return QJsonObject{{"orderId", id},       {"ticker", QLatin1String(ticker)}, {"marketType", marketType},
                       {"orderSide", side},   {"qty", "2"},                      {"price", "1.5"},
                       {"coinType", 100},     {"gmtOpen", "1700000000"}};
}

QStringList ids(const QList<LivePositionRow> &rows)
{
    QStringList out;
    for (const LivePositionRow &r : rows)
        out << r.row.id;
    return out;
}

class OrdersWorkspace : public SandboxTest {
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
        ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    QString holdingPath() const { return sandbox::appPath(QLatin1String(tradepath::holdingOrders)); }
    void showBucket(const char *name) { ws->switchPositionsKind(int(ws->enabledPositionsKinds().indexOf(QLatin1String(name)))); }

    OrdersWorkspaceController *ws = nullptr;
};

} // namespace

TEST_F(OrdersWorkspace, ListsInBuckets)
{
    // The demo book: USDT positions in forex, spot and crypto (the USD stock
    // position is not in the USDT list).
    EXPECT_EQ(ws->bucketRows("Forex").size(), 1);
    EXPECT_EQ(ws->bucketRows("Spot").size(), 1);
    EXPECT_EQ(ws->bucketRows("Crypto").size(), 1);
    EXPECT_TRUE(ws->bucketRows("Stock").isEmpty());
    auto sent = sandbox().lastRequestTo(holdingPath())->json();
    EXPECT_EQ(sent.value("pageSize").toInt(), 100);
    EXPECT_EQ(sent.value("query").toObject().value("orderType").toInt(), 0);
    EXPECT_EQ(sent.value("query").toObject().value("coinType").toInt(), 100);

    ws->selectStatus(int(TradeOrderStatus::limit));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    EXPECT_EQ(sandbox().lastRequestTo(holdingPath())->json().value("query").toObject().value("orderType").toInt(), 1);
    ASSERT_EQ(ws->bucketRows("Forex").size(), 1);
    EXPECT_EQ(ws->bucketRows("Forex").first().row.ticker, "EURGBP");

    ws->selectStatus(int(TradeOrderStatus::completed));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QLatin1String(tradepath::tradeHistory))), 1);
    EXPECT_FALSE(ws->bucketRows("Forex").isEmpty());

    // Kinds without a bucket are left out; a repeated id keeps one row.
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 4},
                                            {"items", QJsonArray{order("a", 0, "EURUSD"), order("f", 5, "VFIAX"),
                                                                 order("a", 0, "EURUSD", 0), order("b", 0, "USDJPY")}}}));
    ws->selectStatus(int(TradeOrderStatus::holding));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    EXPECT_EQ(ids(ws->bucketRows("Forex")), (QStringList{"a", "b"}));
    EXPECT_FALSE(ws->bucketRows("Forex").first().row.isBuy); // the later row in its place
    EXPECT_TRUE(ws->bucketRows("Stock").isEmpty());
}

TEST_F(OrdersWorkspace, ALateAnswerOfAnotherSegmentIsDropped)
{
    const QStringList heldBefore = ids(ws->bucketRows("Forex"));
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 1}, {"items", QJsonArray{order("late", 0, "EURUSD")}}})
                                            .after(400));
    ws->loadPositionsByKind();
    EXPECT_TRUE(ws->isLoading());
    EXPECT_EQ(ids(ws->bucketRows("Forex")), heldBefore); // the old rows stay while it loads
    ws->selectStatus(int(TradeOrderStatus::limit));     // tapped during the load
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    spin(600); // the late holding answer arrives and is dropped
    ASSERT_EQ(ws->bucketRows("Forex").size(), 1);
    EXPECT_EQ(ws->bucketRows("Forex").first().row.ticker, "EURGBP");
    EXPECT_EQ(ws->selectedStatus(), TradeOrderStatus::limit);
}

TEST_F(OrdersWorkspace, PagesPastOneHundred)
{
    QJsonArray first;
    for (int i = 0; i < 100; ++i)
        first.append(order(QString::number(i), 0, "EURUSD"));
    first[3] = QJsonObject{{"orderId", "bad"}, {"qty", "x"}}; // dropped, still counted
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 130}, {"items", first}}));
    runTask(ws->loadPositionsByKind());
    EXPECT_EQ(ws->bucketRows("Forex").size(), 99);
    EXPECT_TRUE(ws->hasMore());

    QJsonArray second;
    for (int i = 100; i < 130; ++i)
        second.append(order(QString::number(i), 0, "EURUSD"));
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 130}, {"items", second}}));
    ws->loadMore();
    ASSERT_TRUE(waitUntil([&] { return ws->bucketRows("Forex").size() == 129; }));
    EXPECT_EQ(sandbox().lastRequestTo(holdingPath())->json().value("page").toInt(), 2);
    EXPECT_FALSE(ws->hasMore());
}

TEST_F(OrdersWorkspace, PushesTouchOnlyTheirRows)
{
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 3},
                                            {"items", QJsonArray{order("b1", 0, "EURUSD", 1), order("s1", 0, "EURUSD", 0),
                                                                 order("j1", 0, "USDJPY", 1)}}}));
    runTask(ws->loadPositionsByKind());
    showBucket("Forex");
    QSignalSpy changed(ws, &OrdersWorkspaceController::rowsChanged);

    TickerPush push;
    push.marketType = 0;
    push.ticker = "EURUSD";
    push.ask = Decimal::parse("1.0866");
    push.bid = Decimal::parse("1.0864");
    ws->onTicker(push);
    const auto &rows = ws->bucketRows("Forex");
    EXPECT_EQ(rows.at(0).livePrice, Decimal::parse("1.0864")); // a buy at the bid
    EXPECT_EQ(rows.at(1).livePrice, Decimal::parse("1.0866")); // a sell at the ask
    EXPECT_EQ(rows.at(2).livePrice, std::nullopt);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(1).value<QList<int>>(), (QList<int>{0, 1}));

    push.marketType = 2; // another kind's code
    push.bid = Decimal::parse("9");
    ws->onTicker(push);
    EXPECT_EQ(rows.at(0).livePrice, Decimal::parse("1.0864"));
    EXPECT_EQ(changed.size(), 1);

    FloatProfitItem profit;
    profit.orderId = "j1";
    profit.profitFloat = Decimal::parse("-12.5");
    ws->onFloatProfit(profit);
    EXPECT_EQ(ws->bucketRows("Forex").at(2).floatProfit, Decimal::parse("-12.5"));

    ws->onOrderPartlyClosed("b1", Decimal::parse("1"));
    EXPECT_EQ(ws->bucketRows("Forex").at(0).row.quantity, 1);
    ws->onOrderClosed("s1");
    EXPECT_EQ(ids(ws->bucketRows("Forex")), (QStringList{"b1", "j1"}));
    ws->onOrderClosed("not-here");
    EXPECT_EQ(ids(ws->bucketRows("Forex")), (QStringList{"b1", "j1"}));
}

// A quote reaches exactly the shown rows of its ticker, and a margin push
// the row of its order, after every change of the shown list: each step
// changes the list, then a push is checked against the rows as they stand.
TEST_F(OrdersWorkspace, PushesFindTheirRowsAfterEveryChangeOfTheList)
{
    const char *forex[] = {"EURUSD", "USDJPY", "GBPUSD"};
    QJsonArray first;
    for (int i = 0; i < 100; ++i) // forex rows spread through crypto ones
        first.append(i % 4 == 3 ? order("c" + QString::number(i), 2, "BTCUSDT", i % 2)
                                : order("f" + QString::number(i), 0, forex[i % 3], i % 2));
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 130}, {"items", first}}));
    runTask(ws->loadPositionsByKind());
    showBucket("Forex");
    PositionRowsModel *model = ws->rowsModel();
    int price = 0;

    // The push of one ticker: its rows take the new price, no other row
    // changes, and the rows named (to the model too) are exactly its rows.
    const auto checkQuote = [&](int marketType, const QString &ticker) {
        SCOPED_TRACE(ticker.toStdString());
        QList<int> expected;
        QList<std::optional<Decimal>> before;
        for (int i = 0; i < ws->shownRows().size(); ++i) {
            before << ws->shownRows().at(i).livePrice;
            if (ws->shownRows().at(i).row.ticker == ticker)
                expected << i;
        }
        ASSERT_FALSE(expected.isEmpty());
        QSignalSpy changed(ws, &OrdersWorkspaceController::rowsChanged);
        QList<int> modelRows;
        QObject guard;
        QObject::connect(model, &QAbstractItemModel::dataChanged, &guard,
                         [&](const QModelIndex &from, const QModelIndex &to) {
                             for (int r = from.row(); r <= to.row(); ++r)
                                 modelRows << r;
                         });
        TickerPush push;
        push.marketType = marketType;
        push.ticker = ticker;
        ++price;
        push.bid = Decimal::parse(QString::number(price) + ".1");
        push.ask = Decimal::parse(QString::number(price) + ".2");
        ws->onTicker(push);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.at(0).at(0).toString(), ws->currentPositionsKind());
        EXPECT_EQ(changed.at(0).at(1).value<QList<int>>(), expected);
        EXPECT_EQ(modelRows, expected);
        for (int i = 0; i < ws->shownRows().size(); ++i) {
            const LivePositionRow &r = ws->shownRows().at(i);
            if (r.row.ticker == ticker) {
                EXPECT_EQ(r.livePrice, r.row.isBuy ? push.bid : push.ask) << i;
                EXPECT_EQ(model->data(model->index(i), Qt::UserRole).toMap().value("livePrice").toString(),
                          r.livePrice->toString());
            } else {
                EXPECT_EQ(r.livePrice, before.at(i)) << i;
            }
        }
        // The margin push of the last of those rows: that row alone.
        const int last = expected.last();
        FloatProfitItem profit;
        profit.orderId = ws->shownRows().at(last).row.id;
        profit.profitFloat = push.bid;
        changed.clear();
        ws->onFloatProfit(profit);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.at(0).at(1).value<QList<int>>(), QList<int>{last});
        EXPECT_EQ(ws->shownRows().at(last).floatProfit, push.bid);
    };
    checkQuote(0, "EURUSD");
    checkQuote(0, "GBPUSD");

    // The next page: more rows of each ticker, and one order of page 1
    // again, now of another ticker, in its old place.
    QJsonArray second;
    for (int i = 100; i < 130; ++i)
        second.append(order("f" + QString::number(i), 0, forex[i % 3], i % 2));
    second[0] = order("f4", 0, "GBPUSD", 1); // was USDJPY
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{{"total", 130}, {"items", second}}));
    ws->loadMore();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && ws->shownRows().size() == 75 + 29; }));
    EXPECT_EQ(ws->shownRows().at(4 - 1).row.ticker, "GBPUSD"); // f4, after f0, f1, f2 (f3 is crypto)
    checkQuote(0, "GBPUSD");
    checkQuote(0, "USDJPY");

    // Rows removed by pushes: the rows after them move up.
    ws->onOrderClosed("f1");
    ws->onOrderForceClosed("f5");
    EXPECT_FALSE(ids(ws->shownRows()).contains("f1"));
    EXPECT_FALSE(ids(ws->shownRows()).contains("f5"));
    checkQuote(0, "EURUSD");
    checkQuote(0, "GBPUSD");

    // Another bucket: its own rows and kind; a forex quote touches nothing.
    showBucket("Crypto");
    checkQuote(2, "BTCUSDT");
    QSignalSpy changed(ws, &OrdersWorkspaceController::rowsChanged);
    TickerPush forexQuote;
    forexQuote.marketType = 0;
    forexQuote.ticker = "EURUSD";
    forexQuote.bid = forexQuote.ask = Decimal::parse("7");
    ws->onTicker(forexQuote);
    EXPECT_EQ(changed.size(), 0);

    // A new order of the buckets puts Forex at the selected place: the
    // quotes asked for follow it.
    const QuoteTopicRegistry &topics = QuoteTopicRegistry::instance();
    EXPECT_TRUE(topics.unionForMarket(MarketType::crypto).contains("BTCUSDT"));
    ws->saveTradeTabOrder({"Stock", "Spot", "Indices", "Forex", "Crypto"});
    EXPECT_EQ(ws->currentPositionsKind(), "Forex");
    EXPECT_FALSE(topics.hasKind(MarketType::crypto));
    EXPECT_EQ(topics.unionForMarket(MarketType::forex), (QStringList{"EURUSD", "GBPUSD", "USDJPY"}));
    checkQuote(0, "USDJPY");

    // Another segment, then a reload: the new rows replace the old ones.
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 3},
                                            {"items", QJsonArray{order("l1", 0, "USDJPY", 0), order("l2", 0, "EURUSD"),
                                                                 order("l3", 0, "USDJPY")}}}));
    ws->selectStatus(int(TradeOrderStatus::limit));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    ASSERT_EQ(ws->shownRows().size(), 3);
    checkQuote(0, "USDJPY");
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 2}, {"items", QJsonArray{order("l2", 0, "EURUSD"), order("l4", 0, "USDJPY", 0)}}}));
    runTask(ws->loadPositionsByKind());
    ASSERT_EQ(ws->shownRows().size(), 2);
    checkQuote(0, "USDJPY");
    checkQuote(0, "EURUSD");
}

// A row read again after its order changed shows the change: the order's
// fields, kept between reads, are made anew.
TEST_F(OrdersWorkspace, ARowReadAfterItsOrderChanged)
{
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 2}, {"items", QJsonArray{order("b1", 0, "EURUSD"), order("b2", 0, "EURUSD")}}}));
    runTask(ws->loadPositionsByKind());
    showBucket("Forex");
    PositionRowsModel *model = ws->rowsModel();
    const auto read = [&](int i) { return model->data(model->index(i), Qt::UserRole).toMap(); };
    EXPECT_EQ(read(0).value("quantity").toInt(), 2);
    EXPECT_EQ(read(0).value("stopLoss").toString(), "0");

    ws->onOrderPartlyClosed("b1", Decimal::parse("1"));
    EXPECT_EQ(read(0).value("quantity").toInt(), 1);
    ws->applyOrderModification("b1", Decimal::parse("1.25"), Decimal::parse("1.75"));
    EXPECT_EQ(read(0).value("stopLoss").toString(), "1.25");
    EXPECT_EQ(read(0).value("takeProfit").toString(), "1.75");
    EXPECT_EQ(read(0).value("quantity").toInt(), 1);
    EXPECT_EQ(read(1).value("quantity").toInt(), 2);
    EXPECT_EQ(read(1).value("stopLoss").toString(), "0");
}

TEST_F(OrdersWorkspace, CancelAnswers)
{
    ws->selectStatus(int(TradeOrderStatus::limit));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    const QString id = ws->bucketRows("Forex").first().row.id;
    showBucket("Forex");

    const QString cancelPath = sandbox::appPath(QLatin1String(tradepath::cancelOrder));
    sandbox().queueReply(cancelPath, sandbox::Reply::ok(false));
    EXPECT_FALSE(runTask(ws->cancelPosition(id)));
    EXPECT_EQ(toasts.texts(), QStringList{"Operation failed"}); // a false answer is no success
    EXPECT_EQ(ws->bucketRows("Forex").size(), 1);
    EXPECT_FALSE(ws->isBusy());

    toasts.clear();
    EXPECT_TRUE(runTask(ws->cancelPosition(id)));
    EXPECT_EQ(toasts.texts(), QStringList{"Success"});
    EXPECT_TRUE(ws->bucketRows("Forex").isEmpty());
}

TEST_F(OrdersWorkspace, BucketOrderAndSelection)
{
    auto *config = locator().put(new PublicConfigController);
    runTask(config->loadMakerInfo());
    ASSERT_TRUE(config->enabledMarketKinds());
    const QStringList enabled = ws->enabledPositionsKinds();
    for (const QString &name : enabled)
        EXPECT_TRUE(config->enabledMarketKinds()->contains(name.toLower()));

    ws->saveTradeTabOrder({"Crypto", "Forex", "Stock"});
    EXPECT_EQ(locator().find<UserStore>()->readUserValue<QStringList>(UserStoreKey::tradeOrderBy),
              (QStringList{"Crypto", "Forex", "Stock"}));
    QStringList expected;
    for (const char *n : {"Crypto", "Forex", "Stock"})
        if (config->enabledMarketKinds()->contains(QString::fromLatin1(n).toLower()))
            expected << QLatin1String(n);
    EXPECT_EQ(ws->enabledPositionsKinds(), expected);

    OrdersWorkspaceController::notifyOrdersWorkspace("forex");
    EXPECT_EQ(ws->currentPositionsKind(), "Forex");
    QSignalSpy switched(ws, &OrdersWorkspaceController::selectedPositionsKindChanged);
    OrdersWorkspaceController::notifyOrdersWorkspace("forex"); // already shown
    OrdersWorkspaceController::notifyOrdersWorkspace("");
    EXPECT_EQ(switched.size(), 0);
}

// The rows change together with the segment: the old segment's rows go when
// another is chosen (and stay gone when its load fails), and each row keeps
// the kind of its own list, so a position is never cancelled and a limit
// order never closed.
TEST_F(OrdersWorkspace, RowsChangeWithTheirSegment)
{
    showBucket("Forex");
    ASSERT_EQ(ws->bucketRows("Forex").size(), 1);
    const LivePositionRow position = ws->bucketRows("Forex").first();
    EXPECT_EQ(position.status, TradeOrderStatus::holding);
    PositionRowsModel *model = ws->rowsModel();
    EXPECT_EQ(model->data(model->index(0), Qt::UserRole).toMap().value("status").toInt(), 0);

    sandbox().queueReply(holdingPath(), sandbox::Reply::empty(502));
    ws->selectStatus(int(TradeOrderStatus::limit));
    for (const char *bucket : {"Forex", "Spot", "Crypto"})
        EXPECT_TRUE(ws->bucketRows(bucket).isEmpty()) << bucket; // gone while the limit list loads
    EXPECT_EQ(model->rowCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading(); }));
    EXPECT_TRUE(ws->bucketRows("Forex").isEmpty()); // and after its load failed

    const QString cancelPath = sandbox::appPath(QLatin1String(tradepath::cancelOrder));
    const QString closePath = sandbox::appPath(QLatin1String(tradepath::closeOrder));
    EXPECT_FALSE(runTask(ws->cancelPosition(position.row.id)));

    ws->reload();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
    const LivePositionRow limit = ws->bucketRows("Forex").first();
    EXPECT_EQ(limit.status, TradeOrderStatus::limit);
    EXPECT_EQ(model->data(model->index(0), Qt::UserRole).toMap().value("status").toInt(), 1);
    EXPECT_FALSE(runTask(ws->closePositionOrder(limit, 1)));
    EXPECT_EQ(sandbox().countTo(closePath), 0);

    // A position listed again under a later holding segment is not a limit order.
    ws->selectStatus(int(TradeOrderStatus::holding));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
    EXPECT_FALSE(runTask(ws->cancelPosition(position.row.id)));
    EXPECT_EQ(sandbox().countTo(cancelPath), 0);
    EXPECT_FALSE(runTask(ws->cancelPosition(limit.row.id))); // not listed now
    ws->selectStatus(int(TradeOrderStatus::limit));
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && !ws->bucketRows("Forex").isEmpty(); }));
    EXPECT_TRUE(runTask(ws->cancelPosition(limit.row.id)));
    EXPECT_EQ(sandbox().countTo(cancelPath), 1);
}

// The partly-closed push names the quantity that stays open: 3 of 10 closed
// leaves 7 (not 10 - 7). A position without a readable opening time is listed.
TEST_F(OrdersWorkspace, PartlyClosedPushAndPositionsWithoutAnOpeningTime)
{
    QJsonObject ten = order("b1", 0, "EURUSD");
    ten.insert("qty", "10");
    QJsonObject undated = order("b2", 0, "EURUSD");
    undated.insert("gmtOpen", "");
    QJsonObject unreadable = order("b3", 0, "USDJPY");
    unreadable.insert("gmtOpen", "soon");
    sandbox().queueReply(holdingPath(), sandbox::Reply::ok(QJsonObject{
                                            {"total", 3}, {"items", QJsonArray{ten, undated, unreadable}}}));
    runTask(ws->loadPositionsByKind());
    showBucket("Forex");
    EXPECT_EQ(ids(ws->bucketRows("Forex")), (QStringList{"b1", "b2", "b3"}));
    ws->onOrderPartlyClosed("b1", Decimal::parse("7"));
    EXPECT_EQ(ws->bucketRows("Forex").at(0).row.quantity, 7);
}
