/*
 * Runs the life of one WebSocket link: fetch a ticket, open a socket with it, pass its frames to
 * the dispatcher, and retry after a back-off when it ends. connectSocket is the coroutine that
 * makes an attempt, and m_channel tells which socket is current, so late signals and replaced
 * attempts can recognise themselves. Changes of m_connected drive the rest through
 * onConnectedChanged: true resends subscriptions, false schedules a reconnect. The watchdog picks
 * up attempts that end without scheduling anything. stopSocket sets m_stopped, which every path to
 * a new attempt checks, until onInit or reconnectNow clears it.
 */
#include "websocketservice.h"

#include "apiclients.h"
#include "apiprovider.h"
#include "applifecycle.h"
#include "appstatecontroller.h"
#include "applogger.h"
#include "debugsettingscontroller.h"
#include "endpoints.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrlQuery>
#include <QWebSocket>

#include <QCoroSignal>

#include <algorithm>
#include <exception>

namespace quorvi {

namespace {

// The QPointer turns null when the owner is destroyed, which is how a handler whose captures may
// be gone is recognised and skipped.
struct ResubscribeHandler {
    QPointer<QObject> owner;
    std::function<void(WebSocketService &)> handler;
};

ResubscribeHandler &resubscribeHandler()
{
    // One slot for the whole process, so an installed handler outlives any single service and
    // serves the next one too.
    static ResubscribeHandler h;
    return h;
}

// The URL of one attempt: socketUrl with the ticket as its query, encoded
// so that a ticket's "+", "/", "=" or "&" reach the server unchanged.
QUrl ticketUrl(const QString &ticket)
{
    QUrl url = socketUrl();
    // A ticket "a+b=" gives "ticket=a%2Bb%3D"; strict mode takes the text as already encoded.
    url.setQuery(QStringLiteral("ticket=") + QString::fromLatin1(QUrl::toPercentEncoding(ticket)), QUrl::StrictMode);
    return url;
}

// Goes by the wording of the socket's error text. The answer only picks the recorded failure kind;
// the retry is the same either way.
bool looksLikeHandshakeFailure(const QString &message)
{
    return message.contains(QLatin1String("handshake"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("status code"), Qt::CaseInsensitive);
}

} // namespace

// Waits for a channel to open, fail or run out of its ready wait; safe to
// outlive the channel.
class ChannelOpenWait : public QObject {
    Q_OBJECT
public:
    enum class Result { pending, open, failed, timedOut };

    // The limit runs from construction, so the wait is made just before the socket is opened.
    // Every connection has this object as its context and goes with it.
    ChannelOpenWait(QWebSocket *socket, timing::Ms limit)
    {
        connect(socket, &QWebSocket::connected, this, [this] { finish(Result::open); });
        connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                [this, socket](QAbstractSocket::SocketError) {
                    // Stored before finish(), because the waiting coroutine reads it once it
                    // resumes.
                    message = socket->errorString();
                    finish(Result::failed);
                });
        // A close before the connection was up counts as a failure; after an open, finish()
        // ignores it.
        connect(socket, &QWebSocket::disconnected, this, [this] { finish(Result::failed); });
        connect(socket, &QObject::destroyed, this, [this] { finish(Result::failed); });
        connect(&m_timer, &AppTimer::timeout, this, [this] { finish(Result::timedOut); });
        m_timer.setSingleShot(true);
        m_timer.start(limit);
    }

