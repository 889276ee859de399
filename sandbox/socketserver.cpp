/*
 * Admits WebSocket clients by one-use ticket, logs their frames, and sends them heartbeat replies,
 * scripted pushes and demo prices. A ticket passes from m_tickets through decideUpgrade to
 * m_consumed, where takePending picks up its user for the new client. Subscription frames fill
 * that client's ticker sets in onFrame, and tickLiveQuotes reads the sets on a timer. The quotes,
 * day figures and order books share one random walk per ticker in m_walks, so a pushed price and a
 * later currentQuote agree. New clients are taken only while a server is attached.
 */
#include "socketserver.h"

#include "marketdata.h"
#include "sandbox.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>
#include <cmath>

namespace quorvi::sandbox {

namespace {

// Reads the wall clock even when setDriftWithTime has installed another, so times in frames do not
// follow a scripted clock.
QString nowMsText()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

struct DemoInstrument {
    const char *ticker;
    int marketType; // MarketTypeEnum: 0 forex, 1 spot, 2 crypto, 3 stock, 4 etf, 5 fund, 6 indices
    double price;
};

// Asked only where findDemoTicker has no match; the prices are starting points for walks, not
// fixed quotes.
constexpr DemoInstrument kDemoInstruments[] = {
    {"EURUSD", 0, 1.0862},  {"GBPUSD", 0, 1.2714},   {"USDJPY", 0, 151.32}, {"AUDUSD", 0, 0.6581},
    {"XAUUSD", 1, 2331.4},  {"XAGUSD", 1, 27.41},    {"BTCUSDT", 2, 67250}, {"ETHUSDT", 2, 3480.5},
    {"SOLUSDT", 2, 152.3},  {"AAPL", 3, 189.84},     {"TSLA", 3, 177.29},   {"NVDA", 3, 903.56},
    {"MSFT", 3, 421.43},    {"AMZN", 3, 182.41},     {"SPY", 4, 512.3},     {"QQQ", 4, 438.9},
    {"VFIAX", 5, 468.2},    {"US500", 6, 5204.3},    {"NAS100", 6, 18120.5}, {"HK50", 6, 17650},
};

// Ignores case and answers null for an unknown ticker. The pointer refers to the static table, so
// nobody frees it.
const DemoInstrument *demoInstrument(const QString &ticker)
{
    for (const auto &i : kDemoInstruments)
        if (ticker.compare(QLatin1String(i.ticker), Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

int priceDigits(int marketType, double price)
{
    if (marketType == 0)
        return price > 20 ? 3 : 5;
    if (price < 0.01)
        return 8;
    return price < 1 ? 5 : 2;
}

} // namespace

// Answers -1 for a missing or non-numeric field, and so for a frame that was no JSON object; an
// absent action is thus never mistaken for 0.
int SocketServer::ReceivedFrame::action() const
{
    return json.value(QStringLiteral("action")).toInt(-1);
}

int SocketServer::ReceivedFrame::msgType() const
{
    return json.value(QStringLiteral("msgType")).toInt(-1);
}

QString SocketServer::path()
{
    return socketPath(QStringLiteral("/ws"));
}

QString SocketServer::ticketPath()
{
    return socketPath(QStringLiteral("/ws-api/v1/auth/build-ticket"));
}

// Without this registration an upgrade on the path would go to the routes instead of the
// newWebSocketConnection signal that attach listens to.
SocketServer::SocketServer(Sandbox &sandbox) : m_sandbox(sandbox)
{
    m_sandbox.acceptWebSockets(path());
}

SocketServer::~SocketServer()
{
    detach();
}

// Detaching first means a second attach cannot leave the old server's signal connected or its
// clients in the list. Null is allowed and just leaves this detached.
void SocketServer::attach(QAbstractHttpServer *server)
{
    detach();
    m_server = server;
    if (m_server)
        connect(m_server, &QAbstractHttpServer::newWebSocketConnection, this, &SocketServer::takePending);
}

// Intake stops before the clients are dropped, so none can join while the list is being emptied.
void SocketServer::detach()
{
    if (m_server)
        disconnect(m_server, nullptr, this, nullptr);
    m_server = nullptr;
    dropConnections();
}

QString SocketServer::issueTicket(const QString &userId)
{
    QByteArray raw(18, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    // "+/" and a padding "=" always appear, so the client has to encode.
    const QString ticket = QString::fromLatin1(raw.toBase64()) + QStringLiteral("+/=");
    m_tickets.insert(ticket, userId);
    return ticket;
}

// Admits a ticket chosen by the caller. It has no user, so its client appears as an empty entry in
// clientUsers.
void SocketServer::allowTicket(const QString &ticket)
{
    m_tickets.insert(ticket, QString());
}

// Answers 0 to accept, otherwise the HTTP status to refuse with. A set m_refuseStatus wins over
// the ticket check and leaves the ticket unspent; with tickets not required, the ticket is not
// looked at and the client gets no user.
int SocketServer::decideUpgrade(const QString &ticket)
{
    int status = m_refuseStatus;
    if (status == 0 && m_ticketRequired) {
        const auto it = m_tickets.find(ticket);
        if (ticket.isEmpty() || it == m_tickets.end()) {
            status = 401;
        } else {
            // The user is copied before the erase, which invalidates the iterator. takePending
            // needs it later, when the accepted socket arrives.
            m_consumed.insert(ticket, it.value());
            m_tickets.erase(it); // one use only
        }
    }
    ++(status == 0 ? m_upgradesAccepted : m_upgradesRefused);
    return status;
}

QStringList SocketServer::clientUsers() const
{
    QStringList out;
    for (const Client &c : m_clients)
        out << c.userId;
    return out;
}

void SocketServer::takePending()
{
    if (!m_server)
        return;
    // One signal may find several sockets waiting, so the queue is drained until it yields null.
    while (auto socket = m_server->nextPendingWebSocketConnection()) {
        QWebSocket *ws = socket.get();
        // Full decoding turns %2B, %2F and %3D back into the characters issueTicket used;
        // otherwise the lookup in m_consumed would miss.
        const QString ticket = QUrlQuery(ws->requestUrl()).queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
        Client client;
        // Removes the entry as it reads it, and gives an empty user when the ticket was never
        // checked.
        client.userId = m_consumed.take(ticket);
        client.socket = std::move(socket);
        connect(ws, &QWebSocket::binaryMessageReceived, this, [this, ws](const QByteArray &b) { onFrame(ws, b, true); });
        connect(ws, &QWebSocket::textMessageReceived, this,
                [this, ws](const QString &t) { onFrame(ws, t.toUtf8(), false); });
        connect(ws, &QWebSocket::disconnected, this, [this, ws] { removeClient(ws); });
        m_clients.push_back(std::move(client));
        // Emitted once the client is in the list, so a listener can push to it at once.
        Q_EMIT clientConnected();
    }
}

// A socket not in the list is ignored, so a repeated call neither logs a second close code nor
// emits again.
void SocketServer::removeClient(QWebSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(), [socket](const Client &c) { return c.socket.get() == socket; });
    if (it == m_clients.end())
        return;
    m_closeCodes.append(int(socket->closeCode()));
    // Not deleted inside its own signal.
    QWebSocket *released = it->socket.release();
    // Until the event loop deletes the socket it could still signal; cutting its connections keeps
    // its late frames out of onFrame.
    released->disconnect(this);
    released->deleteLater();
    m_clients.erase(it);
    Q_EMIT clientDisconnected();
}

void SocketServer::dropConnections()
{
    while (!m_clients.empty()) {
        QWebSocket *ws = m_clients.back().socket.get();
        // Disconnected before the abort so that the abort's own signal does not enter
        // removeClient; the direct call below then removes each client and ends the loop.
        ws->disconnect(this);
        ws->abort();
        removeClient(ws);
    }
}

// Starts an orderly close, unlike dropConnections. Clients leave the list through removeClient
// when their disconnected signal comes.
void SocketServer::closeConnections()
{
    for (const Client &c : m_clients)
        c.socket->close(QWebSocketProtocol::CloseCodeGoingAway);
}

// Logs every frame, but acts only on binary ones from a client still in the list. Text frames and
// malformed JSON are therefore visible to a test without changing any subscription.
void SocketServer::onFrame(QWebSocket *socket, const QByteArray &bytes, bool binary)
{
    ReceivedFrame f;
    f.bytes = bytes;
    f.binary = binary;
    f.json = QJsonDocument::fromJson(bytes).object();
    m_received.append(f);

    const auto it = std::find_if(m_clients.begin(), m_clients.end(), [socket](const Client &c) { return c.socket.get() == socket; });
    if (binary && it != m_clients.end()) {
        if (f.action() == 1 && m_heartbeatReplies) {
            // A heartbeat is answered to its sender alone, and only while m_heartbeatReplies is
            // on.
            sendTo(socket, frame(1, 0, QString()));
        } else if (f.action() == 3 && (f.msgType() == 1 || f.msgType() == 3)) {
            // Subscriptions use msgType 1 for quotes and 3 for depth, while the frames pushed in
            // return carry 0 and 2.
            applySubscription(f.msgType() == 1 ? it->quoteTickers : it->depthTickers,
                              f.json.value(QStringLiteral("content")).toObject().value(QStringLiteral("tickerList")).toArray());
        }
    }
    // Comes last, so listeners find the frame logged and the subscriptions already changed.
    Q_EMIT frameReceived(f);
}

// As the platform does: a message replaces the set of each market kind its
// tickers belong to and leaves the other kinds alone. An empty list names no
// kind, so it ends every subscription of its msgType.
void SocketServer::applySubscription(std::map<int, QSet<QString>> &sets, const QJsonArray &list)
{
    // Grouping first lets several tickers of one kind replace the old set together instead of each
    // other. With {2: A, 3: B} held, a message naming C and D of kind 3 leaves {2: A, 3: C and D}.
    std::map<int, QSet<QString>> incoming;
    for (const QJsonValue &t : list)
        if (t.isString())
            incoming[demoMarketType(t.toString())].insert(t.toString());
    // A list holding no strings counts as empty too, and clears all kinds.
    if (incoming.empty()) {
        sets.clear();
        return;
    }
    for (auto &[kind, tickers] : incoming)
        sets[kind] = std::move(tickers);
}

// What clients hold right now, merged over all of them, where subscribedTickers reads the frame
// log. Any msgType other than 1 means depth. Sorting gives a fixed order, which QSet does not.
QStringList SocketServer::activeTickers(int msgType) const
{
    QStringList out;
    for (const Client &c : m_clients)
        for (const auto &[kind, set] : msgType == 1 ? c.quoteTickers : c.depthTickers)
            for (const QString &t : set)
                if (!out.contains(t))
                    out << t;
    out.sort();
    return out;
}

// The timestamp doubles as msgId, so frames built in the same millisecond share an id.
QJsonObject SocketServer::frame(int action, int msgType, const QJsonValue &content)
{
    const QString ts = nowMsText();
    return QJsonObject{
        {QStringLiteral("action"), action},
        {QStringLiteral("fromUserId"), QJsonValue::Null},
        {QStringLiteral("targetUserId"), QJsonValue::Null},
        {QStringLiteral("timestamp"), ts},
        {QStringLiteral("msgType"), msgType},
        {QStringLiteral("msgId"), ts},
        {QStringLiteral("content"), content},
    };
}

void SocketServer::sendTo(QWebSocket *socket, const QJsonObject &f)
{
    socket->sendBinaryMessage(QJsonDocument(f).toJson(QJsonDocument::Compact));
}

void SocketServer::push(const QJsonObject &f)
{
    pushRaw(QJsonDocument(f).toJson(QJsonDocument::Compact), true);
}

void SocketServer::push(int action, int msgType, const QJsonValue &content)
{
    push(frame(action, msgType, content));
}

// Sends the bytes unchecked, so a script can push malformed frames. As text they pass through
// UTF-8 decoding, which replaces invalid sequences; only binary delivers them unchanged.
void SocketServer::pushRaw(const QByteArray &bytes, bool binary)
{
    for (QWebSocket *ws : liveSockets()) {
        if (binary)
            ws->sendBinaryMessage(bytes);
        else
            ws->sendTextMessage(QString::fromUtf8(bytes));
    }
}

QList<QPointer<QWebSocket>> SocketServer::liveSockets() const
{
    // Guarded copies: a failing send may drop a client while we iterate.
    QList<QPointer<QWebSocket>> out;
    for (const Client &c : m_clients)
        out << QPointer<QWebSocket>(c.socket.get());
    return out;
}

// Keeps the order of arrival; without a msgType, every frame of the action matches.
QList<SocketServer::ReceivedFrame> SocketServer::receivedWith(int action, std::optional<int> msgType) const
{
    QList<ReceivedFrame> out;
    for (const ReceivedFrame &f : m_received)
        if (f.action() == action && (!msgType || f.msgType() == *msgType))
            out.append(f);
    return out;
}

// Collects tickers asked for in any logged subscription, in order of first mention. Later
// replacements or empty lists take nothing away, and text frames count although onFrame does not
// apply them.
QStringList SocketServer::subscribedTickers(int msgType) const
{
    QStringList out;
    for (const ReceivedFrame &f : receivedWith(3, msgType)) {
        const QJsonArray list = f.json.value(QStringLiteral("content")).toObject().value(QStringLiteral("tickerList")).toArray();
        for (const QJsonValue &t : list)
            if (t.isString() && !out.contains(t.toString()))
                out << t.toString();
    }
    return out;
}

// ---- demo feed ----

void SocketServer::setLiveQuotes(bool on, int intervalMs)
{
    if (!on) {
        delete m_liveTimer;
        m_liveTimer = nullptr;
        return;
    }
    if (!m_liveTimer) {
        m_liveTimer = new QTimer(this);
        connect(m_liveTimer, &QTimer::timeout, this, &SocketServer::tickLiveQuotes);
    }
    // Starting a running timer again applies the new interval. Anything under 50 ms is raised to
    // 50.
    m_liveTimer->start(std::max(intervalMs, 50));
}

// The first match wins: demo tickers, the table above, then a USDT ending as crypto, and stock for
// the rest. The answer also sets a ticker's decimals, its swing and which subscriptions it
// replaces.
int SocketServer::demoMarketType(const QString &ticker)
{
    if (const DemoTicker *t = findDemoTicker(ticker))
        return t->marketType;
    if (const DemoInstrument *i = demoInstrument(ticker))
        return i->marketType;
    if (ticker.endsWith(QLatin1String("USDT"), Qt::CaseInsensitive))
        return 2;
    return 3;
}

// Creates the walk on first use and returns the stored one, so callers' changes persist.
SocketServer::Walk &SocketServer::walkFor(const QString &ticker)
{
    auto it = m_walks.find(ticker);
    if (it == m_walks.end()) {
        Walk w;
        const DemoTicker *t = findDemoTicker(ticker);
        const DemoInstrument *i = demoInstrument(ticker);
        // An unknown ticker gets a price from its hash, between 10.00 and 499.99, so the same name
        // starts at the same price each time.
        w.price = t ? t->price : i ? i->price : 10.0 + double(qHash(ticker) % 49000) / 100.0;
        // The day opened a little away from now, so lists start with a move.
        w.mark = w.price;
        // A day's move as a market of the kind makes it.
        const double range = demoDayRange(demoMarketType(ticker));
        // Scales the steps relative to a stock, whose swing is 1.
        w.swing = range / demoDayRange(3);
        // The hash gives a factor from -1 to 1. With a range of 0.02, a price of 100 and a
        // remainder of 450, it is 0.5 and the open is 101.
        w.open = w.price * (1.0 + range * double(int(qHash(ticker) % 601) - 300) / 300.0);
        w.high = std::max(w.price, w.open);
        w.low = std::min(w.price, w.open);
        // The day's volume is what the ticker's day turnover buys at its
        // price, of which the day so far has traded a part (the instrument's
        // detail shows the same figure).
        w.dayVolume = demoDayTurnover(ticker) / w.price;
        // Between 35 % and 74 % of the day's volume, fixed by the hash.
        w.volume = w.dayVolume * (0.35 + double(qHash(ticker) % 40) / 100.0);
        // No clock is set until setDriftWithTime is called, hence the fallback.
        w.movedAt = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
        it = m_walks.emplace(ticker, w).first;
    }
    return it->second;
}

void SocketServer::step(Walk &w)
{
    auto *rng = QRandomGenerator::global();
    // A small random step of at most 0.04 % (for a stock; a currency pair's
    // a fifth of it), drifting back toward where the walk started.
    const double move = (rng->generateDouble() - 0.5) * 0.0008 * w.swing - (w.price - w.mark) / w.mark * 0.002;
    // The floor keeps the price above zero, since other figures are divided by it.
    w.price = std::max(w.price * (1.0 + move), 0.00001);
    w.high = std::max(w.high, w.price);
    w.low = std::min(w.low, w.price);
    // About a second of the day's trading.
    w.volume += w.dayVolume / 86'400.0 * (0.5 + rng->generateDouble());
}

void SocketServer::setDriftWithTime(bool on, std::function<qint64()> clock)
{
    m_driftWithTime = on;
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Walks restart their timing here; otherwise the time before the switch, or the gap between
    // two clocks, would be played as steps.
    for (auto &[ticker, w] : m_walks)
        w.movedAt = m_clock();
}

void SocketServer::catchUp(Walk &w)
{
    if (!m_driftWithTime)
        return;
    // One step per whole second. A clock that went back gives no steps.
    const qint64 now = m_clock();
    // At most ten minutes of steps at once: a price left alone for an hour
    // has moved as far as its pull back lets it anyway.
    const qint64 steps = std::min<qint64>((now - w.movedAt) / 1000, 600);
    for (qint64 i = 0; i < steps; ++i)
        step(w);
    // The unused part of a second is kept: after 2500 ms, two steps run and 500 ms carry over. At
    // the cap the rest is dropped, so a long gap is not replayed by later calls.
    if (steps > 0)
        w.movedAt = steps == 600 ? now : w.movedAt + steps * 1000;
}

// Moves the price on every call, drift or not. Use currentQuote to read without that extra step.
QJsonObject SocketServer::tickerContent(const QString &ticker)
{
    Walk &w = walkFor(ticker);
    catchUp(w);
    step(w);
    // The pushed price stands until the next second of drift: an order or a
    // close made in between gets the price its user was shown.
    if (m_driftWithTime)
        w.movedAt = m_clock();

    const int marketType = demoMarketType(ticker);
    const int digits = priceDigits(marketType, w.price);
    // The spread is 0.02 % of the price, half on each side: 100 gives ask 100.01 and bid 99.99.
    // currentQuote and depthContent must use the same share to match.
    const double spread = w.price * 0.0002;
    const auto text = [digits](double v) { return QString::number(v, 'f', digits); };
    const double change = w.price - w.open;
    return QJsonObject{
        {QStringLiteral("marketType"), marketType},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("time"), nowMsText()},
        {QStringLiteral("change"), text(change)},
        {QStringLiteral("percent"), QString::number(change / w.open * 100.0, 'f', 2)},
        {QStringLiteral("high"), text(w.high)},
        {QStringLiteral("low"), text(w.low)},
        {QStringLiteral("ask"), text(w.price + spread / 2)},
        {QStringLiteral("bid"), text(w.price - spread / 2)},
        {QStringLiteral("open"), text(w.open)},
        {QStringLiteral("close"), text(w.price)},
        {QStringLiteral("volume"), demoQuantityText(w.volume)},
        // The platform's "number" is the day's turnover in whole units of the
        // quote currency (the crypto page shows it as the USDT turnover).
        {QStringLiteral("number"), qint64(std::round(w.volume * w.price))},
        {QStringLiteral("quoteVolume"), QString::number(w.volume * w.price, 'f', 2)},
    };
}

// Takes only the steps that elapsed time owes, so within a second of a push it repeats the pushed
// ask and bid.
QJsonObject SocketServer::currentQuote(const QString &ticker)
{
    Walk &w = walkFor(ticker);
    catchUp(w);
    const int digits = priceDigits(demoMarketType(ticker), w.price);
    const auto text = [digits](double v) { return QString::number(v, 'f', digits); };
    const double spread = w.price * 0.0002;
    const double change = w.price - w.open;
    return QJsonObject{{QStringLiteral("ask"), text(w.price + spread / 2)},
                       {QStringLiteral("bid"), text(w.price - spread / 2)},
                       {QStringLiteral("change"), text(change)},
                       {QStringLiteral("percent"), QString::number(change / w.open * 100.0, 'f', 2)}};
}

// Prices are unrounded JSON numbers here, where tickerContent sends rounded text.
QJsonObject SocketServer::currentDay(const QString &ticker)
{
    Walk &w = walkFor(ticker);
    catchUp(w);
    return QJsonObject{{QStringLiteral("open"), w.open},
                       {QStringLiteral("high"), w.high},
                       {QStringLiteral("low"), w.low},
                       {QStringLiteral("close"), w.price},
                       {QStringLiteral("volume"), demoQuantityText(w.volume)},
                       {QStringLiteral("number"), qint64(std::round(w.volume * w.price))},
                       {QStringLiteral("quoteVolume"), QString::number(w.volume * w.price, 'f', 2)}};
}

// Neither steps nor catches up the walk: the book is built around the price as it stands.
QJsonObject SocketServer::depthContent(const QString &ticker)
{
    Walk &w = walkFor(ticker);
    auto *rng = QRandomGenerator::global();
    const int marketType = demoMarketType(ticker);
    const int digits = priceDigits(marketType, w.price);
    // The best level is the ticker's ask and bid (the same spread), the
    // others a tick apart each.
    const double tick = w.price * 0.0002;
    const double halfSpread = w.price * 0.0001;
    QJsonArray asks;
    QJsonArray bids;
    // A level of the book holds 0.05 % to 0.45 % of the day's turnover.
    const double levelValue = demoDayTurnover(ticker) / w.price;
    for (int level = 0; level < 10; ++level) {
        const auto entry = [&](double price) {
            // Counted in units, not money: a turnover of 1,000,000 at price 100 is 10,000 units,
            // so a level holds 5 to 45.
            const double quantity = levelValue * (0.0005 + 0.004 * rng->generateDouble());
            return QJsonObject{{QStringLiteral("price"), QString::number(price, 'f', digits)},
                               {QStringLiteral("volume"), demoQuantityText(quantity)}};
        };
        // Best level first. At price 100 the asks run from 100.01 to 100.19 and the bids from
        // 99.99 down to 99.81.
        asks.append(entry(w.price + halfSpread + tick * level));
        bids.append(entry(w.price - halfSpread - tick * level));
    }
    return QJsonObject{
        {QStringLiteral("marketType"), marketType},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("ask"), asks},
        {QStringLiteral("bid"), bids},
        {QStringLiteral("time"), nowMsText()},
    };
}

void SocketServer::tickLiveQuotes()
{
    QSet<QString> moved;
    for (const QPointer<QWebSocket> &ws : liveSockets()) {
        // Looked up afresh for each socket, as sends to earlier ones may have changed the list.
        const auto it = std::find_if(m_clients.begin(), m_clients.end(), [&](const Client &c) { return c.socket.get() == ws; });
        if (!ws || it == m_clients.end())
            continue;
        // The tickers are copied out because a failing send can remove the client and leave the
        // iterator dangling; the checks on ws in the loops cover the same case.
        QSet<QString> quotes;
        QSet<QString> depth;
        for (const auto &[kind, set] : it->quoteTickers)
            quotes.unite(set);
        for (const auto &[kind, set] : it->depthTickers)
            depth.unite(set);
        // Quotes go before depth, so a book is centred on the price just sent. The walk steps for
        // each client, so two clients on one ticker get successive prices.
        for (const QString &t : quotes)
            if (ws)
                sendTo(ws, frame(3, 0, tickerContent(t)));
        for (const QString &t : depth)
            if (ws)
                sendTo(ws, frame(3, 2, depthContent(t)));
        moved.unite(quotes);
    }
    // One signal per tick, after all sends, naming each quoted ticker once; depth-only tickers are
    // left out.
    if (!moved.isEmpty()) {
        QStringList tickers(moved.begin(), moved.end());
        tickers.sort();
        Q_EMIT quotesPushed(tickers);
    }
}

// Reaches every client, subscribed or not. With no clients the price still moves and the signal is
// still emitted.
void SocketServer::pushQuote(const QString &ticker)
{
    push(3, 0, tickerContent(ticker));
    Q_EMIT quotesPushed({ticker});
}

} // namespace quorvi::sandbox
