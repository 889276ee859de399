// The notice endpoints: the unread counts of the badges, the notice list and
// its read marks; the event and block-explorer pages the notices link to.
#include "accountdata.h"
#include "noticedata.h"
#include "sandbox.h"
#include "tradingdata.h"
#include "webpagedata.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace quorvi::sandbox {

namespace {

// Serves a signed-in user's notices, their unread counts and read marks, plus the public pages
// that notices link to. The POST routes pass through forUser, which resolves the session, and then
// work on the NoticeSandbox state. A user's list is built on the first call of messagesFor and
// kept there, so later listing, counting and marking see the same notices. Fault and delay
// settings in that state change the answers without altering the stored notices. The GET routes
// for events, explorers and the picture ask for no session.
const QString kDemoUser = QStringLiteral("100001");
constexpr int kSystem = 1;
constexpr int kTrade = 2;
constexpr int kSocial = 3;
constexpr int kEvent = 4;
constexpr qint64 kHourMs = 3'600'000;

const QString kMaker = QStringLiteral("Harbor Markets");

// A missing key or a value that is not text gives an empty string, so a number stored under the
// key reads as empty too.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The content of a trade notice from an order of the demo's book.
QJsonObject tradeContent(const QJsonObject &order, qint64 timeMs, bool withStops)
{
    // Figures travel as text, the time included. A closed order shows its closePrice; an order
    // without a textual closePrice falls back to price. Only orderSide 1 counts as a buy, so a
    // missing side reads as a sell.
    QJsonObject c{{QStringLiteral("time"), QString::number(timeMs)},
                  {QStringLiteral("ticker"), text(order, "ticker")},
                  {QStringLiteral("quantity"), text(order, "qty")},
                  {QStringLiteral("price"), order.value(QStringLiteral("closePrice")).isString() ? text(order, "closePrice")
                                                                                                 : text(order, "price")},
                  {QStringLiteral("isBuy"), order.value(QStringLiteral("orderSide")).toInt() == 1},
                  {QStringLiteral("id"), text(order, "orderId")},
                  {QStringLiteral("amount"), text(order, "totalAmount")},
                  {QStringLiteral("marketMakerName"), kMaker}};
    // The key carries the order's profit value as stored. An order without a profit yields an
    // undefined value, and inserting that leaves the key out.
    if (withStops)
        c.insert(QStringLiteral("lossAndTakeProfit"), order.value(QStringLiteral("profit")));
    return c;
}

QJsonObject orderOr(const QList<QJsonObject> &list, qsizetype at)
{
    // The demo book may hold fewer orders than a notice asks for, and list.at() must not be called
    // past the end. Only the upper bound is tested, so the index must not be negative.
    if (at < list.size())
        return list.at(at);
    return QJsonObject{{QStringLiteral("ticker"), QStringLiteral("EURUSD")}, {QStringLiteral("qty"), QStringLiteral("1")},
                       {QStringLiteral("price"), QStringLiteral("1.08420")}, {QStringLiteral("orderSide"), 1},
                       {QStringLiteral("orderId"), QStringLiteral("880000")}, {QStringLiteral("totalAmount"), QStringLiteral("1.08")},
                       {QStringLiteral("profit"), QStringLiteral("0.00")}};
}

// One notice of each template number, newest first, then older read ones.
QList<QJsonObject> demoNotices(Sandbox &sb, const QString &userId)
{
    DemoOrderBook &book = sb.state<TradingSandbox>().bookFor(sb, userId, true);
    const QString foreign = sb.foreignOrigin().toString();
    // Read once, so that every offset below counts from the same instant and the order of the
    // notices cannot shift while the list is built.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString eth = QStringLiteral("0x6f1c2a9d4e3b8a7c5d0e9f1a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e");
    const QString tron = QStringLiteral("0x0b5e8a1f9c7d3e2b4a6c8e0f1d3b5a7c9e1f3d5b7a9c1e3f5d7b9a1c3e5f7d9b");

    // An empty tplType leaves the key out of the notice. The inSeconds flag concerns the creation
    // time alone; the times inside a content are written out entry by entry.
    struct Entry {
        int type;
        std::optional<int> tplType;
        QJsonObject content;
        bool read;
        bool inSeconds = false;
    };
    // The first six entries are unread, which makes the demo user's unread count 6 until something
    // is marked or systemUnread overrides it. Content times are mixed, some in milliseconds and
    // some divided by 1000 to seconds, and amounts differ in form too ("1250.00", "-300.00",
    // "12.5%"). Keep the order: ids and creation times follow from the position.
    const QList<Entry> entries{
        {kTrade, 8, tradeContent(orderOr(book.history, 2), now - 20 * 60'000, true), false},
        {kTrade, 5, tradeContent(orderOr(book.holding, 0), now - kHourMs, false), false},
        {kSystem, 10,
         {{"amount", "1250.00"}, {"transferType", "eth"}, {"hash", eth}, {"orderNumber", "FO70001"},
          {"time", QString::number(now - 2 * kHourMs)}, {"marketMakerName", kMaker}},
         false},
        {kSystem, 2,
         {{"reason", "The proof of address is older than three months."}, {"marketMakerName", kMaker}},
         false},
        {kEvent, 16, {{"eventName", "Spring trading cup"}, {"url", foreign + QStringLiteral("/events/spring-cup")}}, false},
        {kSocial, 15, {{"title", "Gold into the close"}}, false},
        {kSystem, 4,
         {{"time", QString::number((now - 5 * kHourMs) / 1000)}, {"location", "Lisbon, PT"}, {"ip", "203.0.113.24"},
          {"device", "Desk <Linux> & co"}},
         true, true},
        {kTrade, 7, {{"margin", "182.40"}, {"minAmount", "250.00"}, {"amount", "67.60"}, {"marketMakerName", kMaker}}, true},
        {kTrade, 9, {{"amount", "12.5%"}, {"marketMakerName", kMaker}}, true},
        {kSystem, 12,
         {{"amount", "-300.00"}, {"transferType", "WIRE"}, {"orderNumber", "FO70027"},
          {"time", QString::number((now - 9 * kHourMs) / 1000)}, {"marketMakerName", kMaker}},
         true},
        {kSystem, 10,
         {{"amount", "420.00"}, {"transferType", "tron"}, {"hash", tron}, {"orderNumber", "FO70002"},
          {"time", QString::number(now - 11 * kHourMs)}, {"marketMakerName", kMaker}},
         true},
        {kSystem, 11,
         {{"amount", "500.00"}, {"transferType", "CRYPTO"}, {"orderNumber", "FO70005"},
          {"reason", "The transfer did not reach the address in time."}, {"time", QString::number(now - 13 * kHourMs)},
          {"marketMakerName", kMaker}},
         true},
        {kSystem, 13,
         {{"amount", "--75.50"}, {"transferType", "CRYPTO"}, {"orderNumber", "FO70030"},
          {"reason", "The withdrawal address was refused."}, {"time", QString::number(now - 15 * kHourMs)},
          {"marketMakerName", kMaker}},
         true},
        {kTrade, 17, tradeContent(orderOr(book.history, 0), now - 26 * kHourMs, true), true},
        {kTrade, 19, tradeContent(orderOr(book.limits, 0), now - 28 * kHourMs, false), true},
        {kSocial, 14, {}, true},
        {kSystem, 1,
         {{"marketMakerName", kMaker}, {"marketMakerUrl", QStringLiteral(" %1/static/makers/harbor.PNG?v=2 ").arg(sb.origin().toString())}},
         true},
        {kSystem, 22, {{"marketMakerName", kMaker}}, true},
        {kSystem, 23, {}, true},
        {kSystem, 21,
         {{"time", QString::number((now - 4 * 24 * kHourMs) / 1000)}, {"ip", "198.51.100.7"}, {"device", "Phone"}},
         true},
        {kSystem, 18, {{"amount", "50"}, {"transferType", "CRYPTO"}}, true},
        {kSystem, 3, {{"time", QString::number(now - 6 * 24 * kHourMs)}}, true},
        {kSystem, 6, {}, true},
        {kSystem, 20, {}, true},
        {kEvent, 24, {}, true},
        {kSystem, std::nullopt, {}, true}, // no tplType: a registration notice
    };

    QList<QJsonObject> out;
    // Runs on through both loops, so ids continue without a gap or a repeat: N9000 to N9025 for
    // the entries above, N9026 to N9069 for the older ones.
    int n = 0;
    for (const Entry &e : entries) {
        // One minute ago for the first entry, then 47 minutes earlier for each next one. The 26th
        // lies 25 * 47 + 1 = 1176 minutes back, under a day, so the entries stay newer than the
        // older notices that start 30 days back.
        const qint64 created = now - qint64(n) * 47 * 60'000 - 60'000;
        // Creation times are in seconds for an entry that asks for it and for positions 1, 4, 7
        // and so on, so both units occur among the first notices.
        out << NoticeSandbox::notice(QStringLiteral("N%1").arg(9000 + n), e.type, e.tplType, e.content, e.read, created,
                                     e.inSeconds || n % 3 == 1);
        ++n;
    }
    // Older read notices, so the list has pages to load.
    for (int i = 0; n < 70; ++n, ++i) {
        // Template numbers cycle through 0 to 23, with 6 and 20 replaced by 1. Taking 6 out also
        // keeps the next line right: its range 5 to 9 means trade, while the entry with template 6
        // above is a system notice.
        const int tpl = i % 24 == 6 || i % 24 == 20 ? 1 : i % 24;
        const int type = tpl == 16 ? kEvent : (tpl >= 14 && tpl <= 15) ? kSocial : (tpl >= 5 && tpl <= 9) || tpl == 17 || tpl == 19 ? kTrade : kSystem;
        // The day offset is computed in 64 bits: 30 days are already 2,592,000,000 ms, more than a
        // 32-bit int holds.
        QJsonObject content{{"time", QString::number(now - qint64(30 + i) * 24 * kHourMs)}, {"marketMakerName", kMaker}};
        // Replaces the whole content, so an event notice has no time or market maker name. With i
        // = 40 the template is 40 % 24 = 16, giving "Weekly webinar 40" and its own event address.
        if (tpl == 16)
            content = {{"eventName", QStringLiteral("Weekly webinar %1").arg(i)}, {"url", foreign + QStringLiteral("/events/webinar-%1").arg(i)}};
        // Older notices are one day apart, from 30 to 73 days back, and arrive already read, so
        // they do not add to the unread count.
        out << NoticeSandbox::notice(QStringLiteral("N%1").arg(9000 + n), type, tpl, content, true,
                                     now - qint64(30 + i) * 24 * kHourMs, i % 2 == 0);
    }
    return out;
}

Reply countReply(const NoticeSandbox &n, int count)
{
    // The regular answer carries the count as text. A fault replaces this reply as a whole, and a
    // countFault that matches none of the names below leaves it as it is.
    Reply reply = Reply::ok(QString::number(count));
    if (n.countFault == QLatin1String("empty"))
        reply = Reply::ok(QString());
    else if (n.countFault == QLatin1String("number"))
        reply = Reply::ok(12);
    else if (n.countFault == QLatin1String("business"))
        reply = Reply::businessError(50010, QStringLiteral("Counts are resting, try again later"));
    else if (n.countFault == QLatin1String("http"))
        reply = Reply::html(500);
    else if (n.countFault == QLatin1String("nodata"))
        reply = Reply::ok();
    // The delay is applied last, so faulty answers are held back just like good ones.
    return reply.after(n.countDelayMs);
}

// The second notice of a page, spoilt as listFault says.
QJsonObject spoilt(const NoticeSandbox &n, QJsonObject notice)
{
    // The notice is a copy, so the stored one keeps its number and its content. The spoilt content
    // is still valid JSON text, but it holds an array where an object is expected.
    if (n.listFault == QLatin1String("textType"))
        notice.insert(QStringLiteral("type"), QStringLiteral("1"));
    else if (n.listFault == QLatin1String("contentNotObject"))
        notice.insert(QStringLiteral("content"), QStringLiteral("[1, 2, 3]"));
    return notice;
}

Reply pageOfNotices(Sandbox &sb, const DemoUser &user, const QJsonObject &body)
{
    NoticeSandbox &n = sb.state<NoticeSandbox>();
    // A missing query or a type that is not a number means no filter, and notices of every type
    // are listed.
    const QJsonValue type = body.value(QStringLiteral("query")).toObject().value(QStringLiteral("type"));
    QList<QJsonObject> matching;
    for (const QJsonObject &m : n.messagesFor(sb, user.id))
        if (!type.isDouble() || m.value(QStringLiteral("type")) == type)
            matching << m;
    // Page numbers start at 1, and a missing, zero or negative page is read as the first. The size
    // defaults to 30 and is held between 1 and 100, so 0 becomes 1 and 500 becomes 100.
    const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
    const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(30), 100);
    QJsonArray items;
    // The start is computed as qsizetype to leave room for large page numbers. With 70 notices and
    // a size of 30, page 3 starts at 60 and returns 10; page 4 starts at 90 and returns an empty
    // list.
    for (qsizetype i = qsizetype(page - 1) * size; i < matching.size() && items.size() < size; ++i) {
        QJsonObject notice = matching.at(i);
        // The content is JSON kept as text, so it has to be parsed, changed and written back as
        // text. The change is made on the copy of the notice, which lets markupReason be switched
        // off again without a trace in the store.
        if (n.markupReason && notice.value(QStringLiteral("tplType")) == 2) {
            QJsonObject content = QJsonDocument::fromJson(notice.value(QStringLiteral("content")).toString().toUtf8()).object();
            content.insert(QStringLiteral("reason"),
                           QStringLiteral("<img src=\"%1/track.png\">").arg(sb.foreignOrigin().toString()));
            notice.insert(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)));
        }
        // One item already collected means this is the second of the page. Each page therefore has
        // its own spoilt notice, and a page with a single item has none.
        items.append(items.size() == 1 ? spoilt(n, notice) : notice);
    }
    // The total counts all the notices that match the filter, not those of this page, so a client
    // can tell whether more pages follow.
    return Reply::ok(QJsonObject{{QStringLiteral("total"), int(matching.size())}, {QStringLiteral("items"), items}})
        .after(n.listDelayMs);
}