    Result result = Result::pending;
    // Stays empty when the channel ended without an error signal; connectSocket then puts in a
    // text of its own.
    QString message;

Q_SIGNALS:
    void finished();

private:
    void finish(Result r)
    {
        // The first outcome wins: an error followed by a disconnect finishes once, as failed, and
        // the timer cannot turn an open channel into a timed-out one.
        if (result != Result::pending)
            return;
        result = r;
        m_timer.stop();
        Q_EMIT finished();
    }
    AppTimer m_timer;
};

WebSocketService::WebSocketService() : WebSocketService(Environment{}) {}

WebSocketService::WebSocketService(Environment environment, QObject *parent)
    : QObject(parent), m_env(std::move(environment))
{
    // Empty members are filled here once, except isSignedIn, which stays empty and is resolved on
    // each call of isSignedIn().
    if (!m_env.ticketSource)
        m_env.ticketSource = &WebSocketService::fetchTicket;
    if (!m_env.network)
        m_env.network = std::make_shared<PlatformNetworkMonitor>();

    m_dispatcher.setHeartbeatReplyHandler([this] { onHeartbeatReply(); });
    m_dispatcher.setSessionCheck([this] { return isSignedIn(); });

    m_heartbeatTimer.setSingleShot(false);
    m_heartbeatTimer.setInterval(kHeartbeatInterval);
    connect(&m_heartbeatTimer, &AppTimer::timeout, this, &WebSocketService::heartbeatTick);

    // Neither timer starts an attempt beside one under way: a ticket slower
    // than the watchdog's round would otherwise bring a second request, and
    // a second socket that replaces the first.
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &AppTimer::timeout, this, [this] {
        if (!m_attemptUnderWay)
            startInBackground(connectSocket(), QStringLiteral("socket reconnect"));
    });

    // Catches the attempts that schedule nothing themselves, such as one without a ticket or one
    // that timed out. Repeated ticks are harmless, as scheduleReconnect leaves a pending timer
    // alone.
    m_watchdogTimer.setSingleShot(false);
    m_watchdogTimer.setInterval(kWatchdogInterval);
    connect(&m_watchdogTimer, &AppTimer::timeout, this, [this] {
        if (!m_connected && !m_stopped && !m_attemptUnderWay)
            scheduleReconnect();
    });

    // The setter signals only real changes, so setting false on a link that is already down
    // schedules nothing; such paths call scheduleReconnect themselves or leave it to the watchdog.
    connect(this, &WebSocketService::connectedChanged, this, &WebSocketService::onConnectedChanged);
}

// The channel, a child, goes with the QObject base, after every guard of
// this object has been cleared.
WebSocketService::~WebSocketService() = default;

void WebSocketService::onInit()
{
    if (m_env.observeAppLifecycle) {
        AppLifecycle &lifecycle = appLifecycle();
        m_lifecycleConnections << connect(&lifecycle, &AppLifecycle::paused, this,
                                          [this] { onSocketAppLifecycle(AppLifecycleState::paused); });
        m_lifecycleConnections << connect(&lifecycle, &AppLifecycle::resumed, this,
                                          [this] { onSocketAppLifecycle(AppLifecycleState::resumed); });
        if (auto *app = QCoreApplication::instance())
            m_lifecycleConnections << connect(app, &QCoreApplication::aboutToQuit, this,
                                              [this] { onSocketAppLifecycle(AppLifecycleState::detached); });
    }
    // A follow-up of a trade push must not reach a signed-out app.
    if (auto *app = locator().find<AppStateController>()) {
        connect(app, &AppStateController::isSignedInChanged, this, [this, app] {
            if (!app->isSignedIn())
                m_dispatcher.cancelFollowUps();
        });
    }
    // Must come before connectSocket, which returns at once while stopped.
    setStopped(false);
    setReconnectAttempts(0);
    // A monitor that throws must not keep the socket from connecting; the connectivity state then
    // stays as it was.
    try {
        applyConnectivity(m_env.network->current());
    } catch (...) {
        qCInfo(lcSocket) << "socket: the connectivity check failed";
    }
    startInBackground(connectSocket(), QStringLiteral("socket connect"));
    m_watchdogTimer.start();
    m_connectivitySubscription =
        connect(m_env.network.get(), &NetworkMonitor::connectivityChanged, this, &WebSocketService::onConnectivityEvent);
}

void WebSocketService::onClose()
{
    stopSocket();
    m_dispatcher.cancelFollowUps();
}

// ---- one attempt ----

