/*
 * Runs a local HTTP server that records each request and answers it from scripts or from the
 * registered routes. SandboxHttpServer turns a Qt request into a RecordedRequest and passes it to
 * Sandbox::answer, which picks the reply; the server then writes it, delays it, holds it for a
 * later release or leaves it unanswered. WebSocket upgrades skip that path and are decided by the
 * SocketServer. Scripts and recorded requests belong to the Sandbox and survive a stop, while held
 * replies belong to the server and go with it.
 */
#include "sandbox.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorvi::sandbox {

namespace {

QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

} // namespace

// Answers through makeResponder only while the client's socket still exists:
// a delayed answer to a client that gave up must not touch a freed socket.
// The request object lives as long as its socket.
class SandboxHttpServer : public QAbstractHttpServer {
public:
    explicit SandboxHttpServer(Sandbox *owner) : m_owner(owner) {}

    // A held reply (Reply::heldBack, or any while the sandbox holds them
    // all); its request is used only while its socket lives (as a delayed
    // one's is).
    struct Held {
        QString path;
        // Not owned, and valid only while `socket` is non-null, so test the socket before
        // following it. The QPointer turns null by itself when Qt deletes the socket.
        const QHttpServerRequest *request;
        QPointer<QTcpSocket> socket;
        Reply reply;
    };

protected:
    // Returning true tells Qt that the request is taken care of, even if nothing has been written
    // yet; false passes it on to missingHandler.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString path = request.url().path();
        RecordedRequest rec;
        rec.method = methodName(request.method());
        rec.path = path;
        // `path` is decoded and is the key for scripts and holds; this keeps the escapes. A
        // request for /files/a%20b has the path "/files/a b" and this text unchanged.
        rec.encodedPath = request.url().path(QUrl::FullyEncoded);
        rec.query = request.query();
        rec.headers = request.headers();
        rec.body = request.body();

        if (!request.value("upgrade").isEmpty() && m_owner->acceptsWebSockets(path)) {
            // Recorded like any request; a refusal is answered by missingHandler,
            // which Qt calls when this returns false.
            m_owner->m_requests.append(rec);
            Q_EMIT m_owner->requestReceived(rec);
            // 0 accepts the upgrade; any other value is the HTTP status to refuse with, kept in
            // m_refusal until missingHandler writes it. Scripted replies do not apply here, since
            // answer() is not called.
            m_refusal = m_owner->sockets().decideUpgrade(rec.query.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded));
            return m_refusal == 0; // accepted: handed over to newWebSocketConnection
        }

        // The handler runs now, whatever happens to its reply: a delayed, held or withheld answer
        // hides work that is already done.
        const Reply reply = m_owner->answer(rec);

        QPointer<QTcpSocket> guard(socket);
        const QHttpServerRequest *req = &request;
        if (reply.withhold)
            return true;
        // Holding is tested before the delay, so a held reply goes out at once when released,
        // without its delayMs.
        if (reply.held || m_owner->isHolding()) {
            m_held.push_back({path, req, guard, reply});
            return true;
        }
        if (reply.delayMs <= 0) {
            write(*req, guard, reply);
            return true;
        }
        // The callback uses the static write() and no server member, because stop() may have
        // destroyed this server before the timer fires. With m_owner as context, the timer is
        // dropped if the Sandbox itself goes first.
        QTimer::singleShot(reply.delayMs, m_owner, [req, guard, reply] { write(*req, guard, reply); });
        return true;
    }

public:
    int heldCount(const QString &path) const
    {
        return int(std::count_if(m_held.begin(), m_held.end(), [&](const Held &h) { return h.path == path; }));
    }
    // Releases the oldest held reply for the path, one per call. True means one was found, not
    // that it was delivered: write() silently does nothing if the client has gone.
    bool releaseHeld(const QString &path)
    {
        const auto it = std::find_if(m_held.begin(), m_held.end(), [&](const Held &h) { return h.path == path; });
        if (it == m_held.end())
            return false;
        // Copied before the erase, which invalidates the iterator.
        const Held held = *it;
        m_held.erase(it);
        write(*held.request, held.socket, held.reply);
        return true;
    }

protected:
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Only a refused WebSocket upgrade gets here (every other request is handled).
        if (m_refusal != 0)
            write(request, QPointer<QTcpSocket>(socket), Reply::html(std::exchange(m_refusal, 0)));
    }

public:
    // Answers kept back whose client is still connected.
    std::vector<const Held *> waiting() const
    {
        // The pointers lead into m_held and are good only until a reply is held or released.
        std::vector<const Held *> out;
        for (const Held &h : m_held)
            if (h.socket && h.socket->state() == QAbstractSocket::ConnectedState)
                out.push_back(&h);
        return out;
    }
    int releaseAllHeld(Sandbox::Release how)
    {
        // Taking the whole list first means a reply that gets held during the loop lands in the
        // new list and cannot disturb the iteration. Replies to clients that have gone are
        // discarded and not counted.
        const std::vector<Held> held = std::exchange(m_held, {});
        int written = 0;
        for (const Held &h : held) {
            if (!h.socket || h.socket->state() != QAbstractSocket::ConnectedState)
                continue;
            write(*h.request, h.socket, how == Sandbox::Release::asFailures ? Reply::html(500) : h.reply);
            ++written;
        }
        return written;
    }

