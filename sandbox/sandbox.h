#pragma once

#include "reply.h"
#include "request.h"
#include "routes.h"
#include "socketserver.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

class QAbstractHttpServer;

namespace quorvi::sandbox {

class SandboxHttpServer;

// The local stand-in for the platform's servers: every area's routes (see
// routes.h) over in-memory demo data, on loopback. Tests run one in-process
// on a free port and script it; the program quorvi_sandbox runs one on 9999.
//
// Scripting, checked before the routes, by path (any method):
// - setReply: every request to the path gets this reply;
// - queueReply: the next request gets this reply once (queued replies come
//   before a setReply);
// - setHandler: a function decides per request.
// Every request is recorded, scripted or not.
class Sandbox : public QObject {
    Q_OBJECT
public:
    explicit Sandbox(QObject *parent = nullptr);
    ~Sandbox() override;

    // Listens on address:port (0 = a free port). Answers false when the port is taken.
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void stop();
    bool isRunning() const;
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QUrl origin() const;
    // Also listens on the second loopback address, 127.0.0.2, on the same
    // port (after start): a host that is not the platform's, for the pages
    // of others (block explorers, event pages). False when it cannot.
    bool listenOnForeignHost();
    // "http://127.0.0.2:<port>"
    QUrl foreignOrigin() const;
    QUrl appBaseUrl() const { return url(kAppBase); }
    QUrl authBaseUrl() const { return url(kAuthBase); }
    QUrl socketApiBaseUrl() const { return url(kSocketBase); }
    QUrl url(const QString &path) const;

    void setReply(const QString &path, Reply reply);
    void queueReply(const QString &path, Reply reply);
    void setHandler(const QString &path, Handler handler);
    void clearScripts(const QString &path = {});

    // Held replies (Reply::heldBack): how many of the path's wait, and
    // writing the oldest of them (false when none waits).
    int heldCount(const QString &path) const;
    bool releaseHeld(const QString &path);

    // Holding every answer: while on, each HTTP answer is held as
    // Reply::heldBack holds it (the request is recorded and its route run as
    // usual) until releaseAllHeld writes the answers held so far, all at
    // once: as they are, or each replaced by a failure (HTTP 500). A test
    // closes a page while all its requests are in flight, then lets the
    // answers reach what is left of it.
    enum class Release { asAnswered, asFailures };
    void setHolding(bool on) { m_holding = on; }
    bool isHolding() const { return m_holding; }
    // The paths of the held answers whose client is still connected.
    QStringList heldPaths() const;
    int heldCount() const { return int(heldPaths().size()); }
    // Writes every held answer; answers how many reached a client.
    int releaseAllHeld(Release how);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int countTo(const QString &path) const { return int(requestsTo(path).size()); }
    std::optional<RecordedRequest> lastRequestTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // Per-sandbox state of one area (demo users, wallets ...), made on first use.
    template <typename T>
    T &state()
    {
        auto &slot = m_states[typeid(T).name()];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void *p) { delete static_cast<T *>(p); });
        return *static_cast<T *>(slot.get());
    }

    // WebSocket upgrades on this path are handed to the server's
    // newWebSocketConnection signal instead of the routes.
    void acceptWebSockets(const QString &path) { m_webSocketPaths.insert(path); }
    bool acceptsWebSockets(const QString &path) const { return m_webSocketPaths.contains(path); }
    QAbstractHttpServer *httpServer() const;

    // The socket side: tickets, the WebSocket path, heartbeat replies,
    // scripted pushes and the log of frames the clients sent.
    SocketServer &sockets() { return *m_sockets; }

    Routes &routes() { return m_routes; }

Q_SIGNALS:
    void requestReceived(const quorvi::sandbox::RecordedRequest &request);

private:
    friend class SandboxHttpServer;
    Reply answer(RecordedRequest &request);

    std::unique_ptr<SandboxHttpServer> m_server;
    quint16 m_port = 0;
    Routes m_routes;
    QList<RecordedRequest> m_requests;
    std::map<QString, std::deque<Reply>> m_queued;
    std::map<QString, Reply> m_fixed;
    std::map<QString, Handler> m_handlers;
    std::map<std::string, std::shared_ptr<void>> m_states;
    QSet<QString> m_webSocketPaths;
    bool m_holding = false;
    std::unique_ptr<SocketServer> m_sockets;
};

} // namespace quorvi::sandbox