QCoro::Task<> WebSocketService::connectSocket()
{
    m_heartbeatTimer.stop();
    if (m_stopped)
        co_return;
    // Numbers the attempt, so that after a wait it can tell whether a newer one has started. An
    // attempt refused because of m_stopped gets no number and is not counted.
    const quint64 attempt = ++m_attempt;
    m_attemptUnderWay = true;
    // However the attempt ends; only the latest one is the one under way.
    const auto ended = qScopeGuard([self = QPointer<WebSocketService>(this), attempt] {
        if (self && self->m_attempt == attempt)
            self->m_attemptUnderWay = false;
    });
    // Tested for equality, so a run of failures records this once: ten attempts are counted, the
    // eleventh enters here and raises the count to 11.
    if (m_reconnectAttempts == kMaxReconnectAttempts) {
        // Kept for the record only: attempts go on at the longest back-off,
        // so the link comes back once the server or the network does.
        recordFailure(Failure::Kind::attempts, QStringLiteral("Max reconnect attempts reached"));
        qCInfo(lcSocket) << "socket: max reconnect attempts reached; retrying every"
                         << kMaxReconnectDelay.count() / 1000 << "s";
    }
    setReconnectAttempts(m_reconnectAttempts + 1);

    QUORVI_AWAIT_ALIVE(const auto ticketed, m_env.ticketSource());
    // Anything may have happened during the wait, so both the stop flag and the attempt number are
    // checked again before a socket is made.
    if (m_stopped)
        co_return;
    if (attempt != m_attempt) {
        // A newer attempt (the network came back) replaced this one.
        qCInfo(lcSocket) << "socket: a replaced attempt's ticket dropped";
        co_return;
    }
    const QString ticket = ticketed.valueOr(QString());
    if (ticket.isEmpty()) {
        // The watchdog arranges the next attempt.
        qCInfo(lcSocket) << "socket: no ticket; attempt ended";
        co_return;
    }

    setConnectTimedOut(false);
    setConnecting(true);
    // If a link was still up, this signals and onConnectedChanged starts the reconnect timer. That
    // timer does nothing while this attempt is under way, and a successful open stops it.
    setConnected(false);
    dropChannel();

    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    socket->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    // Stored before opening, so that a dropChannel during the wait finds this socket and the
    // comparison after the wait shows whether it is still the current one.
    m_channel = socket;
    auto wait = std::make_unique<ChannelOpenWait>(socket, m_env.readyWait);
    socket->open(QNetworkRequest(ticketUrl(ticket)));
    // An opening that fails inside open() has already emitted finished; waiting for the signal
    // then would never end.
    if (wait->result == ChannelOpenWait::Result::pending) {
        QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto opened, qCoro(wait.get(), &ChannelOpenWait::finished));
    }

    if (m_channel != socket) {
        // A later attempt (or stopSocket) took over; it owns the flags.
        setConnectCount(m_connectCount + 1);
        co_return;
    }
    switch (wait->result) {
    case ChannelOpenWait::Result::open:
        // Connected before setConnected(true), whose handler sends the subscriptions at once, so
        // that the replies find a listener.
        listenTo(socket);
        // Without a fresh stamp the first heartbeat tick would measure from the previous link's
        // last reply and could close the new one as dead.
        setLastHeartbeatAt(timing::now());
        setHeartbeatSentCount(0);
        setHeartbeatReplyCount(0);
        setLastReplyAt(QDateTime());
        startHeartbeat();
        setConnecting(false);
        setConnected(true);
        setConnectTimedOut(false);
        // The increment after the switch makes this 1 for an open link.
        setConnectCount(0);
        setReconnectAttempts(0);
        qCInfo(lcSocket) << "socket: connected";
        break;
    // Schedules nothing itself: connected was already false, so no signal follows. The watchdog's
    // next tick, at most 5 s later, starts the back-off, which is 2 s after a first attempt.
    case ChannelOpenWait::Result::timedOut:
        qCInfo(lcSocket) << "socket: not ready within" << m_env.readyWait.count() / 1000 << "s";
        setConnectTimedOut(true);
        setConnecting(false);
        setConnected(false);
        dropChannel();
        break;
    default: {
        const QString message = wait->message.isEmpty() ? QStringLiteral("connection closed while opening") : wait->message;
        recordFailure(looksLikeHandshakeFailure(message) ? Failure::Kind::handshake : Failure::Kind::io, message);
        qCInfo(lcSocket).noquote() << "socket: attempt failed:" << message;
        // No attempt is under way any more.
        setConnecting(false);
        dropChannel();
        // Called directly, since connected is already false here and its setter would signal
        // nothing.
        scheduleReconnect();
        break;
    }
    }
    // Counts attempts that got as far as a socket; one that ended at the ticket leaves the count
    // alone.
    setConnectCount(m_connectCount + 1);
}

