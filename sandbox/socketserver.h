#pragma once

#include "routes.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWebSocket>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractHttpServer;
class QTimer;

namespace quorvi::sandbox {

class Sandbox;

// The platform's socket side of one sandbox.
//
// - Tickets: POST "/quorvi-bff-socket/ws-api/v1/auth/build-ticket" (routes/
//   socket.cpp) issues a one-time ticket to a signed-in user; an upgrade on
//   "/quorvi-bff-socket/ws" needs "?ticket=" with an unused one (else 401).
// - Heartbeat: a keep frame (action 1) is answered with a keep frame, unless
//   a test switched the replies off.
// - Scripting: pushes of any action and msgType (or raw bytes, text frames
//   included) to every client, dropped connections, refused upgrades.
// - A log of every frame the clients sent, subscriptions included.
// - Demo: live-looking ticker and depth pushes for the subscribed tickers.
class SocketServer : public QObject {
    Q_OBJECT
public:
    // One frame a client sent.
    struct ReceivedFrame {
        QByteArray bytes;
        bool binary = true;
        QJsonObject json; // empty when the bytes are no JSON object
        int action() const;
        int msgType() const;
    };

    static QString path(); // "/quorvi-bff-socket/ws"
    static QString ticketPath(); // "/quorvi-bff-socket/ws-api/v1/auth/build-ticket"

    explicit SocketServer(Sandbox &sandbox);
    ~SocketServer() override;

    // Sandbox::start hands over each new HTTP server; stop drops every client.
    void attach(QAbstractHttpServer *server);
    void detach();

    // ---- tickets and upgrades ----
    // A fresh one-time ticket for the user; it holds characters that must be
    // percent-encoded in a URL ("+", "/", "=").
    QString issueTicket(const QString &userId);
    // Makes a scripted ticket acceptable once.
    void allowTicket(const QString &ticket);
    // When off, any upgrade is accepted (default on).
    void setTicketRequired(bool required) { m_ticketRequired = required; }
    // Refuses every upgrade with this HTTP status until set back to 0.
    void refuseUpgrades(int status = 403) { m_refuseStatus = status; }
    int upgradesAccepted() const { return m_upgradesAccepted; }
    int upgradesRefused() const { return m_upgradesRefused; }
    // The status an upgrade request gets: 0 accepts it.
    int decideUpgrade(const QString &ticket);

    // ---- connections ----
    int clientCount() const { return int(m_clients.size()); }
    // The user of each connection's ticket (empty when tickets are off).
    QStringList clientUsers() const;
    // Closes every client connection without a close frame.
    void dropConnections();
    // Closes every client connection with a close frame.
    void closeConnections();
    // The close code of each connection that has ended, in order (what the
    // client's close frame said; 1006 without one).
    const QList<int> &closeCodes() const { return m_closeCodes; }

    // ---- heartbeat ----
    void setHeartbeatReplies(bool on) { m_heartbeatReplies = on; }
    bool heartbeatReplies() const { return m_heartbeatReplies; }

    // ---- pushes, to every client ----
    // A frame as the platform sends it: {"action", "fromUserId", "targetUserId",
    // "timestamp" (milliseconds as text), "msgType", "msgId", "content"}.
    static QJsonObject frame(int action, int msgType, const QJsonValue &content);
    void push(const QJsonObject &frame);
    void push(int action, int msgType, const QJsonValue &content);
    void pushRaw(const QByteArray &bytes, bool binary = true);

    // ---- the log of frames the clients sent ----
    const QList<ReceivedFrame> &received() const { return m_received; }
    // Frames with this action (and msgType when given).
    QList<ReceivedFrame> receivedWith(int action, std::optional<int> msgType = std::nullopt) const;
    int keepCount() const { return int(receivedWith(1).size()); }
    // The union of the tickers of every subscription of that msgType (1 quotes, 3 depth).
    QStringList subscribedTickers(int msgType = 1) const;
    // What the clients are subscribed to now (1 quotes, 3 depth), sorted:
    // each message replaces the sets of the kinds its tickers belong to.
    QStringList activeTickers(int msgType = 1) const;
    void clearLog() { m_received.clear(); }

