// Market lists against the in-process sandbox: paging to the empty page,
// records that cannot be read, a refresh during a load, pushes applied in
// place and drawn at most every 200 ms, the favourites list, and the
// subscriptions that follow the rows.
#include "eventbus.h"
#include "appnavigator.h"
#include "marketlistcontroller.h"
#include "marketlists.h"
#include "routetable.h"
#include "quotesubscriptions.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "socketevents.h"
#include "testutil.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

// Drives MarketListController through its loads, pushes and visibility reports, and checks the
// rows, the next page number and the requests that reached the sandbox. A test usually gets its
// controller from open(), which registers it and waits for the first load, and then calls load()
// for each further page. Replies queued for a path answer the next requests to it, so they are
// queued before the load they are meant for; otherwise the sandbox answers from its own data.
// Pushes go in directly or through the event bus, which is flushed before their effect is read.
// The subscription manager is a singleton shared by the tests, so the fixture clears it before and
// after each one.
const QString kListPath = appPath(QStringLiteral("/app-api/v1/market/ticker-list"));
const QString kFavouritesPath = appPath(QStringLiteral("/app-api/v1/market/favorite-list"));

// The ask is a raw JSON value so that a test can pass text, a number or a boolean and see which of
// them the list can read. The other fields stay valid, so only the ask decides.
QJsonObject record(const QString &ticker, const QJsonValue &ask = QStringLiteral("1.5"))
{
    return QJsonObject{{"ticker", ticker}, {"name", ticker + " name"}, {"ask", ask}, {"bid", "1.4"},
                       {"percent", "0.5"}, {"change", "0.01"}, {"pricePrecision", 5}};
}

Reply page(const QJsonArray &items)
{
    // The total is the size of this page alone. The list does not stop on it: the paging test gets
    // 2 items with a total of 2 and still goes on.
    return Reply::ok(QJsonObject{{"total", int(items.size())}, {"items", items}});
}

TickerPush push(const QString &ticker, const char *ask, const char *bid, int marketType = 0)
{
    TickerPush p;
    // The default 0 is the value that the forex list sends in its query, so pushes for a list of
    // another kind have to name their type.
    p.marketType = marketType;
    p.ticker = ticker;
    p.ask = Decimal::parse(ask);
    p.bid = Decimal::parse(bid);
    p.percent = Decimal::parse("1.25");
    p.change = Decimal::parse("0.002");
    return p;
}

class MarketListTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        QuoteSubscriptionManager::instance().clear();
    }
    void TearDown() override
    {
        QuoteSubscriptionManager::instance().clear();
        test::SandboxTest::TearDown();
    }

    MarketListController *open(MarketType kind, bool focus = false)
    {
        auto *c = registerMarketListController(kind, focus);
        // The request count is needed beside loading(): the first load starts only on a later
        // turn, so loading() may still be false before anything was asked. This is an EXPECT
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return sandbox().countTo(focus ? kFavouritesPath : kListPath) > 0 && !c->loading(); }));
        return c;
    }
    void load(MarketListController *c)
    {
        // Runs one load to its end. A failed load throws out of here, which the test with the
        // malformed reply relies on.
        test::runTask(c->loadMarketList());
    }
    QJsonObject lastBody(const QString &path) { return sandbox().lastRequestTo(path)->json(); }
};