// Clears m_channel before closing, so whatever the close triggers already sees the channel as
// gone. Callers set connected false afterwards where that is due.
void WebSocketService::dropChannel()
{
    if (!m_channel)
        return;
    QWebSocket *old = m_channel;
    m_channel = nullptr;
    // Cuts only this object's connections, so a closing channel hands no more frames to the
    // dispatcher. A ChannelOpenWait keeps its own and so still learns of the end.
    old->disconnect(this);
    old->close();
    // Not deleted directly, because the call may come from one of the socket's own signals, as in
    // onChannelEnded.
    old->deleteLater();
}

// Called only for an open channel; failures while opening are handled by ChannelOpenWait and the
// switch in connectSocket.
void WebSocketService::listenTo(QWebSocket *socket)
{
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &frame) {
        if (!frame.isEmpty())
            m_dispatcher.onSocketData(frame);
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
        if (!frame.isEmpty())
            m_dispatcher.onTextFrame(frame);
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onChannelEnded(socket); });
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) { onChannelEnded(socket); });
}

void WebSocketService::onChannelEnded(QWebSocket *socket)
{
    // An error and a disconnect may both report the same end, and a replaced socket may report
    // late; only the first report of the current channel counts.
    if (socket != m_channel)
        return;
    qCInfo(lcSocket).noquote() << "socket: link ended:" << socket->errorString();
    dropChannel();
    setConnected(false);
}

void WebSocketService::onConnectedChanged()
{
    if (m_connected) {
        const ResubscribeHandler &h = resubscribeHandler();
        if (h.owner && h.handler) {
            // This runs inside setConnected(true) in connectSocket, so an escaping exception would
            // cut that attempt short before its counters are settled.
            try {
                h.handler(*this);
            } catch (const std::exception &e) {
                qCWarning(lcSocket) << "socket: resending the quote subscriptions failed:" << e.what();
            } catch (...) {
                qCWarning(lcSocket) << "socket: resending the quote subscriptions failed";
            }
        }
        // A retry may still be pending from the moment the previous link went down.
        m_reconnectTimer.stop();
        setReconnectAttempts(0);
    } else {
        m_heartbeatTimer.stop();
        scheduleReconnect();
    }
}

void WebSocketService::setResubscribeHandler(QObject *owner, std::function<void(WebSocketService &)> handler)
{
    // Replaces any earlier handler and does not call the new one; on a link already up it first
    // runs at the next connect.
    resubscribeHandler() = {owner, std::move(handler)};
}

// ---- reconnecting ----

timing::Ms WebSocketService::reconnectDelay(int attempts)
{
    // Gives 1 s for 0 attempts, 8 s for 3, and for 5 the 32 s are cut to 30 s. The clamp keeps the
    // shift within an int however high the count climbs.
    const int exponent = std::clamp(attempts, 0, 15);
    return std::min(kReconnectBaseDelay * (1 << exponent), kMaxReconnectDelay);
}

