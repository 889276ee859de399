// The socket connection against the in-process sandbox: the ticket, the
// heartbeat and the 60 s rule, the back-off and recovery, connectivity,
// pushes over the wire, and the end of the session.
#include "accountdata.h"
#include "applifecycle.h"
#include "debugsettingscontroller.h"
#include "endpoints.h"
#include "eventbus.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "signalawait.h"
#include "socketeventlog.h"
#include "testutil.h"
#include "websocketservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

using namespace quorvi;
using namespace quorvi::sandbox;
using namespace std::chrono_literals;

namespace {

// The sandbox running, the app's clients pointed at it and the demo user's
// token stored; the service under test gets a hand-set connectivity and
// sign-in state, and fetches its ticket from the socket API as in the app.
class SocketServiceTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        debug = locator().find<DebugSettingsController>();
        network = std::make_shared<ManualNetworkMonitor>();
    }

    WebSocketService::Environment environment()
    {
        WebSocketService::Environment env;
        env.network = network;
        env.isSignedIn = [this] { return signedIn; };
        env.observeAppLifecycle = false;
        // On a sped-up clock the 10 s ready wait would shrink to a few real
        // milliseconds; the handshake gets real time here.
        env.readyWait = std::chrono::hours(1);
        if (heldTickets) {
            // Each ticket request waits for the test's releaseTicket(its index).
            env.ticketSource = [this]() -> QCoro::Task<QString> {
                sandbox::Sandbox *server = &sb; // this lambda may be gone when the wait ends
                QObject *gate = ticketGates.emplace_back(std::make_unique<QObject>()).get();
                const bool released = co_await SignalOrEnd(gate, &QObject::objectNameChanged);
                if (!released)
                    co_return QString();
                co_return server->sockets().issueTicket(QStringLiteral("100001"));
            };
        } else if (directTickets) {
            // Timing tests take their tickets straight from the sandbox, so
            // that the HTTP client's timeouts (on the same fast clock) stay out.
            env.ticketSource = [this]() -> QCoro::Task<QString> {
                co_return sb.sockets().issueTicket(QStringLiteral("100001"));
            };
        }
        return env;
    }

    // Registers the service as sign-in does (session scope, permanent); its start hook connects.
    WebSocketService *start()
    {
        service = locator().put(new WebSocketService(environment()), sessionPermanent());
        return service;
    }

    // Hands out the ticket of the index-th request (held tickets).
    void releaseTicket(size_t index) { ticketGates.at(index)->setObjectName(QStringLiteral("released")); }
    size_t ticketRequests() const { return ticketGates.size(); }

    bool waitConnected(int realMs = 5000)
    {
        return test::waitUntil([&] { return service->connected() && sb.sockets().clientCount() == 1; }, realMs);
    }

    sandbox::Sandbox &sb = sandbox();
    std::shared_ptr<ManualNetworkMonitor> network;
    DebugSettingsController *debug = nullptr;
    WebSocketService *service = nullptr;
    bool signedIn = true;
    bool directTickets = false;
    bool heldTickets = false;
    std::vector<std::unique_ptr<QObject>> ticketGates;
};

TEST_F(SocketServiceTest, ConnectsWithItsTicketEncodedInTheUrl)
{
    start();
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(sb.sockets().clientUsers(), QStringList{QStringLiteral("100001")});
    const RecordedRequest upgrade = *sb.lastRequestTo(SocketServer::path());
    EXPECT_TRUE(upgrade.query.toString(QUrl::FullyEncoded).contains(QLatin1String("%2B")));
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 1);
    EXPECT_FALSE(service->connecting());
    EXPECT_FALSE(service->connectTimedOut());
    EXPECT_EQ(service->connectCount(), 1);
    EXPECT_EQ(service->reconnectAttempts(), 0);
    EXPECT_TRUE(service->hasNetwork());
}