TEST_F(MarketListTest, PagesOfTwentyUntilTheEmptyPageAndARepeatedTickerKeepsItsPlace)
{
    MarketListController *list = open(MarketType::forex);
    EXPECT_EQ(locator().find<MarketListController>(QStringLiteral("forexList")), list);
    // The whole body is compared, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(lastBody(kListPath), (QJsonObject{{"page", 1}, {"pageSize", 20}, {"query", QJsonObject{{"marketType", 0}}}}));
    EXPECT_EQ(list->rows()->count(), 20);
    // page() is the page to ask for next, not the one last loaded: it is 2 after page 1 has
    // arrived.
    EXPECT_EQ(list->page(), 2);
    load(list);
    EXPECT_EQ(list->rows()->count(), 40);

    // A ticker seen before keeps its row and place, with the later values;
    // a short page does not end the list.
    const QString first = list->rowsModel().rowAt(0)->ticker;
    // Answers the third load. One of its two records is already in the list, so 40 rows become 41,
    // and the new one lands at index 40.
    sandbox().queueReply(kListPath, page(QJsonArray{record(first, "9.75"), record("NEWPAIR")}));
    load(list);
    EXPECT_EQ(list->rows()->count(), 41);
    EXPECT_EQ(list->rowsModel().rowAt(0)->ticker, first);
    EXPECT_EQ(list->rowsModel().rowAt(0)->ask, Decimal::parse("9.75"));
    EXPECT_EQ(list->rowsModel().rowAt(40)->ticker, QStringLiteral("NEWPAIR"));
    // Three answered loads moved the number from 1 to 4; the page of only two records counted like
    // a full one.
    EXPECT_EQ(list->page(), 4);
    EXPECT_FALSE(list->pagingState().noMore());

    // The empty page ends the list: no further request until a refresh.
    load(list);
    // Nothing is queued now, so the sandbox itself answers page 4 with no items. The list notes
    // its end and leaves the page number at 4.
    EXPECT_EQ(lastBody(kListPath).value("page").toInt(), 4);
    EXPECT_EQ(list->page(), 4);
    EXPECT_TRUE(list->pagingState().noMore());
    const int asked = sandbox().countTo(kListPath);
    load(list);
    // The load returns without a request, which the unchanged count shows.
    EXPECT_EQ(sandbox().countTo(kListPath), asked);
    // A refresh lifts the end mark and starts again from page 1, so the 41 rows give way to the
    // first 20.
    list->refreshMarketList();
    ASSERT_TRUE(test::waitUntil([&] { return !list->loading(); }));
    EXPECT_EQ(lastBody(kListPath).value("page").toInt(), 1);
    EXPECT_EQ(list->rows()->count(), 20);
}

TEST_F(MarketListTest, AnUnreadableRecordIsLeftOutAndPagingGoesOn)
{
    // Queued before open(), so it answers the controller's very first load. Of its six entries
    // only AAA and DDD have both a ticker and an ask that can be read.
    sandbox().queueReply(kListPath, page(QJsonArray{
        record("AAA"),
        QJsonObject{{"name", "no ticker"}, {"ask", "1"}},
        record("BBB", "not a number"),
        record("CCC", true),
        record("DDD", 2.5), // a JSON number is read through its text
        QStringLiteral("not an object"),
    }));
    MarketListController *list = open(MarketType::forex);
    EXPECT_EQ(list->rowsModel().tickers(), (QStringList{"AAA", "DDD"}));
    EXPECT_EQ(list->rowsModel().row("DDD")->ask, Decimal::parse("2.5"));
    EXPECT_EQ(list->page(), 2);
    // Records left out are passed over without telling the user, and the page still counts as
    // loaded.
    EXPECT_TRUE(toasts.texts().isEmpty());

    // A failed page changes neither the rows nor the page.
    sandbox().queueReply(kListPath, Reply::malformedJson());
    EXPECT_ANY_THROW(load(list));
    EXPECT_FALSE(list->loading());
    EXPECT_EQ(list->rows()->count(), 2);
    EXPECT_EQ(list->page(), 2);

    // A page of nothing but unreadable records still was a page: the next
    // load asks for the one after it, and the list goes on.
    sandbox().queueReply(kListPath, page(QJsonArray{record("EEE", "x"), QJsonObject{{"ask", "1"}}}));
    load(list);
    // Still page 2, because the failed load did not move on. This answer can be read as a page, so
    // the number goes to 3 although it adds no row.
    EXPECT_EQ(lastBody(kListPath).value("page").toInt(), 2);
    EXPECT_EQ(list->rows()->count(), 2);
    EXPECT_EQ(list->page(), 3);
    EXPECT_FALSE(list->pagingState().noMore());
    load(list);
    EXPECT_EQ(lastBody(kListPath).value("page").toInt(), 3);
}

TEST_F(MarketListTest, ARefreshDuringALoadDropsTheStaleAnswerAndLoadsTheFirstPage)
{
    MarketListController *list = open(MarketType::crypto);
    const QStringList firstPage = list->rowsModel().tickers();
    ASSERT_EQ(firstPage.size(), 20);

    // The delay of 300 ms keeps this load open while the refresh is called.
    sandbox().queueReply(kListPath, page(QJsonArray{record("STALE1"), record("STALE2")}).after(300));
    list->loadMore();
    ASSERT_TRUE(list->loading());
    list->refreshMarketList();
    // The rows are cleared at once, before the new first page arrives.
    EXPECT_EQ(list->rows()->count(), 0);
    // The three requests are the first load, the delayed one and the refresh.
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kListPath) == 3 && !list->loading(); }));
    // Had the stale answer been applied, STALE1 and STALE2 would be among the rows and the next
    // page would be 3.
    EXPECT_EQ(list->rowsModel().tickers(), firstPage);
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(lastBody(kListPath).value("page").toInt(), 1);
}