Reply markRead(Sandbox &sb, const DemoUser &user, const QString &id)
{
    NoticeSandbox &n = sb.state<NoticeSandbox>();
    // Tested before the loop, so a refused request changes neither a notice nor a count.
    if (n.markFault)
        return Reply::businessError(50020, QStringLiteral("Marks are resting, try again later"));
    for (QJsonObject &m : n.messagesFor(sb, user.id)) {
        // Same test as in unreadFor: anything but readStatus 1 is unread. The two must stay alike,
        // or the count would not fall when a notice is marked.
        const bool unread = m.value(QStringLiteral("readStatus")).toInt() != 1;
        // A null id stands for all notices, while an empty but non-null id is compared like any
        // other. Testing isEmpty() here instead would make a request without an id mark
        // everything.
        if ((id.isNull() || text(m, "id") == id) && unread) {
            m.insert(QStringLiteral("readStatus"), 1);
            // A count set by hand does not follow from the list, so it is lowered here, once for
            // each notice that really turns from unread to read. Marking the same notice twice
            // lowers it once, and it stops at 0.
            if (n.systemUnread.contains(user.id))
                n.systemUnread[user.id] = qMax(0, n.systemUnread.value(user.id) - 1);
        }
    }
    // A count set by hand may exceed the unread notices in the list. With 99 set and six unread,
    // the loop leaves 93, and this brings the badge to 0.
    if (id.isNull() && n.systemUnread.contains(user.id))
        n.systemUnread[user.id] = 0;
    // An id that matches no notice gets the same answer as one that was marked.
    return Reply::ok(true);
}