void WebSocketService::scheduleReconnect()
{
    // A failed handshake does not stop the attempts: the server may come
    // back, and the back-off keeps the retries rare.
    if (!isSignedIn()) {
        // Signing out ends the retries for good: this also stops the watchdog, which would
        // otherwise ask again every 5 s.
        stopSocket();
        return;
    }
    // A pending timer keeps its delay. Restarting it here would let the 5 s watchdog push a 30 s
    // back-off away forever.
    if (m_stopped || m_reconnectTimer.isActive())
        return;
    m_reconnectTimer.start(reconnectDelay(m_reconnectAttempts));
}

std::optional<timing::Ms> WebSocketService::pendingReconnectDelay() const
{
    if (!m_reconnectTimer.isActive())
        return std::nullopt;
    // The whole delay the timer was started with, not the time left.
    return m_reconnectTimer.interval();
}

void WebSocketService::recordFailure(Failure::Kind kind, const QString &message)
{
    // Holds the latest failure only, and a later successful connection does not clear it.
    m_lastFailure = Failure{kind, message};
}

// ---- heartbeat ----

bool WebSocketService::isLinkDead(qint64 lastMs, qint64 nowMs)
{
    // Whole seconds, rounded down: 60,999 ms gives 60 and the link lives, 61,000 ms gives 61 and
    // it is dead.
    return (nowMs - lastMs) / 1000 > kDeadLinkSeconds;
}

int WebSocketService::nextDebugCount(int count)
{
    // 4999 goes to 5000, and 5000 goes to 0.
    return count >= kDebugCounterWrap ? 0 : count + 1;
}

void WebSocketService::startHeartbeat()
{
    if (!m_heartbeatTimer.isActive())
        m_heartbeatTimer.start();
}

void WebSocketService::heartbeatTick()
{
    // Checked before sending. With no reply since connecting, the tick at 60 s still passes and
    // the one at 70 s closes the link.
    if (m_lastHeartbeatAt.isValid() && isLinkDead(m_lastHeartbeatAt.toMSecsSinceEpoch(), timing::nowMs())) {
        qCInfo(lcSocket) << "socket: no heartbeat reply for more than" << kDeadLinkSeconds << "s; closing the link";
        dropChannel();
        // Leads through onConnectedChanged to stopping this timer and scheduling a reconnect.
        setConnected(false);
        return;
    }
    if (developerModeUnlocked())
        setHeartbeatSentCount(nextDebugCount(m_heartbeatSentCount));
    sendKeepMessage();
}

void WebSocketService::onHeartbeatReply()
{
    // Moves the start of the dead-link count, so it is updated in every mode; the counters below
    // serve developer mode only.
    setLastHeartbeatAt(timing::now());
    if (developerModeUnlocked()) {
        setHeartbeatReplyCount(nextDebugCount(m_heartbeatReplyCount));
        setLastReplyAt(timing::now());
    }
}

// ---- connectivity and lifecycle ----

void WebSocketService::applyConnectivity(const QList<ConnectivityKind> &kinds)
{
    // The list can change while hasNetwork stays the same, so each has its own comparison and
    // signal.
    if (m_connectivity != kinds) {
        m_connectivity = kinds;
        Q_EMIT connectivityChanged();
    }
    const bool network = hasNetworkIn(kinds);
    if (m_hasNetwork != network) {
        m_hasNetwork = network;
        Q_EMIT hasNetworkChanged();
    }
}

void WebSocketService::onConnectivityEvent(const QList<ConnectivityKind> &kinds)
{
    applyConnectivity(kinds);
    // The new state is stored above even when no attempt follows.
    if (!hasNetworkIn(kinds) || m_connected || m_stopped)
        return;
    qCInfo(lcSocket) << "socket: network available; connecting now";
    m_reconnectTimer.stop();
    setReconnectAttempts(0);
    // Starts without regard to an attempt under way: the new number makes an older one drop its
    // ticket, and an older socket still opening is dropped once the new ticket is there.
    startInBackground(connectSocket(), QStringLiteral("socket connect"));
}

