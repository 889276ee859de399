// The sandbox's socket side: tickets, the checked upgrade, heartbeat replies,
// scripted pushes, faults, the frame log, the demo feed, prices that move
// with the time and the k-line history that leads to them.
#include "accountdata.h"
#include "klinedata.h"
#include "marketdata.h"
#include "sandbox.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QWebSocket>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

class SocketServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sb.start()); }

    QJsonObject postTicket(const QString &token)
    {
        QNetworkRequest req(sb.url(SocketServer::ticketPath()));
        req.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        QNetworkReply *reply = nam.post(req, QByteArray());
        EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    QString demoTicket()
    {
        AccountState &accounts = sb.state<AccountState>();
        return postTicket(accounts.issueToken(accounts.userByEmail(QStringLiteral("demo@quorvi.test"))->id))
            .value(QStringLiteral("data"))
            .toString();
    }

    QUrl wsUrl(const QString &ticket)
    {
        QUrl u = sb.url(SocketServer::path());
        u.setScheme(QStringLiteral("ws"));
        u.setQuery(QStringLiteral("ticket=") + QString::fromLatin1(QUrl::toPercentEncoding(ticket)));
        return u;
    }

    // Opens ws; answers whether it connected (false on an error or close first).
    bool open(QWebSocket &ws, const QString &ticket)
    {
        bool failed = false;
        // The socket outlives this call: the connections go with `scope`, so
        // a later error or close writes to no dead stack frame.
        QObject scope;
        QObject::connect(&ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), &scope, [&] { failed = true; });
        QObject::connect(&ws, &QWebSocket::disconnected, &scope, [&] { failed = true; });
        ws.open(wsUrl(ticket));
        test::waitUntil([&] { return failed || ws.state() == QAbstractSocket::ConnectedState; });
        return !failed && ws.state() == QAbstractSocket::ConnectedState;
    }

    static QByteArray frameBytes(int action, int msgType, const QJsonValue &content)
    {
        return QJsonDocument(SocketServer::frame(action, msgType, content)).toJson(QJsonDocument::Compact);
    }

    Sandbox sb;
    QNetworkAccessManager nam;
};

TEST_F(SocketServerTest, TicketsNeedASessionAndOpenTheSocketOnce)
{
    EXPECT_EQ(postTicket(QStringLiteral("unknown")).value(QStringLiteral("code")).toInt(), 10010);

    const QString ticket = demoTicket();
    ASSERT_FALSE(ticket.isEmpty());
    EXPECT_TRUE(ticket.contains(QLatin1Char('+')) && ticket.contains(QLatin1Char('/')));

    QWebSocket first;
    ASSERT_TRUE(open(first, ticket));
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().clientCount() == 1; }));
    EXPECT_EQ(sb.sockets().clientUsers(), QStringList{QStringLiteral("100001")});
    EXPECT_EQ(sb.lastRequestTo(SocketServer::path())->query.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded),
              ticket);

    QWebSocket again; // a used ticket
    EXPECT_FALSE(open(again, ticket));
    QWebSocket none;
    EXPECT_FALSE(open(none, QString()));
    EXPECT_EQ(sb.sockets().upgradesRefused(), 2);
    EXPECT_EQ(sb.sockets().clientCount(), 1);
}

TEST_F(SocketServerTest, RefusedUpgradesUntilSwitchedBack)
{
    sb.sockets().setTicketRequired(false);
    sb.sockets().refuseUpgrades(403);
    QWebSocket refused;
    EXPECT_FALSE(open(refused, QStringLiteral("x")));
    sb.sockets().refuseUpgrades(0);
    QWebSocket accepted;
    EXPECT_TRUE(open(accepted, QStringLiteral("x")));
}

