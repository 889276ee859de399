// The current API's wallet ledgers: the wallet records with their total and
// the deposit and withdrawal orders.
#include "accountdata.h"
#include "ledgerdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace quorvi::sandbox {

namespace {

// The reply with every "amount" string of plain decimal text written as the
// bare number of the same digits (Qt's tree would hold it as a double).
Reply withNumberAmounts(Reply reply)
{
    // This works on the serialized text, so it expects the key, colon and value with no spaces
    // between them. The closing quote is part of the match, so a value such as "1e5" stays a
    // string.
    static const QRegularExpression amount(QStringLiteral(R"re("amount":"(-?[0-9]+(?:\.[0-9]+)?)")re"));
    // The captured digits go back unchanged: "-3.10" becomes -3.10, where a double would be
    // written as -3.1. Only the body is replaced, so the reply's delay survives.
    reply.body = QString::fromUtf8(reply.body).replace(amount, QStringLiteral(R"("amount":\1)")).toUtf8();
    return reply;
}

// The demo's clock: 2026-12-01 09:00 UTC, records an hour and a half apart.
constexpr qint64 kDemoStartMs = 1796115600000;

// Each row holds a name and an avatar. The row number also gives the user id (200100 plus the
// row), so reordering rows gives ids to other people, and adding one means changing each n % 4
// that picks from here.
const char *const kPeople[][2] = {
    {"Aiko Tanaka", ""},
    {"Marco Bellini", ""},
    {"Grace Ochieng", ""},
    {"Lukas Brandt", ""},
};
const char *const kTickers[] = {"EURUSD", "XAUUSD", "BTCUSDT", "AAPL", "US500"};

// Builds the same record for the same n on every run. The gaps use 11, 13 and 17, which share no
// factor with the ten types, so over a long run every type meets each gap.
QJsonObject record(int n)
{
    const int type = n % 10;
    QJsonObject r{{QStringLiteral("id"), QStringLiteral("WR%1").arg(90000 + n)},
                  {QStringLiteral("walletType"), 0},
                  {QStringLiteral("coinType"), n % 3 == 0 ? 100 : 0}};
    // Every eleventh record lacks its type, every thirteenth its amount,
    // every seventeenth its time.
    if (n % 11 != 5)
        r.insert(QStringLiteral("type"), type);
    // The whole part runs from 3 to 482 and the cents from 10 to 99, so there are always two
    // decimals. Record 14 has type 4, whole part 3 + 518 % 480 = 41 and cents 24, which gives
    // "-41.24".
    if (n % 13 != 7) {
        const bool outgoing = type == 0 || type == 2 || type == 3 || type == 4 || (type == 9 && n % 2 == 0);
        const QString amount = QString::number(3 + (n * 37) % 480) + QLatin1Char('.') + QString::number(10 + n % 90);
        r.insert(QStringLiteral("amount"), outgoing ? QLatin1Char('-') + amount : amount);
    }
    // A higher n is an older record, so adding them in rising n yields a list that is newest
    // first.
    if (n % 17 != 3)
        r.insert(QStringLiteral("gmtCreate"), QString::number(kDemoStartMs - qint64(n) * 90 * 60 * 1000));
    if (type == 4 || type == 2 || type == 3 || type == 9) {
        r.insert(QStringLiteral("tickerName"), QLatin1String(kTickers[n % 5]));
        r.insert(QStringLiteral("orderId"), QStringLiteral("ORD%1").arg(51000 + n));
    }
    // This tests the local type, not the JSON key, so record 16 names a sender although its type
    // is left out. Records with n % 4 == 1, such as record 5, have no sender.
    if (type >= 5 && type <= 8 && n % 4 != 1) {
        const auto &p = kPeople[n % 4];
        r.insert(QStringLiteral("sourceUserId"), QString::number(200100 + n % 4));
        r.insert(QStringLiteral("sourceUserName"), QString::fromUtf8(p[0]));
        if (*p[1])
            r.insert(QStringLiteral("sourceUserAvatar"), QString::fromUtf8(p[1]));
    }
    return r;
}

// The caller chooses type and status; the rest follows from n. Order 3, for example, has coin 1
// and the amount "259.00".
QJsonObject order(int n, int type, int status)
{
    QJsonObject o{{QStringLiteral("id"), QStringLiteral("FO%1").arg(70000 + n)},
                  {QStringLiteral("coinType"), n % 4 == 3 ? 1 : 0},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("amount"), QString::number(100 + (n * 53) % 2400) + QStringLiteral(".00")}};
    // Wallet records carry milliseconds, so the two kinds of time can't be compared directly.
    // Orders 4, 13, 22, 31 and 40 have no time.
    if (n % 9 != 4)
        o.insert(QStringLiteral("gmtCreate"), QString::number(kDemoStartMs / 1000 - qint64(n) * 5 * 3600)); // seconds
    return o;
}