void WebSocketService::onSocketAppLifecycle(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::paused:
        // Monotonic time, so a change of the wall clock during the pause does not distort its
        // length.
        m_pausedAt = timing::monotonicMs();
        break;
    case AppLifecycleState::resumed: {
        if (!m_pausedAt)
            break;
        const qint64 seconds = (timing::monotonicMs() - *m_pausedAt) / 1000;
        m_pausedAt.reset();
        // Rounded down as well: 30.9 s is still a short pause. It keeps the attempt count, and
        // with it the back-off reached so far.
        if (seconds < kResumeProbeSeconds) {
            if (!m_connected)
                scheduleReconnect();
        } else if (m_connected) {
            sendKeepMessage(); // probes a link that may have died meanwhile
        } else {
            // After a long pause the back-off starts over at 1 s, unless a reconnect is already
            // pending, which keeps its delay.
            setReconnectAttempts(0);
            scheduleReconnect();
        }
        break;
    }
    case AppLifecycleState::detached:
        stopSocket();
        break;
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
        break;
    }
}

void WebSocketService::stopSocket()
{
    // The list is emptied as it is taken, so a repeated stop finds nothing left to disconnect.
    for (const auto &c : std::exchange(m_lifecycleConnections, {}))
        disconnect(c);
    // Must precede setConnected(false) below, whose handler calls scheduleReconnect and is held
    // back by this flag. An attempt waiting for its ticket also ends on it.
    setStopped(true);
    m_heartbeatTimer.stop();
    m_reconnectTimer.stop();
    m_watchdogTimer.stop();
    dropChannel();
    disconnect(m_connectivitySubscription);
    // The stream of a closed channel is not listened to any more; its end
    // is taken as reached.
    setConnected(false);
}

// ---- sending ----

void WebSocketService::sendSocketFrame(const SocketMessage<QJsonValue> &message)
{
    // Both are needed: a channel exists while still opening, and connected is still true for a
    // moment after dropChannel.
    if (!m_connected || !m_channel)
        return;
    try {
        m_channel->sendBinaryMessage(message.toJson());
    } catch (...) {
        // Nothing is queued or retried.
    }
}

void sendSocketMessage(WebSocketService &service, WebSocketActionTypeEnum action, const QJsonValue &content,
                       int msgType)
{
    SocketMessage<QJsonValue> message;
    message.action = enumCode(action);
    message.msgType = msgType;
    message.content = content;
    // Without a user id the field stays unset and is written as JSON null.
    if (auto *app = locator().find<AppStateController>(); app && !app->userId().isEmpty())
        message.fromUserId = app->userId();
    message.timestamp = QString::number(timing::nowMs());
    // Copied rather than read from the clock again, so the two are identical.
    message.msgId = message.timestamp;
    service.sendSocketFrame(message);
}

// ---- the ticket ----

QCoro::Task<ApiResponse<QString>> WebSocketService::requestSocketTicket()
{
    // The socket client shows no toast; any failure (transport, an
    // unreadable body) reads as code 10000 without a ticket.
    try {
        auto posting = SocketApiClient::instance().post(QStringLiteral("/ws-api/v1/auth/build-ticket"));
        const HttpReply reply = co_await std::move(posting); // unguarded: static
        co_return parseApiResponse<QString>(detail::replyObject(reply));
    } catch (...) {
    }
    // Reached only after an exception; turning it into an ordinary reply spares the callers a try
    // block of their own.
    co_return ApiResponse<QString>{10000, QString(), QString()};
}

QCoro::Task<QString> WebSocketService::fetchTicket()
{
    const ApiResponse<QString> reply = co_await requestSocketTicket(); // unguarded: static
    // A reply without data becomes an empty text, on which connectSocket ends the attempt.
    co_return reply.data.value_or(QString());
}

// ---- the developer page ----

void WebSocketService::touchHeartbeat()
{
    // Also puts off the dead-link check, which counts from this stamp.
    setLastHeartbeatAt(timing::now());
}

void WebSocketService::sendKeepMessage()
{
    sendSocketMessage(*this, WebSocketActionTypeEnum::keep, QString(), 0);
}

