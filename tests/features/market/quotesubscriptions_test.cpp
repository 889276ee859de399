// The quote subscriptions against the in-process sandbox, every frame
// recorded: one kind's union per message, the resend after a connect, the
// clean-up at sign-out, and the pause and visibility rules.
#include "applifecycle.h"
#include "eventbus.h"
#include "networkmonitor.h"
#include "quotesubscriptions.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "testutil.h"
#include "websocketservice.h"

#include <QJsonArray>
#include <QWindow>
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <map>
#include <memory>

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

// A holder that shows a fixed set of tickers of one kind; `always` sends
// even an unchanged union (as a page that must see its prices does).
class TestHolder : public QObject, public QuoteSubscriptionHolder {
public:
    TestHolder(MarketType kind, QStringList tickers, bool always = false)
        : QuoteSubscriptionHolder("TestHolder"), kind(kind), tickers(std::move(tickers)), always(always)
    {
        observeAppLifecycleOnInit(this);
    }
    ~TestHolder() override { closeQuoteHolder(); }

    void resumeQuotes() override
    {
        if (tickers.isEmpty())
            return;
        addHolderTopicTickers(kind, tickers);
        QuoteSubscriptionManager::instance().publishKind(kind, always);
    }

    MarketType kind;
    QStringList tickers;
    bool always;
};

struct Sent {
    int msgType;
    QStringList tickers;
    bool operator==(const Sent &) const = default;
};

void PrintTo(const Sent &s, std::ostream *os)
{
    *os << s.msgType << ":[" << s.tickers.join(QLatin1Char(',')).toStdString() << "]";
}

class QuoteSubscriptionTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        QuoteSubscriptionManager::instance().clear();
        appLifecycle().setPaused(false);
    }
    void TearDown() override
    {
        QuoteSubscriptionManager::instance().clear();
        appLifecycle().setPaused(false);
        test::SandboxTest::TearDown();
    }

    WebSocketService *startSocket()
    {
        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        auto *service = locator().put(new WebSocketService(env), sessionPermanent());
        EXPECT_TRUE(test::waitUntil([&] { return service->connected() && sb.sockets().clientCount() == 1; }));
        return service;
    }

    // The subscriptions the sandbox received, from the `from`-th frame on.
    QList<Sent> sent(int from = 0) const
    {
        QList<Sent> out;
        const auto frames = sb.sockets().received();
        for (int i = from; i < frames.size(); ++i) {
            const auto &f = frames[i];
            if (f.action() != 3)
                continue;
            QStringList t;
            for (const QJsonValue &v : f.json.value(QStringLiteral("content")).toObject().value(QStringLiteral("tickerList")).toArray())
                t << v.toString();
            out << Sent{f.msgType(), t};
        }
        return out;
    }
    int frameCount() const { return int(sb.sockets().received().size()); }
    bool waitForSent(int count, int from = 0) const
    {
        return test::waitUntil([&] { return sent(from).size() >= count; });
    }

    sandbox::Sandbox &sb = sandbox();
    QString userId;
};

TEST_F(QuoteSubscriptionTest, TwoHoldersOfOneKindBothKeepTheirPushes)
{
    startSocket();
    std::map<QString, int> pushes;
    QObject context;
    appEventBus().subscribe<TickerEvent>(&context, [&](const TickerEvent &e) { ++pushes[e.push.ticker]; });
    sb.sockets().setLiveQuotes(true, 50);

    // A market list and, beside it, an instrument page of the same kind;
    // made back to back, they still have keys of their own.
    auto list = std::make_unique<TestHolder>(MarketType::forex, QStringList{"EURUSD", "GBPUSD"});
    auto page = std::make_unique<TestHolder>(MarketType::forex, QStringList{"USDJPY", "EURUSD"}, true);
    EXPECT_NE(list->holderKey(), page->holderKey());
    list->setQuoteHolderVisible(true);
    page->setQuoteHolderVisible(true);
    ASSERT_TRUE(waitForSent(2));
    EXPECT_EQ(sent(), (QList<Sent>{{1, {"EURUSD", "GBPUSD"}}, {1, {"EURUSD", "GBPUSD", "USDJPY"}}}));
    EXPECT_EQ(sb.sockets().activeTickers(1), (QStringList{"EURUSD", "GBPUSD", "USDJPY"}));

    // Both holders' quotes keep flowing while both are on show.
    pushes.clear();
    ASSERT_TRUE(test::waitUntil([&] { return pushes["EURUSD"] >= 3 && pushes["GBPUSD"] >= 3 && pushes["USDJPY"] >= 3; }));

    // The page leaves: the list's tickers go out, each once; then the list
    // leaves and the kind is unsubscribed.
    const int mark = frameCount();
    page.reset();
    list->setQuoteHolderVisible(false);
    ASSERT_TRUE(waitForSent(2, mark));
    EXPECT_EQ(sent(mark), (QList<Sent>{{1, {"EURUSD", "GBPUSD"}}, {1, {}}}));
    EXPECT_TRUE(sb.sockets().activeTickers(1).isEmpty());
    EXPECT_FALSE(QuoteTopicRegistry::instance().hasKind(MarketType::forex));
    sb.sockets().setLiveQuotes(false);
}