TEST_F(SocketServiceTest, KeepsTheLinkWithHeartbeatsAndClosesItAfterSixtySilentSeconds)
{
    directTickets = true;
    test::ClockSpeed fast(100);
    debug->setDeveloperModeUnlocked(true);
    start();
    ASSERT_TRUE(waitConnected());

    // Keep messages every 10 s, each answered; the link holds for minutes.
    const qint64 t0 = timing::monotonicMs();
    ASSERT_TRUE(test::waitUntil([&] { return timing::monotonicMs() - t0 > 120'000; }, 5000));
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 1);
    EXPECT_TRUE(service->connected());
    const auto keeps = sb.sockets().receivedWith(1);
    ASSERT_GE(keeps.size(), 8);
    const QJsonObject keep = keeps.last().json;
    EXPECT_TRUE(keeps.last().binary);
    EXPECT_EQ(keep.value(QStringLiteral("msgType")).toInt(-1), 0);
    EXPECT_EQ(keep.value(QStringLiteral("content")).toString(QStringLiteral("x")), QString());
    EXPECT_TRUE(keep.value(QStringLiteral("targetUserId")).isNull());
    EXPECT_EQ(keep.value(QStringLiteral("msgId")), keep.value(QStringLiteral("timestamp")));
    EXPECT_GE(service->heartbeatSentCount(), 8);
    EXPECT_GE(service->heartbeatReplyCount(), 7);
    EXPECT_TRUE(service->lastReplyAt().isValid());

    // Without replies the link is closed at the first tick more than 60 s
    // after the last reply, and comes back.
    qint64 closedAt = 0;
    qint64 lastReplyWhenClosed = 0;
    QObject scope; // the service outlives this body; so must not the connection
    QObject::connect(service, &WebSocketService::connectedChanged, &scope, [&] {
        if (!service->connected() && closedAt == 0) {
            closedAt = timing::nowMs();
            lastReplyWhenClosed = service->lastHeartbeatAt().toMSecsSinceEpoch();
        }
    });
    sb.sockets().setHeartbeatReplies(false);
    ASSERT_TRUE(test::waitUntil([&] { return closedAt != 0; }, 5000));
    EXPECT_GT(closedAt - lastReplyWhenClosed, 60'000);
    EXPECT_LT(closedAt - lastReplyWhenClosed, 90'000);
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().clientCount() == 0; }, 5000));
    sb.sockets().setHeartbeatReplies(true);
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().upgradesAccepted() == 2 && service->connected(); }, 5000));
}

TEST_F(SocketServiceTest, BacksOffAfterRefusedHandshakesAndComesBackPastTheAttemptLimit)
{
    directTickets = true;
    test::ClockSpeed fast(200);
    sb.sockets().refuseUpgrades(403);
    QList<qint64> delays;
    QObject scope; // the service outlives this body; so must not the connection
    start();
    QObject::connect(service, &WebSocketService::connectCountChanged, &scope, [&] {
        if (const auto d = service->pendingReconnectDelay())
            delays << d->count() / 1000;
    });
    const int attempts = WebSocketService::kMaxReconnectAttempts + 2;
    // The client has taken in the last refusal: no attempt is under way.
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().upgradesRefused() >= attempts && !service->connecting(); }, 10000));
    ASSERT_GE(delays.size(), attempts - 1);
    EXPECT_EQ(delays.mid(0, 6), (QList<qint64>{2, 4, 8, 16, 30, 30}));
    for (qint64 d : delays.mid(6))
        EXPECT_EQ(d, 30);
    ASSERT_TRUE(service->lastFailure().has_value());
    EXPECT_FALSE(service->connected());
    EXPECT_FALSE(service->connecting());

    // The server takes the client again: the very next attempt, at most one
    // (longest) back-off away, connects.
    ASSERT_TRUE(service->pendingReconnectDelay().has_value());
    EXPECT_LE(*service->pendingReconnectDelay(), WebSocketService::kMaxReconnectDelay);
    const int refused = sb.sockets().upgradesRefused();
    sb.sockets().refuseUpgrades(0);
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(sb.sockets().upgradesRefused(), refused);
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 1);
    EXPECT_EQ(service->reconnectAttempts(), 0);
}

TEST_F(SocketServiceTest, ComesBackWhenTheServerDoes)
{
    test::ClockSpeed fast(100);
    start();
    ASSERT_TRUE(waitConnected());
    const quint16 port = sb.port();

    sb.stop();
    ASSERT_TRUE(test::waitUntil([&] { return !service->connected(); }));
    // Tickets fail while the server is away; attempts go on.
    const int before = service->reconnectAttempts();
    ASSERT_TRUE(test::waitUntil([&] { return service->reconnectAttempts() >= before + 3; }, 5000));
    EXPECT_EQ(service->connectCount(), 1); // no ticket: no socket was opened

    ASSERT_TRUE(sb.start(port));
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(service->reconnectAttempts(), 0);
}