TEST_F(MarketListTest, PushesChangeRowsAtOnceAndTheListRedrawsOncePer200Ms)
{
    test::ClockSpeed fast(4);
    MarketListController *list = open(MarketType::forex);
    QuoteListModel *rows = list->rows();
    const QString a = rows->rowAt(0)->ticker;
    const QString b = rows->rowAt(1)->ticker;
    // Copied before any push, because the row changes in place and the old ask is needed for the
    // comparison further down.
    const Decimal askA = rows->rowAt(0)->ask;
    QSignalSpy redraws(rows, &QAbstractItemModel::dataChanged);

    // Another kind, and a ticker the list does not hold: ignored.
    list->onMarketTickerPush(push(a, "99", "98", 2));
    list->onMarketTickerPush(push(QStringLiteral("NOSUCH"), "99", "98"));
    EXPECT_FALSE(list->redrawPending());

    // Through the bus, as the socket delivers them.
    fireEvent(TickerEvent{push(a, "2.00001", "1.99999")});
    fireEvent(TickerEvent{push(b, "0.5", "0.4")});
    fireEvent(TickerEvent{push(a, "2.00001", "1.5")}); // the ask did not move, the bid did
    // Delivers the queued events now, so that the rows can be checked before the redraw is due.
    appEventBus().flush();
    EXPECT_EQ(rows->row(a)->ask, Decimal::parse("2.00001"));
    // The flash fields compare with the push just before. The last one for this ticker repeated
    // the ask, giving 0, and took the bid from 1.99999 down to 1.5, giving -1.
    EXPECT_EQ(rows->row(a)->askFlash, 0);
    EXPECT_EQ(rows->row(a)->bidFlash, -1);
    EXPECT_EQ(rows->row(b)->askFlash, -1);
    EXPECT_EQ(rows->row(a)->percent, Decimal::parse("1.25"));
    EXPECT_TRUE(list->redrawPending());
    // The rows already hold the new values, but the views have not been told; the signal waits for
    // the redraw.
    EXPECT_EQ(redraws.count(), 0);

    ASSERT_TRUE(test::waitUntil([&] { return !list->redrawPending(); }));
    ASSERT_EQ(redraws.count(), 1);
    // One signal covers the span from the first to the last changed row, here 0 to 1.
    EXPECT_EQ(redraws[0][0].value<QModelIndex>().row(), 0);
    EXPECT_EQ(redraws[0][1].value<QModelIndex>().row(), 1);
    // What the cards flash on: the move since the last redraw.
    const QModelIndex ia = rows->index(0);
    // The role measures from the ask last drawn. It is 1 or -1 here although askFlash is 0, so a
    // move is not lost when a later push within the same interval repeats the price.
    EXPECT_EQ(rows->data(ia, QuoteListModel::AskMoveRole).toInt(), Decimal::parse("2.00001") > askA ? 1 : -1);
    EXPECT_EQ(rows->data(ia, QuoteListModel::AskTickRole).toInt(), 1);
    EXPECT_EQ(rows->data(ia, QuoteListModel::MoveTextRole).toString(), QStringLiteral("+1.25%"));
    EXPECT_EQ(rows->data(ia, QuoteListModel::AskTextRole).toString(), QStringLiteral("2.00001"));

    // A burst of pushes is one more redraw; an unchanged price is no move.
    for (int i = 0; i < 50; ++i)
        list->onMarketTickerPush(push(b, "0.5", i % 2 ? "0.41" : "0.4"));
    ASSERT_TRUE(test::waitUntil([&] { return !list->redrawPending(); }));
    EXPECT_EQ(redraws.count(), 2);
    EXPECT_EQ(rows->data(rows->index(1), QuoteListModel::AskMoveRole).toInt(), 0);
    // The tick rose with the first redraw, when the ask had moved, and stays at 1 after the
    // second, when it had not.
    EXPECT_EQ(rows->data(rows->index(1), QuoteListModel::AskTickRole).toInt(), 1);
}