// Decides whether a filter is set at all: an absent, null or text value fails the test, and the
// callers then skip that filter.
bool isNumber(const QJsonValue &v)
{
    return v.isDouble();
}

// Wraps a ledger handler with the session check, so that fn runs only for a known user and gets
// the ledger state, the user and the parsed body. The user is looked up again on each request.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb.state<LedgerSandbox>(), *user, req.json()) : sessionExpired();
    };
}

} // namespace

// Only the demo user has entries from the start. Other users read as empty lists until
// openFundOrder adds to theirs.
LedgerSandbox::LedgerSandbox()
{
    QList<QJsonObject> demo;
    for (int n = 0; n < 650; ++n)
        demo.append(record(n));
    records.insert(QStringLiteral("100001"), demo);

    QList<QJsonObject> fund;
    // The three steps below share one run of n, which keeps the order ids unique and the list
    // newest first across all 41 orders.
    for (int n = 0; n < 26; ++n)
        fund.append(order(n, 1, n % 5 == 0 ? 0 : 2)); // deposits, every fifth still under review
    // Orders 28, 32 and 36 are the withdrawals still under review.
    for (int n = 26; n < 40; ++n)
        fund.append(order(n, 0, n % 4 == 0 ? 0 : 2)); // withdrawals
    fund.append(order(40, 2, 2));                     // a kind the lists do not name
    orders.insert(QStringLiteral("100001"), fund);
}

QList<QJsonObject> LedgerSandbox::recordsFor(const QString &userId, const QJsonObject &q) const
{
    const QJsonValue type = q.value(QStringLiteral("type"));
    // Unlike type, the coin is always filtered: a query without coinType gets coin 0 and not the
    // records of every coin.
    const int coin = q.value(QStringLiteral("coinType")).toInt(0);
    const QJsonValue start = q.value(QStringLiteral("startTime"));
    const QJsonValue end = q.value(QStringLiteral("endTime"));
    QList<QJsonObject> out;
    for (const QJsonObject &r : records.value(userId)) {
        // A record without a type differs from any number, so it shows only when no type is asked
        // for.
        if (isNumber(type) && r.value(QStringLiteral("type")) != type)
            continue;
        if (r.value(QStringLiteral("coinType")).toInt() != coin)
            continue;
        // A missing time reads as empty text and converts to 0, which marks the record as undated
        // in the next check.
        const qint64 at = r.value(QStringLiteral("gmtCreate")).toString().toLongLong();
        // Without this check, an undated record would count as time 0 and pass a query that has
        // only an end. Both bounds below are inclusive and in milliseconds.
        if ((isNumber(start) || isNumber(end)) && at == 0)
            continue;
        if (isNumber(start) && at < qint64(start.toDouble()))
            continue;
        if (isNumber(end) && at > qint64(end.toDouble()))
            continue;
        out.append(r);
    }
    return out;
}

QList<QJsonObject> LedgerSandbox::ordersFor(const QString &userId, const QJsonObject &q) const
{
    const int coin = q.value(QStringLiteral("coinType")).toInt(0);
    const bool pending = q.value(QStringLiteral("inPending")).toBool();
    const QJsonValue type = q.value(QStringLiteral("type"));
    QList<QJsonObject> out;
    for (const QJsonObject &o : orders.value(userId)) {
        if (o.value(QStringLiteral("coinType")).toInt() != coin)
            continue;
        // A missing or false inPending leaves the status open; it does not select the finished
        // orders.
        if (pending && o.value(QStringLiteral("status")).toInt() != 0)
            continue;
        if (isNumber(type) && o.value(QStringLiteral("type")) != type)
            continue;
        out.append(o);
    }
    return out;
}

QString LedgerSandbox::openFundOrder(const QString &userId, int type, const QString &amount)
{
    // The subscript creates an empty list for a user who has none yet.
    QList<QJsonObject> &list = orders[userId];
    // The number comes from the list's length before the insert, so it must be read first. The
    // demo user's 41 seeded orders make the first new id FO80041, clear of the seeded FO70000
    // range.
    const QString id = QStringLiteral("FO%1").arg(80000 + list.size());
    // Put at the front to keep the list newest first, dated by the real clock in seconds like the
    // seeded orders.
    list.prepend(QJsonObject{{QStringLiteral("id"), id},
                             {QStringLiteral("coinType"), 0},
                             {QStringLiteral("type"), type},
                             {QStringLiteral("status"), 0},
                             {QStringLiteral("amount"), amount},
                             {QStringLiteral("gmtCreate"), QString::number(QDateTime::currentSecsSinceEpoch())}});
    return id;
}