TEST_F(QuoteSubscriptionTest, AKindWhoseLastHolderLeavesEndsOnlyItsOwnPushes)
{
    // The empty list a kind's last holder sends names no kind; the sandbox,
    // like a platform that reads it so, ends every subscription of its
    // message type with it. The kinds still on show must keep their pushes.
    startSocket();
    std::map<QString, int> quotes, depth;
    QObject context;
    appEventBus().subscribe<TickerEvent>(&context, [&](const TickerEvent &e) { ++quotes[e.push.ticker]; });
    appEventBus().subscribe<DepthEvent>(&context, [&](const DepthEvent &e) { ++depth[e.push.ticker]; });
    sb.sockets().setLiveQuotes(true, 50);

    auto forex = std::make_unique<TestHolder>(MarketType::forex, QStringList{"EURUSD"});
    auto forexBook = std::make_unique<TestHolder>(MarketType::forexDepth, QStringList{"EURUSD"}, true);
    auto crypto = std::make_unique<TestHolder>(MarketType::crypto, QStringList{"BTCUSDT"});
    auto cryptoBook = std::make_unique<TestHolder>(MarketType::cryptoDepth, QStringList{"BTCUSDT"}, true);
    for (TestHolder *h : {forex.get(), forexBook.get(), crypto.get(), cryptoBook.get()})
        h->setQuoteHolderVisible(true);
    ASSERT_TRUE(waitForSent(4));

    // Crypto's views go, its list and its book one after the other.
    const int mark = frameCount();
    crypto->setQuoteHolderVisible(false);
    cryptoBook.reset();
    ASSERT_TRUE(waitForSent(4, mark));
    EXPECT_EQ(sent(mark), (QList<Sent>{{1, {}}, {1, {"EURUSD"}}, {3, {}}, {3, {"EURUSD"}}}));
    EXPECT_EQ(sb.sockets().activeTickers(1), QStringList{"EURUSD"});
    EXPECT_EQ(sb.sockets().activeTickers(3), QStringList{"EURUSD"});

    // Forex's quotes and book go on; crypto's stop.
    test::spin(150); // pushes already on their way
    quotes.clear();
    depth.clear();
    ASSERT_TRUE(test::waitUntil([&] { return quotes["EURUSD"] >= 3 && depth["EURUSD"] >= 3; }));
    EXPECT_EQ(quotes["BTCUSDT"], 0);
    EXPECT_EQ(depth["BTCUSDT"], 0);

    // The last kind leaving sends its empty lists and nothing after them.
    const int end = frameCount();
    forex->setQuoteHolderVisible(false);
    forexBook.reset();
    ASSERT_TRUE(waitForSent(2, end));
    test::spin(100);
    EXPECT_EQ(sent(end), (QList<Sent>{{1, {}}, {3, {}}}));
    sb.sockets().setLiveQuotes(false);
}

TEST_F(QuoteSubscriptionTest, EveryKindIsSentAgainOnEachConnect)
{
    // Recorded before there is a socket; the first connect sends them.
    TestHolder quotes(MarketType::forex, {"EURUSD"});
    TestHolder depth(MarketType::forexDepth, {"EURUSD"}, true);
    TestHolder crypto(MarketType::crypto, {"BTCUSDT"});
    quotes.setQuoteHolderVisible(true);
    depth.setQuoteHolderVisible(true);
    crypto.setQuoteHolderVisible(true);
    crypto.setQuoteHolderVisible(false); // crypto's entry is the empty list now
    EXPECT_EQ(QuoteSubscriptionManager::instance().entryKeys(), (QStringList{"forex", "forex_depth", "crypto"}));

    startSocket();
    ASSERT_TRUE(waitForSent(2));
    const QList<Sent> expected{{1, {"EURUSD"}}, {3, {"EURUSD"}}};
    EXPECT_EQ(sent(), expected);

    // A dropped link: the same lists again, and nothing for the empty kind.
    const int mark = frameCount();
    sb.sockets().dropConnections();
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().upgradesAccepted() == 2; }));
    ASSERT_TRUE(waitForSent(2, mark));
    test::spin(100);
    EXPECT_EQ(sent(mark), expected);
    EXPECT_EQ(sb.sockets().activeTickers(1), QStringList{"EURUSD"});
    EXPECT_EQ(sb.sockets().activeTickers(3), QStringList{"EURUSD"});
}