    // ---- demo feed ----
    // Sends, every intervalMs (real time), a ticker push for every ticker a
    // client subscribed to quotes and a depth push for every depth subscription.
    void setLiveQuotes(bool on, int intervalMs = 1000);
    // The ticker's present prices, as the list endpoints show them: "ask",
    // "bid", "change" and "percent" as texts.
    QJsonObject currentQuote(const QString &ticker);
    // The ticker's day so far, as its pushes carry it: "open", "high",
    // "low" and "close" (the price now) as numbers, "volume" and
    // "quoteVolume" as texts, "number" (the turnover in whole units of the
    // quote currency) as a number.
    QJsonObject currentDay(const QString &ticker);
    // On: every price also moves with the time that passed, one step a
    // second, whether a client follows it or not, as a market does (the
    // demo); off (tests): a price moves only with the pushes made of it.
    // `clock` answers the time in ms since the epoch (the system clock when
    // empty; tests give their own).
    void setDriftWithTime(bool on, std::function<qint64()> clock = {});
    // One step of the ticker's walk, pushed at once to every client (what
    // the demo feed does for the subscribed tickers, for tests that move a
    // price themselves).
    void pushQuote(const QString &ticker);
    // The market kind code (MarketTypeEnum) the demo gives a ticker.
    static int demoMarketType(const QString &ticker);

Q_SIGNALS:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(const quorvi::sandbox::SocketServer::ReceivedFrame &frame);
    // After the feed (or pushQuote) pushed new prices: the tickers that moved.
    void quotesPushed(const QStringList &tickers);

private:
    struct Client {
        std::unique_ptr<QWebSocket> socket;
        QString userId;
        // Per market kind (MarketTypeEnum code), what the client subscribed.
        std::map<int, QSet<QString>> quoteTickers;
        std::map<int, QSet<QString>> depthTickers;
    };
    struct Walk {
        double price = 0;
        double mark = 0; // where the walk started
        double open = 0;
        double high = 0;
        double low = 0;
        double volume = 0;     // traded today
        double dayVolume = 0;  // what a whole day trades, for the pace
        double swing = 1;      // the kind's day range against a stock's, for the step
        qint64 movedAt = 0;    // ms of the last step taken for the time
    };

    void takePending();
    static void applySubscription(std::map<int, QSet<QString>> &sets, const QJsonArray &list);
    void onFrame(QWebSocket *socket, const QByteArray &bytes, bool binary);
    void removeClient(QWebSocket *socket);
    void sendTo(QWebSocket *socket, const QJsonObject &frame);
    QList<QPointer<QWebSocket>> liveSockets() const;
    void tickLiveQuotes();
    Walk &walkFor(const QString &ticker);
    // One small random step of the price, and a second's share of the day's volume.
    static void step(Walk &w);
    // The steps of the time since the walk last moved (setDriftWithTime).
    void catchUp(Walk &w);
    QJsonObject tickerContent(const QString &ticker);
    QJsonObject depthContent(const QString &ticker);

    Sandbox &m_sandbox;
    QAbstractHttpServer *m_server = nullptr;
    std::vector<Client> m_clients;
    QHash<QString, QString> m_tickets;  // unused ticket -> user id
    QHash<QString, QString> m_consumed; // ticket of an accepted upgrade -> user id
    bool m_ticketRequired = true;
    int m_refuseStatus = 0;
    int m_upgradesAccepted = 0;
    int m_upgradesRefused = 0;
    bool m_heartbeatReplies = true;
    QList<ReceivedFrame> m_received;
    QList<int> m_closeCodes;
    QTimer *m_liveTimer = nullptr;
    std::map<QString, Walk> m_walks;
    bool m_driftWithTime = false;
    std::function<qint64()> m_clock;
};

} // namespace quorvi::sandbox