void WebSocketService::closeChannel()
{
    dropChannel();
    // Does not set stopped, so a link that was up is reconnected through the change signal. During
    // an opening connected is already false, and the watchdog takes over.
    setConnected(false);
}

QCoro::Task<> WebSocketService::reconnectNow()
{
    setReconnectAttempts(0);
    // Cleared first, since connectSocket would otherwise return at once.
    setStopped(false);
    QUORVI_AWAIT_ALIVE(const auto connected, connectSocket());
    connected.rethrow();
}

void WebSocketService::startReconnectNow()
{
    startInBackground(reconnectNow(), QStringLiteral("socket reconnect"));
}

bool WebSocketService::hasChannel() const
{
    // True for a channel that is still opening, too.
    return !m_channel.isNull();
}

std::optional<int> WebSocketService::channelCloseCode() const
{
    if (!m_channel || m_channel->state() != QAbstractSocket::UnconnectedState)
        return std::nullopt;
    return int(m_channel->closeCode());
}

QList<ConnectivityKind> WebSocketService::checkConnectivity() const
{
    // Leaves the stored connectivity and its signals untouched.
    return m_env.network ? m_env.network->current() : QList<ConnectivityKind>{ConnectivityKind::none};
}

void WebSocketService::cancelPendingReconnect()
{
    // Cancels this one delay only: while the watchdog runs and the link is down, its next tick
    // schedules another.
    m_reconnectTimer.stop();
}

// ---- state ----

bool WebSocketService::developerModeUnlocked() const
{
    auto *debug = locator().find<DebugSettingsController>();
    return debug && debug->developerModeUnlocked();
}

bool WebSocketService::isSignedIn() const
{
    // The environment's check takes precedence. Without it a missing controller counts as signed
    // out, which makes scheduleReconnect stop the socket.
    if (m_env.isSignedIn)
        return m_env.isSignedIn();
    auto *app = locator().find<AppStateController>();
    return app && app->isSignedIn();
}

// The value is stored before the signal, so slots read the new one. Setting an equal value does
// nothing, which also ends loops such as stopSocket called again from within its own
// setConnected(false).
#define QUORVI_SOCKET_SETTER(setter, member, signal)                                                                  \
    void WebSocketService::setter(decltype(member) v)                                                                 \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = v;                                                                                                    \
        Q_EMIT signal();                                                                                               \
    }

QUORVI_SOCKET_SETTER(setConnecting, m_connecting, connectingChanged)
QUORVI_SOCKET_SETTER(setConnected, m_connected, connectedChanged)
QUORVI_SOCKET_SETTER(setConnectTimedOut, m_connectTimedOut, connectTimedOutChanged)
QUORVI_SOCKET_SETTER(setConnectCount, m_connectCount, connectCountChanged)
QUORVI_SOCKET_SETTER(setHeartbeatSentCount, m_heartbeatSentCount, heartbeatSentCountChanged)
QUORVI_SOCKET_SETTER(setHeartbeatReplyCount, m_heartbeatReplyCount, heartbeatReplyCountChanged)
QUORVI_SOCKET_SETTER(setReconnectAttempts, m_reconnectAttempts, reconnectAttemptsChanged)
QUORVI_SOCKET_SETTER(setStopped, m_stopped, stoppedChanged)

#undef QUORVI_SOCKET_SETTER

void WebSocketService::setLastReplyAt(const QDateTime &v)
{
    // Validity is compared too, so a change between an empty and a set time is signalled even if
    // the two compare as equal.
    if (m_lastReplyAt == v && m_lastReplyAt.isValid() == v.isValid())
        return;
    m_lastReplyAt = v;
    Q_EMIT lastReplyAtChanged();
}

void WebSocketService::setLastHeartbeatAt(const QDateTime &v)
{
    // Signals on each call, with no comparison.
    m_lastHeartbeatAt = v;
    Q_EMIT lastHeartbeatAtChanged();
}

} // namespace quorvi

#include "websocketservice.moc"