TEST_F(SocketServiceTest, NoTicketOpensNoSocketAndShowsNothing)
{
    test::ClockSpeed fast(100);
    sb.queueReply(SocketServer::ticketPath(), Reply::envelope(10000, QString(), QString()));
    sb.queueReply(SocketServer::ticketPath(), Reply::html(502));
    sb.queueReply(SocketServer::ticketPath(), Reply::malformedJson());
    sb.queueReply(SocketServer::ticketPath(), Reply::ok(QJsonObject{{QStringLiteral("ticket"), QStringLiteral("x")}}));
    start();
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(sb.countTo(SocketServer::ticketPath()), 5);
    EXPECT_EQ(sb.countTo(SocketServer::path()), 1); // only the good ticket opened a socket
    EXPECT_EQ(toasts.count(), 0);
    // The ticket went out with the session's credentials.
    EXPECT_EQ(sb.lastRequestTo(SocketServer::ticketPath())->accessToken(), accessToken);
}

TEST_F(SocketServiceTest, ANetworkComingBackConnectsAtOnce)
{
    sb.sockets().refuseUpgrades(403);
    start();
    ASSERT_TRUE(test::waitUntil([&] { return service->pendingReconnectDelay().has_value(); }));
    EXPECT_EQ(*service->pendingReconnectDelay(), 2s); // a real-time wait: nothing else retries within it
    sb.sockets().refuseUpgrades(0);

    network->setConnectivity({ConnectivityKind::none});
    EXPECT_FALSE(service->hasNetwork());
    test::spin(100);
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 0);

    network->setConnectivity({ConnectivityKind::wifi});
    EXPECT_TRUE(service->hasNetwork());
    ASSERT_TRUE(waitConnected(1500));
}

// One attempt at a time: a ticket slower than the watchdog's round and the
// back-off brings no second request beside it, and a newer attempt's
// ticket wins over the late one of the attempt it replaced.
TEST_F(SocketServiceTest, AnAttemptUnderWayIsTheOnlyOneAndAReplacedOnesTicketIsDropped)
{
    heldTickets = true;
    {
        test::ClockSpeed fast(100);
        start();
        ASSERT_TRUE(test::waitUntil([&] { return ticketRequests() == 1; }));
        ASSERT_TRUE(test::spinAppTime(std::chrono::seconds(30))); // six watchdog rounds
        EXPECT_EQ(ticketRequests(), 1u);
    }

    // The network comes back while the ticket is still awaited: a fresh
    // attempt starts at once and connects; the first ticket, arriving
    // after, leaves the link alone.
    network->setConnectivity({ConnectivityKind::none});
    network->setConnectivity({ConnectivityKind::wifi});
    ASSERT_EQ(ticketRequests(), 2u);
    releaseTicket(1);
    ASSERT_TRUE(waitConnected());
    releaseTicket(0);
    EXPECT_TRUE(service->connected());
    EXPECT_FALSE(service->connecting());
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 1);
    EXPECT_EQ(service->reconnectAttempts(), 0);
}

TEST_F(SocketServiceTest, AReconnectDueAfterSignOutStopsTheService)
{
    // The ticket's request runs on the real clock: sped up, its 10 s waits
    // would last 100 ms, which a busy machine can miss, and a second attempt
    // would follow.
    start();
    ASSERT_TRUE(waitConnected());
    test::ClockSpeed fast(100);
    signedIn = false;
    sb.sockets().dropConnections();
    ASSERT_TRUE(test::waitUntil([&] { return service->stopped(); }));
    ASSERT_TRUE(test::spinAppTime(std::chrono::seconds(20)));
    EXPECT_EQ(sb.sockets().upgradesAccepted(), 1);
    EXPECT_EQ(sb.countTo(SocketServer::ticketPath()), 1);
    EXPECT_EQ(sb.countTo(SocketServer::path()), 1);
}

