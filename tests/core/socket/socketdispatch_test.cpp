// Incoming frames: each push reaching its typed events, bad input dropped
// without harm, the 1 s follow-ups and the signed-in-elsewhere push.
#include "appstatecontroller.h"
#include "endpoints.h"
#include "eventbus.h"
#include "servicelocator.h"
#include "socketdispatcher.h"
#include "socketeventlog.h"
#include "testutil.h"
#include "toastsink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

using namespace quorvi;

namespace {

// Builds a complete frame with a fixed timestamp. A default QJsonValue as content is sent as null
// rather than left out, and entries of extra replace header fields of the same name.
QByteArray frame(int action, int msgType, const QJsonValue &content, const QJsonObject &extra = {})
{
    QJsonObject f{{"action", action}, {"msgType", msgType}, {"timestamp", "1700000000123"}, {"content", content}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        f.insert(it.key(), it.value());
    return QJsonDocument(f).toJson(QJsonDocument::Compact);
}

QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// The prices are quoted because a ticker whose ask is a bare number is refused, as one of the bad
// frames below shows.
const char *kTicker = R"({"marketType":3,"ticker":"AAPL","ask":"189.85","bid":"189.83"})";
const char *kDepth = R"({"marketType":2,"ticker":"BTCUSDT","ask":[{"price":"1","volume":"2"}],"bid":[]})";

// Feeds bytes straight to a dispatcher, with no socket, and records the events it puts on the
// app-wide bus. The log subscribes when the fixture is built, so it is listening before the first
// frame.
class DispatchTest : public ::testing::Test {
protected:
    // The callback reads sessionActive each time it is asked, so a test can end the session
    // between a push and its follow-up.
    void SetUp() override { dispatcher.setSessionCheck([this] { return sessionActive; }); }
    void deliver(const QByteArray &bytes)
    {
        dispatcher.onSocketData(bytes);
        // Delivers what is queued on the bus, so that the log is complete when deliver returns.
        appEventBus().flush();
    }

    test::SocketEventLog log;
    SocketDispatcher dispatcher;
    bool sessionActive = true;
};

TEST_F(DispatchTest, EveryPushReachesItsEvents)
{
    struct Case {
        const char *what;
        int action;
        int msgType;
        QJsonValue content;
        QStringList events;
        std::function<void(const test::SocketEventLog &)> check;
    };
    // An executed order publishes two events even when its content is null, and a symbol in the
    // content fills the event's ticker. The funding push publishes AccountRefreshEvent at once,
    // unlike the trade pushes, which cause it a second later.
    const std::vector<Case> cases{
        {"ticker", 3, 0, obj(kTicker), {"TickerEvent"},
         [](const auto &l) {
             EXPECT_EQ(l.template last<TickerEvent>()->push.ticker, QStringLiteral("AAPL"));
             EXPECT_EQ(l.template last<TickerEvent>()->push.ask, Decimal::parse("189.85"));
         }},
        {"depth", 3, 2, obj(kDepth), {"DepthEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<DepthEvent>()->push.ask.size(), 1); }},
        {"order executed", 4, 0, obj(R"({"orderId":"O-1"})"), {"OrderFilledEvent", "OrdersChangedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderFilledEvent>()->orderId, QStringLiteral("O-1")); }},
        {"order executed, with its ticker or symbol", 4, 0, obj(R"({"orderId":"O-4","symbol":"EURUSD"})"),
         {"OrderFilledEvent", "OrdersChangedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderFilledEvent>()->ticker, QStringLiteral("EURUSD")); }},
        {"order executed, no content", 4, 0, QJsonValue(), {"OrderFilledEvent", "OrdersChangedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderFilledEvent>()->orderId, std::nullopt); }},
        {"order failed", 4, 1, obj(R"({"orderId":"O-2","reason":"Insufficient margin","symbol":"BTCUSDT","errorCode":7})"),
         {"OrderFailedEvent"},
         [](const auto &l) {
             EXPECT_EQ(l.template last<OrderFailedEvent>()->symbol, QStringLiteral("BTCUSDT"));
             EXPECT_EQ(l.template last<OrderFailedEvent>()->reason, QStringLiteral("Insufficient margin"));
             EXPECT_EQ(l.template last<OrderFailedEvent>()->orderId, QStringLiteral("O-2"));
         }},
        {"order closed", 4, 2, obj(R"({"orderId":"O-3"})"), {"OrderClosedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderClosedEvent>()->push.orderId, QStringLiteral("O-3")); }},
        {"forced close", 4, 3, obj(R"({"orderId":"O-4","reason":"margin call","loss":"-12.5"})"),
         {"OrderForceClosedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderForceClosedEvent>()->push.loss, QStringLiteral("-12.5")); }},
        {"order margin", 4, 4, obj(R"({"orderId":"O-5","floatProfit":"-3.25","marginWarning":false})"),
         {"OrderFloatProfitEvent"},
         [](const auto &l) {
             const FloatProfitItem &i = l.template last<OrderFloatProfitEvent>()->item;
             // Comparing the whole item also proves that the wallet amounts stay empty for an
             // order push. The wallet case below does the reverse.
             EXPECT_EQ(i, (FloatProfitItem{QString(), QStringLiteral("O-5"), Decimal::parse("-3.25"), {}, {}, QString()}));
         }},
        {"wallet floating profit", 4, 6, obj(R"({"userId":"1","walletType":0,"floatProfit":"10.5","usdFloatProfit":"10.4"})"),
         {"WalletFloatProfitEvent"},
         [](const auto &l) {
             const FloatProfitItem &i = l.template last<WalletFloatProfitEvent>()->item;
             EXPECT_EQ(i, (FloatProfitItem{QString(), QString(), {}, Decimal::parse("10.5"), Decimal::parse("10.4"), QString()}));
         }},
        {"partial close", 4, 9, obj(R"({"orderId":"O-6","qty":"0.5"})"), {"OrderPartlyClosedEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<OrderPartlyClosedEvent>()->push.qty, Decimal::parse("0.5")); }},
        {"commission", 4, 13, obj(R"({"userId":"2","name":"Ann","amount":"1.25","type":1})"), {"CommissionEvent"},
         [](const auto &l) {
             const CommissionEvent &e = *l.template last<CommissionEvent>();
             EXPECT_EQ(e.push.amount, Decimal::parse("1.25"));
             EXPECT_TRUE(e.msgId.isEmpty()); // the frame sent none
             EXPECT_EQ(e.timestamp, QStringLiteral("1700000000123"));
         }},
        {"opening stage", 5, 0, obj(R"({"status":2,"currentStage":"KYC","currentStageStatus":1})"), {"StageStatusEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<StageStatusEvent>()->push.currentStage, QStringLiteral("KYC")); }},
        {"funding order", 5, 2, QJsonObject(), {"AccountRefreshEvent", "FundOrderSubmittedEvent"}, nullptr},
        {"pilot stage", 5, 3, obj(R"({"status":6,"remark":"ok"})"), {"StageProgressEvent"},
         [](const auto &l) { EXPECT_EQ(l.template last<StageProgressEvent>()->push.status, 6); }},
        {"trade msgType 5", 4, 5, QJsonObject(), {}, nullptr},
        {"action 6", 6, 0, QJsonObject(), {}, nullptr},
        {"action 8", 8, 1, QJsonObject(), {}, nullptr},
        {"action 9", 9, 0, QJsonObject(), {}, nullptr},
    };
    for (const Case &c : cases) {
        log.clear();
        deliver(frame(c.action, c.msgType, c.content));
        EXPECT_EQ(log.names(), c.events) << c.what;
        // The detail checks dereference what last returns, which is null if the event didn't
        // arrive, so they run after the names have matched.
        if (c.check && log.names() == c.events)
            c.check(log);
    }
    // Some trade pushes above leave an account refresh pending; it is dropped here so that none
    // comes due after the test.
    dispatcher.cancelFollowUps();
}

TEST_F(DispatchTest, BadFramesAreDroppedAndTheNextOneIsHandled)
{
    const QByteArray good = frame(3, 0, obj(kTicker));
    // Covers broken JSON, wrong or missing header fields and content of the wrong type. An action
    // of 3.5 is refused rather than cut to 3, the text 3 is not converted, and a depth push needs
    // its marketType.
    const std::vector<QByteArray> bad{
        QByteArray("not json"),
        QByteArray("[1,2]"),
        QByteArray("{\"action\":3,\"msgType\":0,\"content\":{\"ticker\":\"A\"") , // cut off
        QByteArray("{\"action\":\"3\",\"msgType\":0}"),
        QByteArray("{\"action\":3.5,\"msgType\":0}"),
        QByteArray("{\"action\":7,\"msgType\":0,\"content\":{}}"),
        QByteArray("{\"action\":3,\"content\":{}}"),          // no msgType
        QByteArray("{\"action\":3,\"msgType\":\"0\",\"content\":{}}"),
        frame(3, 5, obj(kTicker)),                                // unknown msgType
        frame(3, 0, obj(R"({"marketType":3,"ticker":"AAPL","ask":1.5})")),
        frame(3, 2, obj(R"({"ticker":"X","ask":[],"bid":[]})")),
        frame(4, 1, obj(R"({"errorCode":"x"})")),
        frame(4, 4, QJsonValue(QStringLiteral("text content"))),
        QByteArray("{\"action\":4,\"msgType\":1,\"content\":{\"reason\":\"\xff\xfe\"}}"), // not UTF-8
    };
    // The bad frame sits between two good ones: exactly two ticker events show that it published
    // nothing and didn't disturb the frame after it.
    for (const QByteArray &b : bad) {
        log.clear();
        deliver(good);
        deliver(b);
        deliver(good);
        EXPECT_EQ(log.names(), (QStringList{"TickerEvent", "TickerEvent"})) << b.constData();
    }
    EXPECT_EQ(dispatcher.droppedFrames(), int(bad.size()));

    // The log still holds the two events of the last round. The count stays at 2, so a good frame
    // that arrives as text instead of bytes publishes nothing.
    dispatcher.onTextFrame(QString::fromUtf8(good));
    appEventBus().flush();
    EXPECT_EQ(log.count("TickerEvent"), 2);
}

// Content that no handler reads is checked all the same: a frame that is not
// one well-formed JSON object has no effect, wherever the fault is; the
// header may come after the content.
TEST_F(DispatchTest, MalformedFramesHaveNoEffectWhereverTheFaultIs)
{
    int beats = 0;
    dispatcher.setHeartbeatReplyHandler([&] { ++beats; });
    // The faults lie in fields the handlers don't read or after the object's end. A reader that
    // acted as soon as it had the fields it needed would let them through.
    const std::vector<std::pair<const char *, QByteArray>> bad{
        {"heartbeat, bad literal", R"({"action":1,"msgType":0,"content":{"a":tru}})"},
        {"funding order, bad list", R"({"action":5,"msgType":2,"content":{"a":[1 2]}})"},
        {"signed in elsewhere, bad number", R"({"action":5,"msgType":1,"content":{"a":01}})"},
        {"ignored category, trailing comma", R"({"action":6,"msgType":0,"content":{"a":1,}})"},
        {"order executed, unread field", R"({"action":4,"msgType":0,"content":{"orderId":"1","x":nul}})"},
        {"ticker, unread field", R"({"action":3,"msgType":0,"content":{"marketType":3,"ticker":"A","x":[}]}})"},
        {"after the object", R"({"action":5,"msgType":2,"content":{}} {})"},
        {"a second object", R"({"action":5,"msgType":2,"content":{}}{"action":5})"},
    };
    for (const auto &[what, bytes] : bad) {
        log.clear();
        const int dropped = dispatcher.droppedFrames();
        deliver(bytes);
        EXPECT_TRUE(log.names().isEmpty()) << what;
        EXPECT_EQ(dispatcher.droppedFrames(), dropped + 1) << what;
    }
    // The heartbeat with the bad literal must not have reached the handler either.
    EXPECT_EQ(beats, 0);

    log.clear();
    // Content ahead of action and msgType must still be read, and spaces around a frame are
    // allowed. The raw string leaves the escapes in the second frame for the JSON reader to
    // decode.
    deliver(R"({"content":{"ask":"1.5","ticker":"AAPL","marketType":3},"msgType":0,"action":3})");
    deliver(R"( {"action":1,"msgType":0,"content":{"note":"\u00e9\n"}} )");
    ASSERT_EQ(log.names(), QStringList{"TickerEvent"});
    EXPECT_EQ(log.last<TickerEvent>()->push.ask, Decimal::parse("1.5"));
    EXPECT_EQ(beats, 1);
}

// Numbers are read from the digits they were sent with: an id or an amount
// longer than a double holds keeps every digit.
TEST_F(DispatchTest, NumbersKeepTheDigitsTheyWereSent)
{
    // The order id has 20 digits and the qty 21 decimals, while a double keeps about 17
    // significant digits. Reading either through a double would change its last digits.
    deliver(R"({"action":4,"msgType":9,"content":{"orderId":12345678901234567891,"qty":0.123456789012345678901}})");
    deliver(R"({"action":4,"msgType":13,"msgId":98765432109876543210,"content":{"amount":-1.10,"type":1e0}})");
    ASSERT_EQ(log.names(), (QStringList{"OrderPartlyClosedEvent", "CommissionEvent"}));
    const OrderQtyPush &qty = log.last<OrderPartlyClosedEvent>()->push;
    EXPECT_EQ(qty.orderId, QStringLiteral("12345678901234567891"));
    EXPECT_EQ(qty.qty, Decimal::parse("0.123456789012345678901"));
    const CommissionEvent &commission = *log.last<CommissionEvent>();
    EXPECT_EQ(commission.msgId, QStringLiteral("98765432109876543210"));
    // -1.10 and -1.1 are equal as decimals, and the type sent as 1e0 is read as the integer 1.
    EXPECT_EQ(commission.push.amount, Decimal::parse("-1.1"));
    EXPECT_EQ(commission.push.type, 1);
    dispatcher.cancelFollowUps();
}

// Lines written about frames (dropped ones, commission pushes) never carry
// the personal data a frame may hold.
TEST_F(DispatchTest, FrameLogLinesCarryNoPersonalData)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda below can't
    // capture anything. It is cleared because a repeated run in the same process would find the
    // old lines.
    static QStringList lines;
    lines.clear();
    // The handler is process-wide. A check that leaves the test early must not be added before the
    // previous handler is restored.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        lines << m;
    });
    deliver("not json, from ann@mail.example +819012345678");
    deliver(frame(7, 0, obj(R"({"email":"ann@mail.example","note":"call 09012345678"})")));
    dispatcher.onTextFrame(QStringLiteral("{\"mobile\":\"+819012345678\"}"));
    deliver(frame(4, 13, obj(R"({"amount":"5","fromNickname":"Ann","fromEmail":"ann@mail.example","bankAccount":"1234567890123"})")));
    appEventBus().flush();
    qInstallMessageHandler(previous);

    // Makes sure that lines were written at all; the search below would pass on an empty list.
    EXPECT_GE(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    // Fragments match more than the full values would: the digits 9012345678 are common to the +81
    // and the 0 form of the phone number.
    for (const QString &line : std::as_const(lines))
        for (const char *secret : {"ann@", "mail.example", "9012345678", "1234567890123"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << secret << " in " << line.toStdString();
}

TEST_F(DispatchTest, TradePushesRefreshTheAccountOneSecondLater)
{
    // App time runs 50 times as fast, so the one-second delay takes about 20 ms of real time.
    test::ClockSpeed fast(50);
    for (int msgType : {0, 2, 3, 9})
        deliver(frame(4, msgType, obj(R"({"orderId":"1"})")));
    // Four pushes give four separate follow-ups: they are not merged into one refresh, and none
    // may come at once.
    EXPECT_EQ(log.count("AccountRefreshEvent"), 0);
    EXPECT_EQ(dispatcher.pendingFollowUps(), 4);
    ASSERT_TRUE(test::waitUntil([&] { return log.count("AccountRefreshEvent") == 4; }, 2000));
    EXPECT_EQ(dispatcher.pendingFollowUps(), 0);

    // Cancelled ones never come; one due after the session ended neither.
    deliver(frame(4, 0, QJsonObject()));
    dispatcher.cancelFollowUps();
    // This follow-up is scheduled while the session is active and falls due after it has ended, so
    // the session has to be checked when the refresh is due and not just when the push arrives.
    deliver(frame(4, 2, QJsonObject()));
    sessionActive = false;
    test::spin(100); // 5 s of app time
    EXPECT_EQ(log.count("AccountRefreshEvent"), 4);
    EXPECT_EQ(dispatcher.pendingFollowUps(), 0);
}

// An AppStateController that is signed in; its per-user services point at
// a port nobody listens on.
class SignedInElsewhereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening on a port picked by the system and closing it again gives one that is very
        // likely free. The number is read before close, because a closed server reports 0.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        locator().clearAll();
        app = locator().put(new AppStateController(nullptr));
        // After the controller, which applies the stored (production) choice.
        setEndpoints(ApiEnvironment::development, developmentEndpoints(QStringLiteral("127.0.0.1"), closedPort));
        QObject::connect(app, &AppStateController::replaceRouteRequested, [this](const QString &r) { routes << r; });
        app->setUserId(QStringLiteral("100001"));

        // The socket's toasts go through core's toast sink.
        setToastSink([this](const QString &text, int durationMs) { toasts << qMakePair(text, durationMs); });
    }
    void TearDown() override
    {
        // The sink's lambda holds this fixture, so it has to be removed before the fixture is
        // destroyed.
        setToastSink({});
        locator().clearAll();
        // No event loop runs between tests, so objects queued with deleteLater would otherwise
        // live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The endpoint choice is global, so it goes back to production for whatever test runs
        // next.
        setEndpoints(ApiEnvironment::production);
    }

    AppStateController *app = nullptr;
    QStringList routes;
    QList<QPair<QString, int>> toasts;
    SocketDispatcher dispatcher;
};

TEST_F(SignedInElsewhereTest, SignsOutAndTellsWhy)
{
    app->setIsSignedIn(true);
    // The push takes effect during this call: sign-out, route and toast are checked below with no
    // flush in between.
    dispatcher.onSocketData(frame(5, 1, QJsonObject()));
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(routes, QStringList{QStringLiteral("/login")});
    const QList<QPair<QString, int>> expected{
        {QStringLiteral("Your account has signed in on another device. Please sign in again."), 3000}};
    EXPECT_EQ(toasts, expected);
}

// The user id is set but nobody is signed in. The push then asks for no route change, while the
// toast still appears once.
TEST_F(SignedInElsewhereTest, AlreadySignedOutOnlyTellsWhy)
{
    dispatcher.onSocketData(frame(5, 1, QJsonObject()));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(toasts.size(), 1);
}

} // namespace