template <typename F>
Handler forUser(F fn)
{
    // The handler keeps its own copy of fn, since it is called long after the registration.
    // Without a user for the request fn is not run, so the functions behind it can take the user
    // as a reference.
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb, *user, req) : sessionExpired();
    };
}

// A PNG of the market maker's badge: a gold disc with a dark ring on a
// dark square, 48 x 48, written by hand (the sandbox has no image library).
QByteArray makerPicture()
{
    constexpr int side = 48;
    // Collects the uncompressed picture: each row is one filter byte and 48 * 3 colour bytes, 145
    // in all, which makes 6960 bytes for the 48 rows.
    QByteArray raw;
    for (int y = 0; y < side; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < side; ++x) {
            // The centre lies between two pixels, halfway from 0 to 47, which keeps the disc
            // symmetrical.
            const double dx = x - 23.5, dy = y - 23.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            const char gold[] = {char(0xD9), char(0xA4), char(0x41)};
            const char ring[] = {char(0x2A), char(0x33), char(0x40)};
            const char dark[] = {char(0x10), char(0x16), char(0x1F)};
            // From the centre outwards: gold below 15, the ring to 19, a thin gold rim to 21, then
            // the dark ground. The arrays have no terminating zero, so the length 3 must be given.
            raw.append(r < 15 ? gold : r < 19 ? ring : r < 21 ? gold : dark, 3);
        }
    }
    static quint32 table[256];
    // The CRC table is filled on the first call and kept. Entry 1 serves as the mark because entry
    // 0 is zero even in a filled table.
    if (!table[1])
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    // Frames one PNG chunk: length, type, data, checksum. The length counts the data alone, but
    // the checksum covers the type as well, which is why both are joined in body first.
    const auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray body = QByteArray(type, 4) + data;
        quint32 crc = 0xFFFFFFFFu;
        for (const char ch : body)
            crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
        crc ^= 0xFFFFFFFFu;
        QByteArray out;
        // PNG numbers have their highest byte first, whatever the byte order of the machine.
        const auto be32 = [&out](quint32 v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.append(char((v >> shift) & 0xFF));
        };
        be32(quint32(data.size()));
        out += body;
        be32(crc);
        return out;
    };
    QByteArray header;
    for (const quint32 v : {quint32(side), quint32(side)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xFF));
    // The explicit length is needed because the bytes contain zeros, at which a plain C string
    // would end. With the two sizes of four bytes each, the header comes to 13 bytes.
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    // PNG wants the bare zlib stream, so the four length bytes are cut off.
    const QByteArray zlib = qCompress(raw).mid(4); // qCompress puts the length first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", {});
}