TEST_F(SocketServiceTest, PushesOverTheWireReachTheirEvents)
{
    test::SocketEventLog log;
    start();
    ASSERT_TRUE(waitConnected());
    signedIn = false; // keeps the 1 s follow-ups out of the record
    const auto obj = [](const char *json) { return QJsonDocument::fromJson(json).object(); };
    SocketServer &s = sb.sockets();
    s.push(3, 0, obj(R"({"marketType":3,"ticker":"AAPL","ask":"1.5"})"));
    s.pushRaw("{\"action\":3,", true);                  // cut off
    s.pushRaw(QJsonDocument(SocketServer::frame(3, 0, obj(R"({"marketType":3,"ticker":"AAPL"})"))).toJson(), false); // text
    s.push(3, 2, obj(R"({"marketType":3,"ticker":"AAPL","ask":[],"bid":[]})"));
    s.push(4, 0, obj(R"({"orderId":"1"})"));
    s.push(4, 1, obj(R"({"reason":"no"})"));
    s.push(4, 2, obj(R"({"orderId":"1"})"));
    s.push(4, 3, obj(R"({"orderId":"1"})"));
    s.push(4, 4, obj(R"({"orderId":"1","floatProfit":"2"})"));
    s.push(4, 6, obj(R"({"floatProfit":"2"})"));
    s.push(4, 9, obj(R"({"orderId":"1","qty":"1"})"));
    s.push(4, 13, obj(R"({"amount":"1"})"));
    s.push(5, 0, obj(R"({"status":1})"));
    s.push(5, 2, QJsonObject());
    s.push(5, 3, obj(R"({"status":1})"));
    s.push(6, 0, QJsonObject());
    s.push(1, 0, QString());
    ASSERT_TRUE(test::waitUntil([&] { return log.count("StageProgressEvent") == 1; }));
    appEventBus().flush();
    EXPECT_EQ(log.names(), (QStringList{"TickerEvent", "DepthEvent", "OrderFilledEvent", "OrdersChangedEvent",
                                        "OrderFailedEvent", "OrderClosedEvent", "OrderForceClosedEvent",
                                        "OrderFloatProfitEvent", "WalletFloatProfitEvent", "OrderPartlyClosedEvent",
                                        "CommissionEvent", "StageStatusEvent", "AccountRefreshEvent",
                                        "FundOrderSubmittedEvent", "StageProgressEvent"}));
    EXPECT_TRUE(service->connected());
    EXPECT_EQ(service->dispatcher().droppedFrames(), 2);
}

// A frame past the incoming limit (1 MiB) is never taken in: the client
// closes the link with 1009 (too big). A frame within the limit passes.
TEST_F(SocketServiceTest, AnOversizedFrameClosesTheLinkWithTooBig)
{
    start();
    ASSERT_TRUE(waitConnected());
    const int dropped = service->dispatcher().droppedFrames();
    sb.sockets().pushRaw(QByteArray(512 * 1024, ' '), true);
    ASSERT_TRUE(test::waitUntil([&] { return service->dispatcher().droppedFrames() == dropped + 1; }, 10000));
    EXPECT_TRUE(service->connected());

    sb.sockets().pushRaw(QByteArray(2 * 1024 * 1024, ' '), true);
    ASSERT_TRUE(test::waitUntil([&] { return !sb.sockets().closeCodes().isEmpty(); }, 10000));
    EXPECT_EQ(sb.sockets().closeCodes().first(), 1009);
    EXPECT_EQ(service->dispatcher().droppedFrames(), dropped + 1) << "never handed to the dispatcher";
}

TEST_F(SocketServiceTest, SendsFramesOnlyWhileConnected)
{
    start();
    sendSocketMessage(*service, WebSocketActionTypeEnum::marketData,
                      QJsonObject{{QStringLiteral("tickerList"), QJsonArray{"AAPL"}}}, 1); // not yet connected: dropped
    ASSERT_TRUE(waitConnected());
    sendSocketMessage(*service, WebSocketActionTypeEnum::marketData,
                      QJsonObject{{QStringLiteral("tickerList"), QJsonArray{"TSLA", "NVDA"}}}, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !sb.sockets().subscribedTickers(1).isEmpty(); }));
    EXPECT_EQ(sb.sockets().subscribedTickers(1), (QStringList{"TSLA", "NVDA"}));
}

