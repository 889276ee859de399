// The search desk against the in-process sandbox on a sped-up clock: the
// debounced search, answers arriving out of order, failures, the keyword
// history in the chat database, the hot-ticker cache, and what a result row
// opens.
#include "appnavigator.h"
#include "chatdatabase.h"
#include "instrumentopener.h"
#include "keyvaluestore.h"
#include "marketlists.h"
#include "marketdata.h"
#include "routetable.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "searchdeskcontroller.h"
#include "servicelocator.h"
#include "testutil.h"
#include "timing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

// Drives a search desk controller against the sandbox's search route and compares what it sent,
// shows and stored. The fixture signs a user in, registers a chat database for the session and
// speeds up the clock. Opening a desk reads the keyword history first and the hot-ticker cache
// after it, so tests seed both beforehand. Searches then go out through the event loop, and their
// effects are awaited, not read at once. The parsing and opening rules are also checked directly,
// with values handed to the functions.
const QString kSearchPath = appPath(QStringLiteral("/app-api/v1/public/search-all"));

// Gives the text form the cache holds under its list key. It takes a plain array, so a test can
// also pass a row the reader must refuse.
QString hotRowsText(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// A row the cache reader accepts: all six members present and the figures written as decimal
// texts. The name is derived from the ticker, so TSLA becomes "TSLA Corp", which tells a recorded
// name from a recorded ticker.
QJsonObject hotRow(const char *ticker)
{
    return QJsonObject{{"logo", ""}, {"ticker", ticker}, {"name", QString::fromLatin1(ticker) + " Corp"},
                       {"tcp", "1.25"}, {"tc", "0.5"}, {"price", "12.5"}};
}

class SearchDeskTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        ASSERT_TRUE(dbDir.isValid());
        // Must follow the sign-in, because the database is opened for the id that returns. The
        // locator holds the object; the fixture keeps only a plain pointer to it.
        db = locator().put(new ChatDatabase(userId, dbDir.path()), Registration{{}, false, Scope::Session});
        fast = std::make_unique<test::ClockSpeed>(20); // the 500 ms debounce lasts 25 ms
    }
    void TearDown() override
    {
        // Back to normal speed before the database closes and the base fixture tears down.
        fast.reset();
        // Needs the locator's object, so it runs before the base teardown. In the test that closes
        // the database itself, this is a second close and must still complete.
        test::runTask(db->closeChatDatabase());
        test::SandboxTest::TearDown();
    }

    // Runs the start to its end, so history and hot tickers are already loaded when the desk is
    // returned. Calling it again gives a fresh desk, which shows what really reached storage.
    std::unique_ptr<SearchDeskController> openDesk()
    {
        auto desk = std::make_unique<SearchDeskController>();
        test::runTask(desk->start());
        return desk;
    }
    // Reads the table itself, not the desk's list: the desk updates its list at once and the row
    // is written later, so the two can differ for a moment. The keyword is the row's id.
    QStringList storedKeywords()
    {
        QStringList out;
        for (const SearchHistoryListData &r : test::runTask(db->selectSearchHistory()))
            out << r.id;
        return out;
    }
    // Lists the keywords in the order the sandbox recorded the requests, so the last entry belongs
    // to the latest search.
    QStringList keywordsSent()
    {
        QStringList out;
        for (const RecordedRequest &r : sandbox().requestsTo(kSearchPath))
            out << r.json().value("keyword").toString();
        return out;
    }
    KeyValueStore &store() { return *locator().find<KeyValueStore>(); }

    std::unique_ptr<test::ClockSpeed> fast;
    QString userId;
    // Declared in the fixture so that the folder outlives TearDown, where the database using it is
    // closed; it is removed when the fixture is destroyed.
    QTemporaryDir dbDir;
    ChatDatabase *db = nullptr;
};

} // namespace