Reply pageReply(const QString &title, const RecordedRequest &req, const QByteArray &extra = {})
{
    // Hands the request's Cookie header to echoPage together with the title and the extra markup.
    // Callers escape what they take from the request into that markup.
    return Reply::raw(echoPage(title, req.header("Cookie"), extra), QByteArrayLiteral("text/html; charset=utf-8"));
}

} // namespace

NoticeSandbox::NoticeSandbox()
{
    // Other users have no entry and so read as 0.
    friendUnread.insert(kDemoUser, 2);
}

QJsonObject NoticeSandbox::notice(const QString &id, int type, std::optional<int> tplType, const QJsonObject &content,
                                  bool read, qint64 createdMs, bool inSeconds)
{
    // The content is JSON written out as text inside the notice, so a reader has to parse it a
    // second time. The creation time is text as well, and in seconds it loses the milliseconds.
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("title"), QStringLiteral("Notice %1").arg(id)},
                  {QStringLiteral("content"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("relatedId"), QJsonValue()},
                  {QStringLiteral("readStatus"), read ? 1 : 0},
                  {QStringLiteral("gmtCreate"), QString::number(inSeconds ? createdMs / 1000 : createdMs)}};
    // Without a template number the key is absent, not null.
    if (tplType)
        o.insert(QStringLiteral("tplType"), *tplType);
    return o;
}

