#pragma once

#include "apiresponse.h"
#include "enums.h"
#include "networkmonitor.h"
#include "socketdispatcher.h"
#include "socketmessage.h"
#include "timing.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace quorvi {

// States of the app's lifecycle the socket reacts to.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// The one authenticated WebSocket connection of the signed-in user.
//
// A per-user service: registered last of the per-user services at sign-in
// (its start hook connects) and removed at sign-out (its end hook closes the
// socket and cancels pending follow-up events). It fetches a one-time
// ticket from the socket API, opens socketUrl with "?ticket=" (encoded),
// keeps the link alive with a keep message every 10 s, closes a link whose
// last heartbeat reply is more than 60 s old, and reconnects after
// min(2^attempts, 30) s. A 5 s watchdog, network-regained events and
// resuming the app also bring a lost link back. Outgoing messages are binary
// frames of UTF-8 JSON; incoming frames go to its SocketDispatcher.
//
// Every observable below has a change signal (the developer page reads them).
class WebSocketService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(bool connectTimedOut READ connectTimedOut NOTIFY connectTimedOutChanged)
    Q_PROPERTY(int connectCount READ connectCount NOTIFY connectCountChanged)
    Q_PROPERTY(int heartbeatSentCount READ heartbeatSentCount NOTIFY heartbeatSentCountChanged)
    Q_PROPERTY(int heartbeatReplyCount READ heartbeatReplyCount NOTIFY heartbeatReplyCountChanged)
    Q_PROPERTY(QDateTime lastReplyAt READ lastReplyAt NOTIFY lastReplyAtChanged)
    Q_PROPERTY(QDateTime lastHeartbeatAt READ lastHeartbeatAt NOTIFY lastHeartbeatAtChanged)
    Q_PROPERTY(bool hasNetwork READ hasNetwork NOTIFY hasNetworkChanged)
    Q_PROPERTY(int reconnectAttempts READ reconnectAttempts NOTIFY reconnectAttemptsChanged)
    Q_PROPERTY(bool stopped READ stopped NOTIFY stoppedChanged)