private:
    static void write(const QHttpServerRequest &request, const QPointer<QTcpSocket> &socket, const Reply &reply)
    {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // abort() closes the socket without a status line, so the client sees a broken connection
        // and not an HTTP error.
        if (reply.dropConnection) {
            socket->abort();
            return;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        bool hasType = false;
        // Header names ignore case, so a reply's own "content-type" also counts and is not
        // followed by a second one.
        for (const auto &[k, v] : reply.headers) {
            hasType = hasType || k.compare("Content-Type", Qt::CaseInsensitive) == 0;
            responder.writeHeader(k, v);
        }
        if (!hasType && !reply.body.isEmpty())
            responder.writeHeader("Content-Type", "application/json");
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeBody(reply.body);
    }

    Sandbox *m_owner;
    int m_refusal = 0; // status of the upgrade being refused
    std::vector<Held> m_held;
};

Sandbox::Sandbox(QObject *parent) : QObject(parent), m_sockets(std::make_unique<SocketServer>(*this))
{
    for (RouteRegistration fn : RouteRegistrar::all())
        fn(m_routes);
}

// Stops while all members still exist, since stop() needs both the socket server and the HTTP
// server.
Sandbox::~Sandbox()
{
    stop();
}

int Sandbox::heldCount(const QString &path) const
{
    return m_server ? m_server->heldCount(path) : 0;
}

bool Sandbox::releaseHeld(const QString &path)
{
    return m_server && m_server->releaseHeld(path);
}

// Starting a running sandbox restarts it, which loses its held replies. Port 0 lets the system
// choose a free one; origin() then gives the real port. On failure the server is removed again, so
// isRunning() is false.
bool Sandbox::start(quint16 port, const QHostAddress &address)
{
    stop();
    m_server = std::make_unique<SandboxHttpServer>(this);
    m_port = m_server->listen(address, port);
    if (m_port == 0) {
        m_server.reset();
        return false;
    }
    m_sockets->attach(m_server.get());
    return true;
}

void Sandbox::stop()
{
    if (!m_server)
        return;
    // The socket server lets go of the HTTP server before that is destroyed.
    m_sockets->detach();
    for (QTcpServer *s : m_server->servers())
        s->close();
    m_server.reset();
    m_port = 0;
}

bool Sandbox::isRunning() const
{
    return m_server != nullptr;
}

QUrl Sandbox::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

// Adds a second loopback address on the same port to the running server. Clients see another host,
// but requests reach the same routes, scripts and records.
bool Sandbox::listenOnForeignHost()
{
    return m_server && m_server->listen(QHostAddress(QStringLiteral("127.0.0.2")), m_port) == m_port;
}

QUrl Sandbox::foreignOrigin() const
{
    return QUrl(QStringLiteral("http://127.0.0.2:%1").arg(m_port));
}

QUrl Sandbox::url(const QString &path) const
{
    QUrl u = origin();
    u.setPath(path);
    return u;
}

QAbstractHttpServer *Sandbox::httpServer() const
{
    return m_server.get();
}

// Answers every later request to the path, whatever its method, until replaced or cleared; replies
// queued with queueReply go first.
void Sandbox::setReply(const QString &path, Reply reply)
{
    m_fixed[path] = std::move(reply);
}

void Sandbox::queueReply(const QString &path, Reply reply)
{
    m_queued[path].push_back(std::move(reply));
}

void Sandbox::setHandler(const QString &path, Handler handler)
{
    m_handlers[path] = std::move(handler);
}

// An empty path clears the scripts of all paths. Recorded requests and replies already held stay.
void Sandbox::clearScripts(const QString &path)
{
    if (path.isEmpty()) {
        m_queued.clear();
        m_fixed.clear();
        m_handlers.clear();
        return;
    }
    m_queued.erase(path);
    m_fixed.erase(path);
    m_handlers.erase(path);
}

// Lists a path once per waiting reply, so it can appear twice. Clients that have disconnected are
// left out here, while heldCount still counts them.
QStringList Sandbox::heldPaths() const
{
    QStringList out;
    if (m_server)
        for (const auto *h : m_server->waiting())
            out << h->path;
    return out;
}

int Sandbox::releaseAllHeld(Release how)
{
    return m_server ? m_server->releaseAllHeld(how) : 0;
}

QList<RecordedRequest> Sandbox::requestsTo(const QString &path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

std::optional<RecordedRequest> Sandbox::lastRequestTo(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path)
            return *it;
    return std::nullopt;
}

// Picks the reply in a fixed order: queued, fixed, scripted handler, then route. Scripts are
// looked up by path alone, so they answer any method and also paths without a route.
Reply Sandbox::answer(RecordedRequest &request)
{
    bool methodAllowed = false;
    // Matching comes before the append, so the recorded copy includes what the match writes into
    // the request.
    const Handler *route = m_routes.match(request, &methodAllowed);
    m_requests.append(request);
    Q_EMIT requestReceived(request);

    // Each queued reply serves one request. With two queued and one fixed, the first two requests
    // get the queued ones in order and the third gets the fixed one.
    if (auto q = m_queued.find(request.path); q != m_queued.end() && !q->second.empty()) {
        Reply r = std::move(q->second.front());
        q->second.pop_front();
        return r;
    }
    if (auto f = m_fixed.find(request.path); f != m_fixed.end())
        return f->second;
    if (auto h = m_handlers.find(request.path); h != m_handlers.end())
        return h->second(*this, request);
    if (route)
        return (*route)(*this, request);
    return Reply::html(methodAllowed ? 405 : 404);
}

} // namespace quorvi::sandbox