TEST_F(SearchDeskTest, TypingSendsOneSearchAfterTheLastKeystrokeAndAnEmptyKeywordShowsTheIdleViewAgain)
{
    auto desk = openDesk();
    desk->setKeyword(QStringLiteral("a"));
    desk->setKeyword(QStringLiteral("ap"));
    desk->setKeyword(QStringLiteral("app"));
    // Nothing has run the event loop since the keystrokes, so even the sped-up debounce cannot
    // have fired yet.
    EXPECT_EQ(sandbox().countTo(kSearchPath), 0);
    ASSERT_TRUE(test::waitUntil([&] { return desk->hasResult(); }));
    EXPECT_EQ(sandbox().countTo(kSearchPath), 1);
    // Compares the whole body, so an extra or missing field fails too. Only the last text, "app",
    // was sent; "a" and "ap" were replaced within the debounce.
    EXPECT_EQ(sandbox().lastRequestTo(kSearchPath)->json(), (QJsonObject{{"keyword", "app"}, {"page", 1}}));
    EXPECT_FALSE(desk->isSearching());
    ASSERT_FALSE(desk->tickerViews().isEmpty());
    EXPECT_EQ(desk->tickerViews().first().toMap().value("ticker").toString(), QStringLiteral("AAPL"));

    // Deleting the text: the idle view after the debounce, with no request.
    desk->setKeyword(QString());
    // Emptying the text goes through the debounce as well, so the old result still stands here.
    EXPECT_TRUE(desk->hasResult());
    ASSERT_TRUE(test::waitUntil([&] { return !desk->hasResult(); }));
    EXPECT_EQ(sandbox().countTo(kSearchPath), 1);

    // A keyword of blanks is sent as it stands.
    desk->setKeyword(QStringLiteral("  "));
    ASSERT_TRUE(test::waitUntil([&] { return desk->hasResult(); }));
    EXPECT_EQ(keywordsSent().last(), QStringLiteral("  "));
    // An answer without rows still counts as a result, which is why hasResult turned true above
    // although no ticker is listed.
    EXPECT_TRUE(desk->tickerViews().isEmpty());

    // The clear button: the idle view at once.
    desk->clearKeyword();
    // Checked without waiting, unlike the emptied text above: clearing skips the debounce.
    EXPECT_FALSE(desk->hasResult());
    EXPECT_EQ(desk->keyword(), QString());
}

TEST_F(SearchDeskTest, ALateAnswerOfAnOlderSearchNeverOverwritesANewerOne)
{
    // Holds back only the answer to "ap", so the later "tesla" search can finish first.
    sandbox().state<MarketSearchState>().delayMs[QStringLiteral("ap")] = 400;
    auto desk = openDesk();
    desk->searchNow(QStringLiteral("ap"));
    // The first request must have reached the sandbox before the second search starts; otherwise
    // there might be no older answer to come late.
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kSearchPath) == 1; }));
    desk->searchNow(QStringLiteral("tesla"));
    ASSERT_TRUE(test::waitUntil([&] { return desk->hasResult(); }));
    EXPECT_EQ(desk->tickerViews().size(), 1);
    // The older answer arrives and is dropped.
    test::spin(600);
    EXPECT_EQ(desk->result()->tickers().size(), 1);
    EXPECT_EQ(desk->result()->tickers().first().ticker.value_or(QString()), QStringLiteral("TSLA"));
    // The dropped answer must not leave the busy state switched on.
    EXPECT_FALSE(desk->isSearching());

    // An answer that comes after the keyword was cleared does not come back either.
    desk->searchNow(QStringLiteral("ap"));
    // The third request: "ap", "tesla", then "ap" again, which is delayed once more and so is
    // still open when the keyword is cleared.
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kSearchPath) == 3; }));
    desk->clearKeyword();
    test::spin(600);
    EXPECT_FALSE(desk->hasResult());
    EXPECT_FALSE(desk->isSearching());
}