public:
    static constexpr timing::Ms kHeartbeatInterval{10'000};
    static constexpr int kDeadLinkSeconds = 60; // a link is dead after more than this without a reply
    static constexpr int kMaxReconnectAttempts = 10;
    static constexpr timing::Ms kReconnectBaseDelay{1000};
    static constexpr timing::Ms kMaxReconnectDelay{30'000};
    static constexpr timing::Ms kWatchdogInterval{5000};
    static constexpr timing::Ms kReadyWait{10'000};
    static constexpr int kResumeProbeSeconds = 31;
    static constexpr int kDebugCounterWrap = 5000;
    // Largest frame and message taken in; past it the link closes with 1009
    // (too big) and the bytes are never handed on.
    static constexpr quint64 kMaxIncomingBytes = 1024 * 1024;

    // Fetches the ticket; an empty text when there is none.
    using TicketSource = std::function<QCoro::Task<QString>()>;

    // What the service talks to; each empty member takes the app's own.
    struct Environment {
        TicketSource ticketSource;                // fetchTicket
        std::shared_ptr<NetworkMonitor> network;  // PlatformNetworkMonitor
        std::function<bool()> isSignedIn;         // AppStateController::isSignedIn
        bool observeAppLifecycle = true;          // follow the app's pause, resume and quit
        timing::Ms readyWait = kReadyWait;        // how long an opening channel may take
    };

    // The last failure of an attempt (diagnostics).
    struct Failure {
        enum class Kind { io, handshake, ticket, attempts } kind = Kind::io;
        QString message;
    };

    WebSocketService();
    explicit WebSocketService(Environment environment, QObject *parent = nullptr);
    ~WebSocketService() override;

    // Start hook: follows the lifecycle and connectivity, connects, starts the watchdog.
    void onInit();
    // End hook (sign-out): stops the socket and cancels pending follow-ups.
    void onClose();

    // One connection attempt; completes when it has ended.
    QCoro::Task<> connectSocket();
    // Sends one frame while connected; nothing otherwise. Failures are swallowed.
    void sendSocketFrame(const SocketMessage<QJsonValue> &message);
    // Arranges the next attempt after the back-off unless one is pending.
    void scheduleReconnect();
    // Starts the periodic heartbeat unless it runs.
    void startHeartbeat();
    // Stops everything: no attempt starts afterwards. Closing the channel
    // makes `connected` false once the stream has ended.
    void stopSocket();
    void onSocketAppLifecycle(AppLifecycleState state);

    // The ticket from the socket API: POST "/ws-api/v1/auth/build-ticket"
    // without a body on SocketApiClient; its data is the ticket. Any failure
    // answers code 10000 with an empty ticket; no toast is shown.
    static QCoro::Task<ApiResponse<QString>> requestSocketTicket();
    // requestSocketTicket's ticket; empty when there is none.
    static QCoro::Task<QString> fetchTicket();

    // ---- the developer page ----
    // Sets lastHeartbeatAt to now.
    Q_INVOKABLE void touchHeartbeat();
    // Sends one keep message.
    Q_INVOKABLE void sendKeepMessage();
    // Closes the channel and sets connected false (the service reconnects).
    Q_INVOKABLE void closeChannel();
    // Resets the attempts, clears stopped and connects now.
    QCoro::Task<> reconnectNow();
    Q_INVOKABLE void startReconnectNow();
    // For the debug page: whether a channel exists, its close code (none
    // while it is open or when there is none), the platform's connectivity
    // asked now, and the pending reconnect cancelled.
    bool hasChannel() const;
    std::optional<int> channelCloseCode() const;
    QList<ConnectivityKind> checkConnectivity() const;
    void cancelPendingReconnect();

    bool connecting() const { return m_connecting; }
    bool connected() const { return m_connected; }
    bool connectTimedOut() const { return m_connectTimedOut; }
    int connectCount() const { return m_connectCount; }
    int heartbeatSentCount() const { return m_heartbeatSentCount; }
    int heartbeatReplyCount() const { return m_heartbeatReplyCount; }
    QDateTime lastReplyAt() const { return m_lastReplyAt; }
    QDateTime lastHeartbeatAt() const { return m_lastHeartbeatAt; }
    QList<ConnectivityKind> connectivity() const { return m_connectivity; }
    bool hasNetwork() const { return m_hasNetwork; }
    int reconnectAttempts() const { return m_reconnectAttempts; }
    bool stopped() const { return m_stopped; }
    std::optional<Failure> lastFailure() const { return m_lastFailure; }
    // The delay of the next scheduled attempt, when one is pending.
    std::optional<timing::Ms> pendingReconnectDelay() const;

    SocketDispatcher &dispatcher() { return m_dispatcher; }

    // The back-off before the attempt after `attempts` attempts: min(2^attempts, 30) s.
    static timing::Ms reconnectDelay(int attempts);
    // Whether a link whose last heartbeat was at lastMs is dead at nowMs
    // (more than 60 whole seconds).
    static bool isLinkDead(qint64 lastMs, qint64 nowMs);
    // A debug counter's next value: 5000 wraps to 0.
    static int nextDebugCount(int count);

    // Who resends the quote subscriptions each time the socket connects
    // (the market data's subscription manager installs itself). The handler
    // is forgotten when its owner is destroyed.
    static void setResubscribeHandler(QObject *owner, std::function<void(WebSocketService &)> handler);

Q_SIGNALS:
    void connectingChanged();
    void connectedChanged();
    void connectTimedOutChanged();
    void connectCountChanged();
    void heartbeatSentCountChanged();
    void heartbeatReplyCountChanged();
    void lastReplyAtChanged();
    void lastHeartbeatAtChanged();
    void connectivityChanged();
    void hasNetworkChanged();
    void reconnectAttemptsChanged();
    void stoppedChanged();

private:
    enum class OpenResult { open, failed, timedOut };

    QCoro::Task<OpenResult> waitUntilOpen(QWebSocket *socket);
    QWebSocket *openChannel(const QString &ticket);
    void dropChannel();
    void listenTo(QWebSocket *socket);
    void onChannelEnded(QWebSocket *socket);
    void onConnectedChanged();
    void heartbeatTick();
    void onHeartbeatReply();
    void applyConnectivity(const QList<ConnectivityKind> &kinds);
    void onConnectivityEvent(const QList<ConnectivityKind> &kinds);
    void recordFailure(Failure::Kind kind, const QString &message);
    bool developerModeUnlocked() const;
    bool isSignedIn() const;

    void setConnecting(bool v);
    void setConnected(bool v);
    void setConnectTimedOut(bool v);
    void setConnectCount(int v);
    void setHeartbeatSentCount(int v);
    void setHeartbeatReplyCount(int v);
    void setLastReplyAt(const QDateTime &v);
    void setLastHeartbeatAt(const QDateTime &v);
    void setReconnectAttempts(int v);
    void setStopped(bool v);

    Environment m_env;
    SocketDispatcher m_dispatcher;
    AppTimer m_heartbeatTimer;
    AppTimer m_reconnectTimer;
    AppTimer m_watchdogTimer;
    QPointer<QWebSocket> m_channel;
    QMetaObject::Connection m_connectivitySubscription;
    QList<QMetaObject::Connection> m_lifecycleConnections;

    bool m_connecting = true;
    bool m_connected = false;
    bool m_connectTimedOut = false;
    int m_connectCount = 0;
    int m_heartbeatSentCount = 0;
    int m_heartbeatReplyCount = 0;
    QDateTime m_lastReplyAt;
    QDateTime m_lastHeartbeatAt;
    QList<ConnectivityKind> m_connectivity{ConnectivityKind::none};
    bool m_hasNetwork = false;
    std::optional<Failure> m_lastFailure;
    int m_reconnectAttempts = 0;
    // The latest attempt's number, and whether it is still under way (its
    // ticket or its socket's opening awaited): the timers start no attempt
    // beside it, and an attempt a newer one replaced drops its late ticket.
    quint64 m_attempt = 0;
    bool m_attemptUnderWay = false;
    bool m_stopped = false;
    std::optional<qint64> m_pausedAt; // app time in ms
};

// Builds a SocketMessage (fromUserId the signed-in user's id, targetUserId
// none, timestamp and msgId the current time in milliseconds) and sends it
// through the service while connected.
void sendSocketMessage(WebSocketService &service, WebSocketActionTypeEnum action, const QJsonValue &content,
                       int msgType);

} // namespace quorvi