QList<QJsonObject> &NoticeSandbox::messagesFor(Sandbox &sb, const QString &userId)
{
    auto it = messages.find(userId);
    // The demo list is built once, on first use, so its times and read marks stay put between
    // requests. Other users start with an empty list. Callers edit the stored notices through the
    // returned reference.
    if (it == messages.end())
        it = messages.insert(userId, userId == kDemoUser ? demoNotices(sb, userId) : QList<QJsonObject>());
    return *it;
}

int NoticeSandbox::unreadFor(Sandbox &sb, const QString &userId)
{
    // A count set by hand wins over the list, even when it is 0.
    if (systemUnread.contains(userId))
        return systemUnread.value(userId);
    const QList<QJsonObject> &list = messagesFor(sb, userId);
    return int(std::count_if(list.cbegin(), list.cend(),
                             [](const QJsonObject &m) { return m.value(QStringLiteral("readStatus")).toInt() != 1; }));
}

QUORVI_SANDBOX_ROUTES(noticeRoutes)
{
    routes.post(appPath(QStringLiteral("/web-api/v1/notice/get-unread-sys-msg-count")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &) {
                    NoticeSandbox &n = sb.state<NoticeSandbox>();
                    return countReply(n, n.unreadFor(sb, user.id));
                }));
    routes.post(appPath(QStringLiteral("/web-api/v1/notice/get-unread-friend-msg-count")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &) {
                    // Friend counts have their own table, which the read marks do not touch, but
                    // they share the count fault and the delay with the system counts.
                    const NoticeSandbox &n = sb.state<NoticeSandbox>();
                    return countReply(n, n.friendUnread.value(user.id));
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/notice/message-list")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    return pageOfNotices(sb, user, req.json());
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/notice/mark-message-read")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    // An empty id marks nothing.
                    const QString id = req.json().value(QStringLiteral("id")).toString(QStringLiteral(""));
                    // A null string would tell markRead to mark everything, so an id that arrives
                    // null is turned into an empty, non-null one.
                    return markRead(sb, user, id.isNull() ? QStringLiteral("") : id);
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/notice/mark-message-all-read")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &) {
                    // The null string is markRead's sign for all notices.
                    return markRead(sb, user, QString());
                }));

    // The pages of others, meant to be asked for on the second loopback
    // address: an event's page and the block explorers' transaction pages.
    routes.get(QStringLiteral("/events/{name}"), [](Sandbox &, const RecordedRequest &req) {
        return pageReply(QStringLiteral("Event ") + req.params.value(QStringLiteral("name")), req);
    });
    routes.get(QStringLiteral("/explorer/eth/tx/{hash}"), [](Sandbox &, const RecordedRequest &req) {
        // The hash comes out of the request path and goes into markup, so it is escaped first.
        return pageReply(QStringLiteral("Ethereum transaction"), req,
                         "<p>Transaction:</p><pre id=\"hash\">"
                             + req.params.value(QStringLiteral("hash")).toHtmlEscaped().toUtf8() + "</pre>");
    });
    // The TRON explorer names the transaction after "#", which only the page sees.
    const auto tronPage = [](Sandbox &, const RecordedRequest &req) {
        // Browsers do not send the part after "#", so a script fills it in on the page:
        // "#/transaction/abc" shows abc. Setting textContent keeps it plain text.
        return pageReply(QStringLiteral("TRON transaction"), req,
                         "<p>Transaction:</p><pre id=\"hash\"></pre><script>document.getElementById(\"hash\")"
                         ".textContent = decodeURIComponent(location.hash.replace(/^#\\/transaction\\//, \"\"));</script>");
    };
    routes.get(QStringLiteral("/explorer/tron"), tronPage);
    // The market maker's picture (any other name is not found).
    routes.get(QStringLiteral("/static/makers/{file}"), [](Sandbox &, const RecordedRequest &req) {
        // Case is ignored because the demo notice links to the picture as harbor.PNG.
        if (req.params.value(QStringLiteral("file")).compare(QLatin1String("harbor.png"), Qt::CaseInsensitive) != 0)
            return Reply::empty(404);
        return Reply::raw(makerPicture(), QByteArrayLiteral("image/png"));
    });
    // Registered with and without the closing slash, so either form of the address opens the page.
    routes.get(QStringLiteral("/explorer/tron/"), tronPage);
}

} // namespace quorvi::sandbox