TEST_F(SearchDeskTest, AFailedSearchKeepsTheResultsItHad)
{
    struct Fault {
        const char *what;
        Reply reply;
        // The number of toasts expected for this one fault; the recorder is emptied before each
        // case.
        int toasts;
    };
    Fault faults[] = {
        {"business code", Reply::businessError(5001, QStringLiteral("Search is resting")), 1},
        {"HTTP 500", Reply::empty(500), 1},
        {"no data", Reply::ok(), 0}, // fails without a toast
        {"malformed JSON", Reply::malformedJson(), 0},
    };
    auto desk = openDesk();
    // Fills the desk with the Tesla row first. The failing searches ask for "apple", so a TSLA row
    // afterwards can only be the kept result.
    test::runTask(desk->searchKeyword(QStringLiteral("tesla")));
    ASSERT_TRUE(desk->hasResult());
    for (Fault &f : faults) {
        SCOPED_TRACE(f.what);
        toasts.clear();
        // The queued reply answers the next request to this path in place of the sandbox's own
        // search.
        sandbox().queueReply(kSearchPath, f.reply);
        test::runTask(desk->searchKeyword(QStringLiteral("apple")));
        EXPECT_FALSE(desk->isSearching());
        ASSERT_TRUE(desk->hasResult());
        EXPECT_EQ(desk->result()->tickers().first().ticker.value_or(QString()), QStringLiteral("TSLA"));
        EXPECT_EQ(toasts.count(), f.toasts) << toasts.texts().join("|").toStdString();
    }
    // Absent lists read as empty ones.
    sandbox().queueReply(kSearchPath, Reply::ok(QJsonObject{{"newsResult", QJsonArray{}}}));
    // This answer succeeds and has no ticker list at all, so the Tesla row kept through the faults
    // must now give way to an empty list.
    test::runTask(desk->searchKeyword(QStringLiteral("x")));
    EXPECT_TRUE(desk->tickerViews().isEmpty());
    EXPECT_TRUE(desk->newsViews().isEmpty());
}

TEST_F(SearchDeskTest, TheHistoryIsWrittenReadNewestFirstAndCleared)
{
    test::runTask(db->upsertSearchHistory(QStringLiteral("gold"), QDateTime::currentDateTime().addSecs(-60)));
    test::runTask(db->upsertSearchHistory(QStringLiteral("btc"), QDateTime::currentDateTime().addSecs(-10)));
    auto desk = openDesk();
    // The rows were stored 60 and 10 seconds in the past, so the later "btc" comes first.
    EXPECT_EQ(desk->history(), (QStringList{"btc", "gold"}));

    // A chip: searched at once, moved to the front, one row with a new time.
    desk->chooseHistory(QStringLiteral("gold"));
    // The list changes within the call, before the answer arrives and before the row is written;
    // both of those are awaited below.
    EXPECT_EQ(desk->history(), (QStringList{"gold", "btc"}));
    // Choosing a chip searches without putting its text into the keyword.
    EXPECT_EQ(desk->keyword(), QString());
    ASSERT_TRUE(test::waitUntil([&] { return desk->hasResult(); }));
    EXPECT_EQ(keywordsSent(), QStringList{"gold"});
    ASSERT_TRUE(test::waitUntil([&] { return storedKeywords() == QStringList{"gold", "btc"}; }));

    // The same keyword twice: one chip, one row. (The table keeps whole
    // seconds: a later second on the sped-up clock.)
    test::spin(100);
    // The 100 ms wait is about 2 seconds on the clock running twenty times as fast, so "eth" gets
    // a later stored second than "gold" and their order is certain.
    desk->recordSearchKeyword(QStringLiteral("eth"));
    desk->recordSearchKeyword(QStringLiteral("eth"));
    EXPECT_EQ(desk->history(), (QStringList{"eth", "gold", "btc"}));
    // The outcome is left unchecked on purpose of the next line, which compares the lists and
    // prints both when they differ.
    test::waitUntil([&] { return storedKeywords() == QStringList{"eth", "gold", "btc"}; }, 2000);
    EXPECT_EQ(storedKeywords(), (QStringList{"eth", "gold", "btc"}));

    // Choosing a result row records the view's keyword even when nothing opens.
    test::runTask(desk->searchKeyword(QStringLiteral("tesla")));
    EXPECT_FALSE(desk->openTickerResult(0, QStringLiteral("tesla"))); // no instrument page is registered here
    EXPECT_FALSE(desk->openTickerResult(99, QStringLiteral("tesla "))); // past the rows: nothing is read
    // Both calls returned false and still recorded their keyword. The trailing blank is kept, so
    // "tesla " and "tesla" are two entries.
    EXPECT_EQ(desk->history().mid(0, 2), (QStringList{"tesla ", "tesla"}));

    desk->clearSearchHistory();
    EXPECT_TRUE(desk->history().isEmpty());
    // The list empties at once but the table only later; a desk opened before this wait could
    // still read the old rows.
    ASSERT_TRUE(test::waitUntil([&] { return storedKeywords().isEmpty(); }));
    // A new desk reads the empty table.
    EXPECT_TRUE(openDesk()->history().isEmpty());
}