// Notice 1 comes from user 200101 with the amount "41.50" and type 6. The types run from 5 to 8,
// the same ones for which record() names a sender.
QJsonObject LedgerSandbox::incomingFunds(int n)
{
    const auto &p = kPeople[n % 4];
    return QJsonObject{{QStringLiteral("userId"), QString::number(200100 + n % 4)},
                       {QStringLiteral("name"), QString::fromUtf8(p[0])},
                       {QStringLiteral("avatar"), QString::fromUtf8(p[1])},
                       {QStringLiteral("amount"), QString::number(12 + (n * 29) % 300) + QStringLiteral(".50")},
                       {QStringLiteral("type"), 5 + n % 4}};
}

QJsonObject pageOf(const QList<QJsonObject> &all, const QJsonObject &pageQuery)
{
    // Missing or out-of-range values are brought into range, not refused: the page is at least 1
    // and the size between 1 and 100.
    const int page = qMax(1, pageQuery.value(QStringLiteral("page")).toInt(1));
    const int size = qBound(1, pageQuery.value(QStringLiteral("pageSize")).toInt(20), 100);
    QJsonArray items;
    // The widening comes before the multiplication so that a huge page number can't overflow int.
    // With 45 entries and size 20, page 3 starts at 40 and holds 5; a page past the end has no
    // items but keeps the full total.
    for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && items.size() < size; ++i)
        items.append(all.at(i));
    return QJsonObject{{QStringLiteral("total"), int(all.size())}, {QStringLiteral("items"), items}};
}

QUORVI_SANDBOX_ROUTES(ledgerRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/fund/get-wallet-record")),
                forUser([](LedgerSandbox &l, const DemoUser &u, const QJsonObject &body) {
                    // The filter sits under "query" and the paging keys beside it. The stat route
                    // below takes the filter as the whole body.
                    const QJsonObject q = body.value(QStringLiteral("query")).toObject();
                    Reply reply = Reply::ok(pageOf(l.recordsFor(u.id, q), body)).after(l.recordsDelayMs);
                    return l.amountsAsNumbers ? withNumberAmounts(std::move(reply)) : reply;
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/fund/get-wallet-record-stat")),
                forUser([](LedgerSandbox &l, const DemoUser &u, const QJsonObject &q) {
                    // The sum of the matching records' amounts, in cents to stay exact.
                    qint64 cents = 0;
                    // Uses the same filter as the list route but no paging, so the total covers
                    // every match.
                    for (const QJsonObject &r : l.recordsFor(u.id, q)) {
                        const QString a = r.value(QStringLiteral("amount")).toString();
                        if (a.isEmpty())
                            continue;
                        // The sign is split off first because the whole part of "-0.50" parses to
                        // 0 and would lose it.
                        const bool negative = a.startsWith(QLatin1Char('-'));
                        const QStringList parts = a.mid(negative ? 1 : 0).split(QLatin1Char('.'));
                        // The fraction is padded or cut to two digits: "41.24" gives 4124, "5.5"
                        // gives 550 and "7" gives 700.
                        const qint64 c = parts.value(0).toLongLong() * 100 + parts.value(1).leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
                        cents += negative ? -c : c;
                    }
                    // The sign is added separately for the same reason: -50 cents must read
                    // "-0.50", though 50 / 100 is 0. Padding turns a remainder of 5 into "05".
                    const qint64 whole = qAbs(cents);
                    const QString total = (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole / 100)
                        + QLatin1Char('.') + QString::number(whole % 100).rightJustified(2, QLatin1Char('0'));
                    return Reply::ok(QJsonObject{{QStringLiteral("totalProfile"), total}}).after(l.recordsDelayMs);
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/fund/get-my-spot-order-list")),
                forUser([](LedgerSandbox &l, const DemoUser &u, const QJsonObject &body) {
                    const QJsonObject q = body.value(QStringLiteral("query")).toObject();
                    // Has its own delay, and amountsAsNumbers does not apply here: order amounts
                    // stay strings.
                    return Reply::ok(pageOf(l.ordersFor(u.id, q), body)).after(l.ordersDelayMs);
                }));
}

} // namespace quorvi::sandbox