TEST_F(QuoteSubscriptionTest, SignOutForgetsTheListsSoTheNextUserStartsClean)
{
    // Only the subscriptions' own per-user entry; the socket is started by hand.
    clearSessionDefinitions();
    addQuoteSubscriptionSessionService();
    registerSessionServices(userId);
    startSocket();
    auto first = std::make_unique<TestHolder>(MarketType::stock, QStringList{"AAPL", "TSLA"});
    first->setQuoteHolderVisible(true);
    ASSERT_TRUE(waitForSent(1));

    removeSessionServices(); // the socket goes with the session scope
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    first.reset(); // a holder closing late sends nothing and records nothing
    EXPECT_TRUE(QuoteSubscriptionManager::instance().entryKeys().isEmpty());

    registerSessionServices(QStringLiteral("100002"));
    const int mark = frameCount();
    startSocket();
    test::spin(200);
    EXPECT_TRUE(sent(mark).isEmpty());
    EXPECT_TRUE(sb.sockets().activeTickers(1).isEmpty());
}

TEST_F(QuoteSubscriptionTest, PauseWithdrawsAndResumeRestoresOnlyWhatWasShown)
{
    startSocket();
    TestHolder shown(MarketType::forex, {"EURUSD"});
    TestHolder hidden(MarketType::crypto, {"BTCUSDT"});
    TestHolder page(MarketType::stock, {"AAPL"}, true);
    shown.setQuoteHolderVisible(true);
    hidden.setQuoteHolderVisible(true);
    hidden.setQuoteHolderVisible(false);
    page.setQuoteHolderVisible(true);
    ASSERT_TRUE(waitForSent(5));
    EXPECT_EQ(sent(), (QList<Sent>{{1, {"EURUSD"}}, {1, {"BTCUSDT"}}, {1, {}}, {1, {"EURUSD"}}, {1, {"AAPL"}}}));

    // A second report of the same visibility changes nothing.
    int mark = frameCount();
    shown.setQuoteHolderVisible(true);
    hidden.setQuoteHolderVisible(false);
    test::spin(100);
    EXPECT_TRUE(sent(mark).isEmpty());

    // Under its order sheet the page keeps its quotes; shown again it sends anyway.
    page.setKeepWhenHidden(true);
    page.setQuoteHolderVisible(false);
    EXPECT_FALSE(page.suspended());
    page.setQuoteHolderVisible(true);
    ASSERT_TRUE(waitForSent(1, mark));
    EXPECT_EQ(sent(mark), (QList<Sent>{{1, {"AAPL"}}}));
    page.setKeepWhenHidden(false);

    // Paused: every shown holder withdraws its kind; after the first empty
    // list the kind still subscribed goes out again until it withdraws too.
    mark = frameCount();
    appLifecycle().setPaused(true);
    ASSERT_TRUE(waitForSent(3, mark));
    EXPECT_EQ(sent(mark), (QList<Sent>{{1, {}}, {1, {"AAPL"}}, {1, {}}}));
    EXPECT_TRUE(sb.sockets().activeTickers(1).isEmpty());

    // Resumed: the two that were shown come back, the hidden one stays out.
    mark = frameCount();
    appLifecycle().setPaused(false);
    ASSERT_TRUE(waitForSent(2, mark));
    test::spin(100);
    EXPECT_EQ(sent(mark), (QList<Sent>{{1, {"EURUSD"}}, {1, {"AAPL"}}}));
    EXPECT_TRUE(hidden.suspended());
    EXPECT_EQ(sb.sockets().activeTickers(1), (QStringList{"AAPL", "EURUSD"}));
}

TEST_F(QuoteSubscriptionTest, HidingTheWindowPausesButLosingFocusDoesNot)
{
    QWindow window;
    window.resize(200, 200);
    window.show();
    QWindow other;
    other.resize(200, 200);
    appLifecycle().update();
    ASSERT_FALSE(appLifecycle().isPaused());

    TestHolder holder(MarketType::forex, {"EURUSD"});
    holder.setQuoteHolderVisible(true);

    // Another window takes the focus: no pause.
    other.show();
    other.requestActivate();
    other.hide();
    test::spin(50);
    EXPECT_FALSE(holder.appPaused());
    EXPECT_FALSE(holder.suspended());

    window.hide();
    ASSERT_TRUE(test::waitUntil([&] { return holder.appPaused(); }));
    EXPECT_TRUE(holder.suspended());
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return !holder.appPaused(); }));
    EXPECT_FALSE(holder.suspended());
    EXPECT_EQ(QuoteSubscriptionManager::instance().entry(MarketType::forex)->tickerList, QStringList{"EURUSD"});
}

} // namespace