TEST_F(MarketListTest, TheFavouritesListReplacesInPlaceAndDropsAnUnfavouritedRowAtOnce)
{
    MarketListController *focus = open(MarketType::stock, true);
    EXPECT_EQ(locator().find<MarketListController>(QStringLiteral("stockFocusList")), focus);
    // A favourites request carries the market type alone, without page fields.
    EXPECT_EQ(lastBody(kFavouritesPath), (QJsonObject{{"marketType", 3}}));
    const QStringList start = focus->rowsModel().tickers();
    ASSERT_EQ(start.size(), 3);

    // Favourites come as a bare array, so page() does not fit here. The reply leaves out the first
    // and third tickers, yet their rows stay: a load updates and appends but does not remove.
    sandbox().queueReply(kFavouritesPath, Reply::ok(QJsonArray{record(start[1], "7"), record("NEWFAV")}));
    load(focus);
    EXPECT_EQ(focus->rowsModel().tickers(), (QStringList{start[0], start[1], start[2], "NEWFAV"}));
    EXPECT_EQ(focus->rowsModel().row(start[1])->ask, Decimal(7));
    EXPECT_EQ(focus->page(), 1); // favourites come in one piece

    // Only a list that is shown subscribes; without this there would be no entry for the check at
    // the end.
    focus->reportVisible(true);
    fireEvent(TickerFavouriteEvent{start[0], MarketType::stock, false});
    // The ticker is in this list but the event is for forex, so the row has to stay.
    fireEvent(TickerFavouriteEvent{start[2], MarketType::forex, false}); // another kind
    fireEvent(TickerFavouriteEvent{"AMZN", MarketType::stock, true});     // adding waits for a refresh
    appEventBus().flush();
    EXPECT_EQ(focus->rowsModel().tickers(), (QStringList{start[1], start[2], "NEWFAV"}));
    // The subscription shrinks together with the rows, and the removed ticker is no longer asked
    // for.
    EXPECT_EQ(QuoteSubscriptionManager::instance().entry(MarketType::stock)->tickerList,
              (QStringList{start[1], start[2], "NEWFAV"}));
}

TEST_F(MarketListTest, SubscriptionsFollowTheRowsOnlyWhileTheListIsShown)
{
    QuoteSubscriptionManager &manager = QuoteSubscriptionManager::instance();
    MarketListController *list = open(MarketType::indices);
    // Not shown yet: recorded for others' unions, not subscribed.
    EXPECT_EQ(QuoteTopicRegistry::instance().unionForMarket(MarketType::indices).size(), 20);
    // There is no entry at all yet, unlike after reportDeactivated() below, where an entry remains
    // with an empty list.
    EXPECT_FALSE(manager.entry(MarketType::indices));

    list->reportVisible(true);
    EXPECT_EQ(manager.entry(MarketType::indices)->tickerList, list->rowsModel().tickers());
    load(list);
    // While the list is shown, a further page extends the subscription by itself, without another
    // reportVisible().
    EXPECT_EQ(manager.entry(MarketType::indices)->tickerList.size(), 40);

    list->reportDeactivated();
    EXPECT_TRUE(manager.entry(MarketType::indices)->tickerList.isEmpty());
    // Loads while withdrawn send nothing.
    load(list);
    EXPECT_TRUE(manager.entry(MarketType::indices)->tickerList.isEmpty());
    list->reportVisible(true);
    // The load made while withdrawn brought 5 more rows. They were kept out of the subscription
    // until now and join it with the other 40.
    EXPECT_EQ(manager.entry(MarketType::indices)->tickerList.size(), 45);
}

TEST_F(MarketListTest, TheFirstLoadWaitsForTheNextTurnAndNeverRunsAfterAnEarlyClose)
{
    // Created directly and not through open(), so that the test itself decides when the controller
    // starts and closes. It is not registered, so the test deletes it.
    auto *list = new MarketListController(MarketType::spot, false);
    list->onInit();
    EXPECT_EQ(sandbox().countTo(kListPath), 0);
    list->onClose();
    // Gives a load left over from onInit() time to run; without this wait the second count would
    // prove nothing.
    test::spin(100);
    EXPECT_EQ(sandbox().countTo(kListPath), 0);
    delete list;
}

} // namespace