TEST_F(SocketServerTest, AnswersKeepFramesLogsEveryFrameAndKeepsSubscriptions)
{
    sb.sockets().setTicketRequired(false);
    QWebSocket ws;
    QList<QJsonObject> got;
    QObject::connect(&ws, &QWebSocket::binaryMessageReceived,
                     [&](const QByteArray &b) { got << QJsonDocument::fromJson(b).object(); });
    ASSERT_TRUE(open(ws, QStringLiteral("x")));

    ws.sendBinaryMessage(frameBytes(1, 0, QString()));
    ASSERT_TRUE(test::waitUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0].value(QStringLiteral("action")).toInt(), 1);

    sb.sockets().setHeartbeatReplies(false);
    ws.sendBinaryMessage(frameBytes(1, 0, QString()));
    ws.sendBinaryMessage(frameBytes(3, 1, QJsonObject{{QStringLiteral("tickerList"), QJsonArray{"AAPL", "TSLA"}}}));
    ws.sendBinaryMessage(frameBytes(3, 3, QJsonObject{{QStringLiteral("tickerList"), QJsonArray{"BTCUSDT"}}}));
    ws.sendTextMessage(QStringLiteral("not binary"));
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().received().size() == 5; }));
    test::spin(50);
    EXPECT_EQ(got.size(), 1); // no reply while switched off
    EXPECT_EQ(sb.sockets().keepCount(), 2);
    EXPECT_EQ(sb.sockets().subscribedTickers(1), (QStringList{"AAPL", "TSLA"}));
    EXPECT_EQ(sb.sockets().subscribedTickers(3), QStringList{"BTCUSDT"});
    EXPECT_FALSE(sb.sockets().received().last().binary);

    // The demo feed: tickers with their decimals as texts, depth with both sides.
    sb.sockets().setLiveQuotes(true, 50);
    ASSERT_TRUE(test::waitUntil([&] { return got.size() >= 4; }));
    sb.sockets().setLiveQuotes(false);
    int tickers = 0;
    int depths = 0;
    for (const QJsonObject &f : got) {
        const QJsonObject c = f.value(QStringLiteral("content")).toObject();
        if (f.value(QStringLiteral("action")).toInt() != 3)
            continue;
        if (f.value(QStringLiteral("msgType")).toInt() == 0) {
            ++tickers;
            EXPECT_EQ(c.value(QStringLiteral("marketType")).toInt(), 3);
            EXPECT_TRUE(c.value(QStringLiteral("ask")).isString());
        } else if (f.value(QStringLiteral("msgType")).toInt() == 2) {
            ++depths;
            EXPECT_EQ(c.value(QStringLiteral("ticker")).toString(), QStringLiteral("BTCUSDT"));
            EXPECT_EQ(c.value(QStringLiteral("bid")).toArray().size(), 10);
            // Its best levels are the ticker's own ask and bid (the walk of a
            // ticker without quote subscribers stands still).
            const QJsonObject quote = sb.sockets().currentQuote(QStringLiteral("BTCUSDT"));
            for (const char *side : {"ask", "bid"})
                EXPECT_EQ(c.value(QLatin1String(side)).toArray().first().toObject().value(QStringLiteral("price")).toString(),
                          quote.value(QLatin1String(side)).toString())
                    << side;
        }
    }
    EXPECT_GE(tickers, 2);
    EXPECT_GE(depths, 1);
}

TEST_F(SocketServerTest, ASubscriptionReplacesTheSetsOfItsTickersKindsOnly)
{
    sb.sockets().setTicketRequired(false);
    QWebSocket ws;
    ASSERT_TRUE(open(ws, QStringLiteral("x")));
    const auto subscribe = [&](int msgType, const QJsonArray &list) {
        const int before = int(sb.sockets().received().size());
        ws.sendBinaryMessage(frameBytes(3, msgType, QJsonObject{{QStringLiteral("tickerList"), list}}));
        ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().received().size() == before + 1; }));
    };
    subscribe(1, QJsonArray{"EURUSD", "GBPUSD"});
    subscribe(1, QJsonArray{"AAPL"});
    subscribe(3, QJsonArray{"BTCUSDT"});
    EXPECT_EQ(sb.sockets().activeTickers(1), (QStringList{"AAPL", "EURUSD", "GBPUSD"}));
    subscribe(1, QJsonArray{"USDJPY"}); // forex again: replaces the forex set only
    EXPECT_EQ(sb.sockets().activeTickers(1), (QStringList{"AAPL", "USDJPY"}));
    EXPECT_EQ(sb.sockets().activeTickers(3), QStringList{"BTCUSDT"});
    subscribe(1, QJsonArray{});
    EXPECT_TRUE(sb.sockets().activeTickers(1).isEmpty());
    EXPECT_EQ(sb.sockets().activeTickers(3), QStringList{"BTCUSDT"});
}