TEST_F(SocketServiceTest, EachConnectAsksForTheQuoteSubscriptionsAgain)
{
    directTickets = true;
    test::ClockSpeed fast(100);
    QObject owner;
    int resends = 0;
    WebSocketService::setResubscribeHandler(&owner, [&](WebSocketService &s) {
        ++resends;
        sendSocketMessage(s, WebSocketActionTypeEnum::marketData, QJsonObject{{"tickerList", QJsonArray{"AAPL"}}}, 1);
    });
    start();
    ASSERT_TRUE(waitConnected());
    // Dropped only once the first subscription has arrived (a frame still
    // on its way would go down with the connection).
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().receivedWith(3, 1).size() == 1; }));
    sb.sockets().dropConnections();
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().upgradesAccepted() == 2 && service->connected(); }));
    EXPECT_EQ(resends, 2);
    ASSERT_TRUE(test::waitUntil([&] { return sb.sockets().receivedWith(3, 1).size() == 2; }));
    WebSocketService::setResubscribeHandler(nullptr, nullptr);
}

TEST_F(SocketServiceTest, ResumingAfterALongPauseStartsTheBackOffAfresh)
{
    directTickets = true;
    test::ClockSpeed fast(200);
    sb.sockets().refuseUpgrades(403);
    WebSocketService::Environment env = environment();
    env.observeAppLifecycle = true;
    service = locator().put(new WebSocketService(env), sessionPermanent());
    ASSERT_TRUE(test::waitUntil([&] { return service->reconnectAttempts() >= 3; }, 5000));

    // A short pause changes nothing.
    appLifecycle().setPaused(true);
    appLifecycle().setPaused(false);
    EXPECT_GE(service->reconnectAttempts(), 3);

    appLifecycle().setPaused(true);
    const qint64 from = timing::monotonicMs();
    ASSERT_TRUE(test::waitUntil([&] { return timing::monotonicMs() - from >= 31'000; }));
    const int attemptsBefore = service->reconnectAttempts();
    appLifecycle().setPaused(false);
    EXPECT_LT(service->reconnectAttempts(), attemptsBefore);
    EXPECT_LE(service->reconnectAttempts(), 1);

    sb.sockets().refuseUpgrades(0);
    ASSERT_TRUE(waitConnected());
}

// Sign-in and sign-out as the app does them: the switch registers the
// per-user services (the socket among them) and, 300 ms after turning off,
// removes them.
class SocketSessionTest : public test::SandboxTest {};

TEST_F(SocketSessionTest, SignOutClosesTheSocketAndNoFollowUpArrivesAfterIt)
{
    test::ClockSpeed fast(20);
    test::SocketEventLog log;
    signInAs(QStringLiteral("demo@quorvi.test"));
    auto *service = locator().find<WebSocketService>();
    ASSERT_TRUE(service);
    ASSERT_TRUE(test::waitUntil([&] { return service->connected() && sandbox().sockets().clientCount() == 1; }));
    EXPECT_EQ(sandbox().sockets().clientUsers(), QStringList{QStringLiteral("100001")});

    sandbox().sockets().push(4, 0, QJsonObject{{QStringLiteral("orderId"), QStringLiteral("1")}});
    ASSERT_TRUE(test::waitUntil([&] { return log.count("OrderFilledEvent") == 1; }));
    ASSERT_EQ(service->dispatcher().pendingFollowUps(), 1);

    app->setIsSignedIn(false);
    EXPECT_EQ(service->dispatcher().pendingFollowUps(), 0); // cancelled at once, before the clean-up
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().sockets().clientCount() == 0; }));
    EXPECT_FALSE(locator().isRegistered<WebSocketService>());
    test::spin(150); // 3 s of app time
    EXPECT_EQ(log.count("AccountRefreshEvent"), 0);
    EXPECT_EQ(sandbox().sockets().upgradesAccepted(), 1);
}

TEST(SocketTimingTest, DeadLinkAndCounterRules)
{
    EXPECT_FALSE(WebSocketService::isLinkDead(0, 60'999)); // 60 whole seconds: still alive
    EXPECT_TRUE(WebSocketService::isLinkDead(0, 61'000));
    EXPECT_EQ(WebSocketService::nextDebugCount(4999), 5000);
    EXPECT_EQ(WebSocketService::nextDebugCount(5000), 0);
    EXPECT_EQ(WebSocketService::reconnectDelay(1), 2s);
    EXPECT_EQ(WebSocketService::reconnectDelay(4), 16s);
    EXPECT_EQ(WebSocketService::reconnectDelay(5), 30s);
    EXPECT_EQ(WebSocketService::reconnectDelay(1000), 30s);
}

} // namespace