TEST_F(MarketListTest, ARowOpensTheInstrumentPageByItsRouteWithTheRowItShows)
{
    MarketListController *list = open(MarketType::forex);
    // A copy, so the values compared below do not depend on the model's row.
    const QuoteListRow shown = *list->rowsModel().rowAt(0);
    AppNavigator *nav = AppNavigator::instance();
    // The navigator is a singleton; the depths checked below count from an empty stack.
    nav->clear();

    // Before the instrument module registers its page, nothing opens.
    MarketLists::instance()->openInstrument(QStringLiteral("forex"), shown.ticker);
    EXPECT_EQ(nav->depth(), 0);

    // Once the route is known the same call opens it. The test reads only the route and its
    // arguments, not the page behind the URL.
    RouteTable::instance().add({QString::fromLatin1(kInstrumentPageRoute), QUrl(QStringLiteral("qrc:/none.qml")), RouteBinding{}});
    MarketLists::instance()->openInstrument(QStringLiteral("forex"), shown.ticker);
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(kInstrumentPageRoute));
    QVariantMap args = nav->currentArguments();
    EXPECT_EQ(args.value("kindKey").toString(), QStringLiteral("forex"));
    EXPECT_EQ(args.value("ticker").toString(), shown.ticker);
    EXPECT_EQ(args.value("name").toString(), shown.name);
    // The ask travels as text, so it is compared with the decimal's own text form.
    EXPECT_EQ(args.value("ask").toString(), shown.ask.toString());
    EXPECT_EQ(args.value("pricePrecision").toInt(), *shown.pricePrecision);

    // A row no list holds (a search result) opens with what it carries.
    MarketLists::instance()->openInstrumentRow(QStringLiteral("crypto"), {{"ticker", "BTCUSDT"}, {"name", "Bitcoin"}, {"ask", "67250.5"}});
    args = nav->currentArguments();
    EXPECT_EQ(args.value("kindKey").toString(), QStringLiteral("crypto"));
    EXPECT_EQ(args.value("ask").toString(), QStringLiteral("67250.5"));
    // The crypto row opened on top of the forex page instead of replacing it.
    EXPECT_EQ(nav->depth(), 2);

    nav->clear();
    // The route table outlives the test. If the route stayed, the check above that nothing opens
    // would fail on a repeated run.
    RouteTable::instance().removeRoute(QString::fromLatin1(kInstrumentPageRoute));
}

// A list's views hold its controller: while one view shows it a second view
// shares it, and after the last view it goes, so the list opened again
// loads afresh and a favourite added meanwhile on the server shows.
TEST_F(MarketListTest, AListOpenedAgainAfterItsServerListChangedShowsTheNewRows)
{
    sandbox().setReply(kFavouritesPath, Reply::ok(QJsonArray{record("BTCUSDT")}));
    // Declared before the component and the views, so it is destroyed after them.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/")); // the modules' QML files
    QQmlComponent component(&engine);
    component.setData("import Quorvi.Market\nMarketListGrid { kindKey: \"crypto\"; isFocus: true }", QUrl());
    const auto openView = [&] {
        std::unique_ptr<QObject> view(component.create());
        EXPECT_TRUE(view) << component.errorString().toStdString();
        return view;
    };
    const auto shown = [](const std::unique_ptr<QObject> &view) -> MarketListController * {
        auto *c = view ? view->property("controller").value<MarketListController *>() : nullptr;
        // Null covers a missing view, a missing controller and a wait that ran out, so callers
        // need only one check.
        return c && test::waitUntil([&] { return !c->loading() && c->rowsModel().count() > 0; }) ? c : nullptr;
    };

    std::unique_ptr<QObject> first = openView();
    MarketListController *list = shown(first);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rowsModel().tickers(), QStringList{"BTCUSDT"});

    sandbox().setReply(kFavouritesPath, Reply::ok(QJsonArray{record("BTCUSDT"), record("ETHUSDT")}));
    std::unique_ptr<QObject> second = openView();
    // The same pointer shows that the second view joined the controller already in use instead of
    // making another.
    EXPECT_EQ(shown(second), list);
    first.reset();
    // Gives work queued by the closing view a turn before the check that the controller is still
    // held.
    QCoreApplication::processEvents();
    EXPECT_EQ(second->property("controller").value<MarketListController *>(), list) << "the other view still shows it";

    second.reset();
    QCoreApplication::processEvents();
    std::unique_ptr<QObject> again = openView();
    MarketListController *reopened = shown(again);
    ASSERT_TRUE(reopened);
    // The new rows are the proof of a fresh load. Comparing pointers would not do, since a new
    // controller may get the old one's address.
    EXPECT_EQ(reopened->rowsModel().tickers(), (QStringList{"BTCUSDT", "ETHUSDT"}));
}