TEST_F(SocketServerTest, PushesRawFramesAndDropsConnections)
{
    sb.sockets().setTicketRequired(false);
    QWebSocket ws;
    QList<QByteArray> binary;
    QStringList text;
    QObject::connect(&ws, &QWebSocket::binaryMessageReceived, [&](const QByteArray &b) { binary << b; });
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString &t) { text << t; });
    ASSERT_TRUE(open(ws, QStringLiteral("x")));
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().clientCount() == 1; }));

    sb.sockets().push(4, 0, QJsonObject{});
    sb.sockets().pushRaw("{broken", true);
    sb.sockets().pushRaw("{}", false);
    ASSERT_TRUE(test::waitUntil([&] { return binary.size() == 2 && text.size() == 1; }));
    EXPECT_EQ(binary[1], QByteArray("{broken"));

    bool closed = false;
    QObject::connect(&ws, &QWebSocket::disconnected, [&] { closed = true; });
    sb.sockets().dropConnections();
    EXPECT_TRUE(test::waitUntil([&] { return closed; }));
    EXPECT_EQ(sb.sockets().clientCount(), 0);
}

} // namespace

TEST_F(SocketServerTest, PricesMoveWithTheTimeAndTheDetailShowsTheDayThePushesCarry)
{
    qint64 now = 1'700'000'000'000;
    const QString ticker = QStringLiteral("AAPL");
    // Off (the tests' sandbox): a price moves only with its own pushes.
    const QJsonObject start = sb.sockets().currentQuote(ticker);
    EXPECT_EQ(sb.sockets().currentQuote(ticker), start);

    // On (the demo): a price nobody follows moves with the time, and the
    // day's volume grows by the seconds' share of a day, not by leaps.
    sb.sockets().setDriftWithTime(true, [&] { return now; });
    EXPECT_EQ(sb.sockets().currentQuote(ticker), start);
    const double volume = sb.sockets().currentDay(ticker).value(QStringLiteral("volume")).toString().toDouble();
    ASSERT_GT(volume, 10'000);
    // The price itself, not its text to the cent: a random walk of 180 steps
    // ends on the cent it started from now and then.
    const double startPrice = sb.sockets().currentDay(ticker).value(QStringLiteral("close")).toDouble();
    now += 180'000;
    EXPECT_NE(sb.sockets().currentDay(ticker).value(QStringLiteral("close")).toDouble(), startPrice);
    const double later = sb.sockets().currentDay(ticker).value(QStringLiteral("volume")).toString().toDouble();
    EXPECT_GT(later, volume);
    EXPECT_LT(later, volume * 1.02) << "three minutes of a day's trading";

    // A currency pair steps a fifth as far as a stock: at most 0.01 % a second.
    const auto eurusd = [&] { return sb.sockets().currentQuote(QStringLiteral("EURUSD")).value(QStringLiteral("ask")).toString().toDouble(); };
    double last = eurusd();
    for (int second = 0; second < 60; ++second) {
        now += 1000;
        const double ask = eurusd();
        EXPECT_LE(std::abs(ask - last) / last, 0.00011) << second;
        last = ask;
    }

    // The ticker's detail shows the same day.
    QNetworkRequest req(sb.url(appPath(QStringLiteral("/app-api/v1/market/ticker-detail"))));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = nam.post(req, QJsonDocument(QJsonObject{{QStringLiteral("ticker"), ticker}, {QStringLiteral("market"), 3}}).toJson());
    ASSERT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
    reply->deleteLater();
    const QJsonObject detail = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
    const QJsonObject day = sb.sockets().currentDay(ticker);
    EXPECT_EQ(detail.value(QStringLiteral("volume")).toDouble(), day.value(QStringLiteral("volume")).toString().toDouble());
    EXPECT_EQ(detail.value(QStringLiteral("number")), day.value(QStringLiteral("number")));
    for (const char *price : {"open", "high", "low", "close"}) {
        const double value = day.value(QLatin1String(price)).toDouble();
        EXPECT_NEAR(detail.value(QLatin1String(price)).toString().toDouble(), value, value * 0.0001) << price;
    }
}

// A day's figures agree with the price: the turnover ("number", shown as the
// crypto page's USDT turnover) is the volume at the price, a bitcoin's day is
// thousands of coins and a currency pair's millions of units, and the hourly
// bars of the chart add up to about a day's volume.
TEST_F(SocketServerTest, ADaysVolumeTurnoverAndBarsAgreeWithThePrice)
{
    KlineSandbox kline;
    kline.nowMs = 1'700'000'123'456;
    struct Case {
        const char *ticker;
        double minVolume, maxVolume;
    };
    for (const Case &c : {Case{"BTCUSDT", 150, 6'000}, Case{"EURUSD", 10'000'000, 370'000'000}, Case{"AAPL", 50'000, 1'600'000}}) {
        SCOPED_TRACE(c.ticker);
        const QString ticker = QString::fromLatin1(c.ticker);
        const QJsonObject day = sb.sockets().currentDay(ticker);
        const double price = sb.sockets().currentQuote(ticker).value(QStringLiteral("ask")).toString().toDouble();
        const double volume = day.value(QStringLiteral("volume")).toString().toDouble();
        EXPECT_GT(volume, c.minVolume);
        EXPECT_LT(volume, c.maxVolume);
        const double turnover = day.value(QStringLiteral("number")).toDouble();
        EXPECT_NEAR(turnover, volume * price, volume * price * 0.001);
        EXPECT_NEAR(day.value(QStringLiteral("quoteVolume")).toString().toDouble(), turnover, turnover * 0.001);

        const QJsonArray bars = *kline.bars(ticker, QStringLiteral("1h"), *kline.nowMs, 24);
        double barsVolume = 0;
        for (const QJsonValue &b : bars)
            barsVolume += b.toObject().value(QStringLiteral("volume")).toString().toDouble();
        const double dayVolume = demoDayTurnover(ticker) / findDemoTicker(ticker)->price;
        EXPECT_GT(barsVolume, dayVolume * 0.7);
        EXPECT_LT(barsVolume, dayVolume * 1.3);
    }

    // The chart's last day swings as far as the kind's days move: a currency
    // pair's hours stay within about a percent, a stock's may go further.
    struct Swing {
        const char *ticker;
        double maxShare;
    };
    for (const Swing &c : {Swing{"EURUSD", 0.012}, Swing{"EURGBP", 0.012}, Swing{"US500", 0.03}, Swing{"AAPL", 0.06}}) {
        SCOPED_TRACE(c.ticker);
        double high = 0, low = 1e18;
        const QJsonArray bars = *kline.bars(QString::fromLatin1(c.ticker), QStringLiteral("1h"), *kline.nowMs, 24);
        for (const QJsonValue &b : bars) {
            high = std::max(high, b.toObject().value(QStringLiteral("high")).toString().toDouble());
            low = std::min(low, b.toObject().value(QStringLiteral("low")).toString().toDouble());
        }
        EXPECT_LT((high - low) / low, c.maxShare);
    }
}

TEST(KlineSandboxBars, TheNewestBarsLeadToWhereTheQuotesAreAndOlderPagesStayAsTheyWere)
{
    KlineSandbox kline;
    kline.nowMs = 1'700'000'123'456;
    for (const DemoTicker &t : {demoTickers(2).first(), demoTickers(0).first(), demoTickers(3).first()}) {
        for (const char *interval : {"1m", "1h", "1d"}) {
            SCOPED_TRACE(t.ticker.toStdString() + " " + interval);
            const qint64 period = *KlineSandbox::periodMs(QString::fromLatin1(interval));
            const QJsonArray bars = *kline.bars(t.ticker, QString::fromLatin1(interval), *kline.nowMs, 200);
            ASSERT_EQ(bars.size(), 200);
            // The newest candle ends where the ticker's live walk starts.
            const double close = bars.last().toObject().value(QStringLiteral("close")).toString().toDouble();
            EXPECT_NEAR(close, t.price, t.price * 0.0002);
            // An older page reads the same once the grid has moved on a bar.
            const qint64 before = *kline.nowMs - 100 * period;
            const QJsonArray older = *kline.bars(t.ticker, QString::fromLatin1(interval), before, 20);
            KlineSandbox later = kline;
            later.nowMs = *kline.nowMs + period;
            EXPECT_EQ(*later.bars(t.ticker, QString::fromLatin1(interval), before, 20), older);
        }
    }
}