TEST_F(SearchDeskTest, WithoutAReadableHistoryTheDeskStartsEmpty)
{
    // A fresh, valid cache is stored so that the missing hot tickers below can only come from the
    // start ending early.
    store().setValue(QString::fromLatin1(kHotTickerListKey), hotRowsText({hotRow("NVDA")}));
    store().setValue(QString::fromLatin1(kHotTickerTimeKey), timing::nowMs());
    test::runTask(db->closeChatDatabase()); // every statement now fails
    auto desk = openDesk();
    EXPECT_TRUE(desk->history().isEmpty());
    EXPECT_TRUE(desk->hotTickerRows().isEmpty()); // the start stopped at the history
}

TEST_F(SearchDeskTest, TheHotTickersComeFromAFreshCacheOnly)
{
    // The reader takes the current time as an argument, so the age limit can be tested to the
    // millisecond. An age of 3,599,999 ms is accepted and 3,600,000 ms is not.
    const qint64 now = 1'700'000'000'000;
    const QString rows = hotRowsText({hotRow("NVDA"), hotRow("TSLA")});
    struct Case {
        const char *what;
        std::optional<QString> text;
        qint64 storedAt;
        int rows;
    };
    // One bad element discards the whole list: the valid NVDA row next to the number 7 gives 0
    // rows, not 1.
    const Case cases[] = {
        {"no value", std::nullopt, now, 0},
        {"written 3,599,999 ms ago", rows, now - 3'599'999, 2},
        {"written 3,600,000 ms ago", rows, now - 3'600'000, 0},
        {"written in the future", rows, now + 60'000, 2},
        {"not JSON", QStringLiteral("[{"), now, 0},
        {"not a list", QStringLiteral("{}"), now, 0},
        {"an element not an object", hotRowsText({hotRow("NVDA"), 7}), now, 0},
        {"a member missing", hotRowsText({QJsonObject{{"ticker", "X"}, {"name", "X"}, {"tcp", "1"}, {"tc", "1"}, {"price", "1"}}}), now, 0},
        {"a figure not a text", hotRowsText({QJsonObject{{"logo", ""}, {"ticker", "X"}, {"name", "X"}, {"tcp", 1}, {"tc", "1"}, {"price", "1"}}}), now, 0},
        {"a figure not a decimal", hotRowsText({QJsonObject{{"logo", ""}, {"ticker", "X"}, {"name", "X"}, {"tcp", "up"}, {"tc", "1"}, {"price", "1"}}}), now, 0},
    };
    for (const Case &c : cases) {
        const std::optional<QList<HotTickerRow>> read = readHotTickerCache(c.text, c.storedAt, now);
        // A refused cache and an empty list both count as 0 here, so the table does not tell them
        // apart.
        EXPECT_EQ(read ? int(read->size()) : 0, c.rows) << c.what;
    }

    // The desk reads the stored cache once, when it starts.
    store().setValue(QString::fromLatin1(kHotTickerListKey), rows);
    // Stamped with the running clock, because the desk judges the age itself; the fixed time used
    // above would be far too old.
    store().setValue(QString::fromLatin1(kHotTickerTimeKey), timing::nowMs());
    auto desk = openDesk();
    ASSERT_EQ(desk->hotTickerRows().size(), 2);
    EXPECT_EQ(desk->hotTickerRows().at(1).price, Decimal::parse("12.5"));
    // A hot ticker records its name and opens as a stock without a logo.
    EXPECT_FALSE(desk->openHotTicker(1));
    // Recorded although the call returned false, and by the row's name, not its ticker.
    EXPECT_EQ(desk->history().first(), QStringLiteral("TSLA Corp"));
    // Index 2 lies just past the two rows.
    EXPECT_FALSE(desk->openHotTicker(2));
    const std::optional<InstrumentOpening> hot = openingForHotTicker(desk->hotTickerRows().at(1));
    EXPECT_EQ(hot->kind, MarketType::stock);
    EXPECT_EQ(hot->row.logo, QString());
    // No time stored reads as 0: stale.
    store().remove(QString::fromLatin1(kHotTickerTimeKey));
    // Measured from 0, the age is far beyond one hour, although the list itself is still stored.
    EXPECT_TRUE(openDesk()->hotTickerRows().isEmpty());
}

TEST(SearchModels, AResultOpensAsTheKindItNamesElseCryptoWithALogoStockWithoutAndNothingWithoutATicker)
{
    struct Case {
        QJsonObject item;
        // When this is false there is no opening to look at, and the kind beside it is only a
        // filler.
        bool opens;
        MarketType kind;
    };
    // The kind may come under "market" or "marketType". Zero is a real kind, forex, and must not
    // be taken for an absent value: the EURUSD row has no logo and would otherwise open as a
    // stock.
    const Case cases[] = {
        {{{"ticker", "BTCUSDT"}, {"name", "Bitcoin"}, {"logo", "https://x.test/btc.png"}}, true, MarketType::crypto},
        {{{"ticker", "BTCUSDT"}, {"name", "Bitcoin"}}, true, MarketType::stock},
        // The kind the result names wins over any guess.
        {{{"ticker", "EURUSD"}, {"name", "EUR / USD"}, {"market", 0}}, true, MarketType::forex},
        {{{"ticker", "BTCUSDT"}, {"logo", "https://x.test/btc.png"}, {"market", 2}}, true, MarketType::crypto},
        {{{"ticker", "SPY"}, {"marketType", 4}}, true, MarketType::etf},
        {{{"ticker", "VFIAX"}, {"market", 5.0}}, true, MarketType::fund},
        // A kind no list has, or one that is no number, leaves the guess.
        {{{"ticker", "XAUUSD"}, {"market", 42}}, true, MarketType::stock},
        {{{"ticker", "XAUUSD"}, {"market", "spot"}}, true, MarketType::stock},
        {{{"ticker", 7}}, true, MarketType::stock}, // a number reads as its text
        {{{"ticker", ""}, {"logo", "https://x.test/a.png"}}, false, MarketType::stock},
        {{{"name", "No ticker"}}, false, MarketType::stock},
    };
    for (const Case &c : cases) {
        const std::optional<InstrumentOpening> o = openingForSearchTicker(SearchTickerItem::fromJson(c.item));
        ASSERT_EQ(bool(o), c.opens) << QJsonDocument(c.item).toJson().toStdString();
        if (!o)
            continue;
        EXPECT_EQ(o->kind, c.kind);
        // These items carry no quote, so the row starts with zero figures instead of unset ones.
        EXPECT_TRUE(o->row.percent.isZero() && o->row.ask.isZero() && o->row.bid.isZero());
    }
    const QVariantMap args = instrumentRouteArguments(MarketType::crypto, openingForSearchTicker(SearchTickerItem::fromJson(cases[0].item))->row);
    EXPECT_EQ(args.value("kindKey").toString(), QStringLiteral("crypto"));
    EXPECT_EQ(args.value("ticker").toString(), QStringLiteral("BTCUSDT"));
    // The figures travel to the page as decimal text.
    EXPECT_EQ(args.value("ask").toString(), QStringLiteral("0"));

    struct Mono {
        const char *ticker, *monogram;
    };
    // Blanks around the ticker are dropped, then at most two characters are taken in capitals:
    // "aapl" gives "AA" and " a " gives "A". With nothing left, "MK" stands in.
    for (const Mono &m : {Mono{"", "MK"}, Mono{"   ", "MK"}, Mono{" a ", "A"}, Mono{"aapl", "AA"}})
        EXPECT_EQ(instrumentMonogram(QString::fromLatin1(m.ticker)), QString::fromLatin1(m.monogram)) << m.ticker;

    // A story's time follows the server time rule; its likes drop the fraction.
    const SearchNewsItem seconds = SearchNewsItem::fromJson({{"id", 9}, {"time", "1700000000"}, {"likeCount", 4.8}});
    EXPECT_EQ(seconds.id.value_or(QString()), QStringLiteral("9"));
    EXPECT_EQ(seconds.time->toMSecsSinceEpoch(), 1'700'000'000'000);
    EXPECT_EQ(seconds.likeCount.value_or(-1), 4);
    // Thirteen digits are read as milliseconds, while the ten digits above were seconds and were
    // multiplied by 1000.
    EXPECT_EQ(SearchNewsItem::fromJson({{"time", "1700000000123"}}).time->toMSecsSinceEpoch(), 1'700'000'000'123);
    // Written back as a number of milliseconds, even though it was read from a text of seconds.
    EXPECT_EQ(seconds.toJson().value("time").toDouble(), 1'700'000'000'000.0);
}

TEST_F(SearchDeskTest, AResultOpensTheInstrumentPageOfTheKindTheServerNamed)
{
    // A currency pair has no logo: guessing would open it as a stock (no
    // order book, the stock market's hours).
    AppNavigator *nav = AppNavigator::instance();
    // The navigator is shared by the whole process, so pages left from elsewhere are dropped
    // before its current arguments are read.
    nav->clear();
    // With this route registered, opening a row can succeed; the other tests rely on its absence
    // and expect false.
    RouteTable::instance().add({QString::fromLatin1(kInstrumentPageRoute), QUrl(QStringLiteral("qrc:/none.qml")), RouteBinding{}});
    auto desk = openDesk();
    struct Case {
        const char *keyword, *ticker, *kind;
    };
    for (const Case &c : {Case{"EURUSD", "EURUSD", "forex"}, Case{"BTCUSDT", "BTCUSDT", "crypto"}, Case{"XAUUSD", "XAUUSD", "spot"},
                          Case{"VFIAX", "VFIAX", "fund"}, Case{"US500", "US500", "indices"}}) {
        SCOPED_TRACE(c.keyword);
        test::runTask(desk->searchKeyword(QString::fromLatin1(c.keyword)));
        ASSERT_TRUE(desk->hasResult());
        ASSERT_TRUE(desk->openTickerResult(0, QString::fromLatin1(c.keyword)));
        EXPECT_EQ(nav->currentArguments().value("ticker").toString(), QString::fromLatin1(c.ticker));
        // The kind key is what the page receives, so this shows the server's kind got through
        // parsing, the opening and the route arguments.
        EXPECT_EQ(nav->currentArguments().value("kindKey").toString(), QString::fromLatin1(c.kind));
    }
    nav->clear();
    // The route table is shared too; a route left behind would make the other tests' calls open a
    // page and return true.
    RouteTable::instance().removeRoute(QString::fromLatin1(kInstrumentPageRoute));
}
