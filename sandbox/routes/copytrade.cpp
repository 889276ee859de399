// The copy-trading endpoints: a pilot's brief and the copy-trade settings,
// each submission recorded.
#include "accountdata.h"
#include "copytradedata.h"
#include "pilotdata.h"
#include "sandbox.h"

#include <QDateTime>

#include <algorithm>

namespace quorvi::sandbox {

namespace {

// Takes JSON numbers only: a fraction is cut to its whole part (2.7 gives 2), while a missing key,
// null or a number sent as text ("2") gives the fallback.
int intOr(const QJsonValue &v, int fallback)
{
    return v.isDouble() ? int(v.toDouble()) : fallback;
}

// One page of rows ({page, pageSize} of the body; the first page is 1).
QJsonObject pageOf(const QList<QJsonObject> &rows, const QJsonObject &body)
{
    // Zero or a negative page counts as the first, so the start index below cannot go under 0.
    const int page = std::max(1, intOr(body.value(QStringLiteral("page")), 1));
    // 20 rows where the body gives no number, otherwise held to 1 to 100; a pageSize of 0 gives
    // pages of one row.
    const int size = std::clamp(intOr(body.value(QStringLiteral("pageSize")), 20), 1, 100);
    QJsonArray items;
    // The products are taken in qsizetype, so a high page number does not overflow int. With 25
    // rows, page 2 of 20 runs from index 20 to 24 and has five rows; page 3 starts at 40, past the
    // end, and has none.
    for (qsizetype i = qsizetype(page - 1) * size; i < rows.size() && i < qsizetype(page) * size; ++i)
        items.append(rows.at(i));
    // The total is that of the whole list, also on a page past the end, where items is an empty
    // array.
    return QJsonObject{{QStringLiteral("total"), int(rows.size())}, {QStringLiteral("items"), items}};
}

// Both pilotId and userId carry the plain id here, unlike the info answer, whose pilotId has a "P"
// in front.
QJsonObject followedPilotRow(const DemoPilot &p)
{
    QJsonObject o{{QStringLiteral("pilotId"), p.id},
                  {QStringLiteral("userId"), p.id},
                  {QStringLiteral("name"), p.name},
                  {QStringLiteral("profitShareRate"), p.sharingRate},
                  {QStringLiteral("tradingProfit"), p.tradeProfitLoss},
                  {QStringLiteral("totalProfit"), p.totalProfit}};
    // A pilot without a picture has no avatar key at all, rather than an empty one.
    if (!p.avatarUrl.isEmpty())
        o.insert(QStringLiteral("avatar"), p.avatarUrl);
    return o;
}

// The fields that the demo rows and the submitted rows share, copied from the pilot when the row
// is made: a later change to the pilot's name or profit does not reach rows already listed. The
// pilotId is the plain id, which copies() compares with.
QJsonObject settingHead(const QString &id, const DemoPilot &p)
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("pilotId"), p.id},
                  {QStringLiteral("pilotName"), p.name},
                  {QStringLiteral("totalProfit"), p.totalProfit},
                  {QStringLiteral("profitShareRate"), p.sharingRate},
                  {QStringLiteral("status"), 1}};
    if (!p.avatarUrl.isEmpty())
        o.insert(QStringLiteral("pilotAvatarUrl"), p.avatarUrl);
    return o;
}

} // namespace

// Makes the user's demo rows on the first call, whoever calls, and returns the stored list itself,
// so callers edit it in place. The reference must not be kept across a call for another user:
// inserting that user's rows can move the entries of the hash.
QList<QJsonObject> &CopyTradeSandbox::settingsOf(const QString &userId, const PilotSandbox &pilots)
{
    auto it = settings.find(userId);
    if (it != settings.end())
        return *it;
    QList<QJsonObject> rows;
    const qint64 day0 = QDateTime(QDate(2026, 11, 2), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 day = 24 * 3600 * 1000;
    for (int i = 0; i < 25; ++i) {
        // Steps through the pilots two at a time and wraps round at the end of the list, so the
        // list must hold at least one pilot.
        const DemoPilot &p = pilots.pilots.at((i * 2) % pilots.pilots.size());
        QJsonObject o = settingHead(QStringLiteral("FS%1").arg(1001 + i), p);
        // Even rows are type 0 with an amount, odd rows type 1 with a qtyRate: row 2 has the
        // amount "150.5", row 3 the qtyRate "19". Each row carries just one of the two keys.
        const bool fixed = i % 2 == 0;
        o.insert(QStringLiteral("type"), fixed ? 0 : 1);
        if (fixed) {
            o.insert(QStringLiteral("amount"), QStringLiteral("%1.5").arg(100 + i * 25));
            o.insert(QStringLiteral("marginRate"), i % 4 == 0 ? 10 : 20);
        } else {
            o.insert(QStringLiteral("qtyRate"), QString::number(10 + i * 3));
            o.insert(QStringLiteral("marginRate"), 5);
        }
        o.insert(QStringLiteral("walletType"), i % 4);
        o.insert(QStringLiteral("marketType"), i % 8); // 7 is no market kind
        o.insert(QStringLiteral("coinType"), i % 3 == 0 ? 0 : 100);
        // Changes every two rows, while the type changes every row, so both types occur with both
        // sides: rows 0 to 3 are type 0 side 0, type 1 side 0, type 0 side 1, type 1 side 1.
        o.insert(QStringLiteral("orderSide"), (i / 2) % 2);
        // The times are milliseconds sent as text. Each row starts a day after the one before,
        // ends 30 days after its own start and was created an hour before it.
        o.insert(QStringLiteral("gmtStart"), QString::number(day0 + i * day));
        o.insert(QStringLiteral("gmtEnd"), QString::number(day0 + (i + 30) * day));
        o.insert(QStringLiteral("gmtCreate"), QString::number(day0 + i * day - 3600000));
        rows.append(o);
    }
    // The odd ones.
    rows[5].insert(QStringLiteral("totalProfit"), QStringLiteral("-1234567.80"));
    // Rows are picked by their place in the list just built, counted from 0, so this one is
    // "FS1018". Removing a key and sending an odd value are different cases for a reader, and both
    // occur below.
    rows[17].remove(QStringLiteral("gmtEnd"));
    rows[18].insert(QStringLiteral("gmtStart"), QString());
    rows[19].remove(QStringLiteral("orderSide"));
    // The loop gives coinType only 0 or 100, so 5 is a code no other demo row has; the same goes
    // for walletType 9 and orderSide 4 below.
    rows[20].insert(QStringLiteral("coinType"), 5);
    rows[21].remove(QStringLiteral("type"));
    rows[22].remove(QStringLiteral("marketType"));
    rows[23].insert(QStringLiteral("walletType"), 9);
    rows[24].remove(QStringLiteral("coinType"));
    rows[24].insert(QStringLiteral("orderSide"), 4);
    // Returns the list inside the hash, not the local one, so that later edits are kept.
    return *settings.insert(userId, rows);
}

// Turns a submitted body into a row of the list. An unknown targetId adds nothing and uses up no
// id.
void CopyTradeSandbox::addSubmitted(const QString &userId, const QJsonObject &body, const PilotSandbox &pilots)
{
    const DemoPilot *p = pilots.pilot(body.value(QStringLiteral("targetId")).toString());
    if (!p)
        return;
    // Submitted ids count up from "FS9001" across all users, clear of the demo rows' "FS1001" to
    // "FS1025", which are the same for every user.
    QJsonObject o = settingHead(QStringLiteral("FS%1").arg(nextSettingId++), *p);
    // Values keep the JSON type they were sent with. A key missing from the body stays missing in
    // the row, since inserting an undefined value leaves no key.
    for (const char *key : {"type", "amount", "qtyRate", "marginRate", "walletType", "marketType", "coinType", "orderSide"})
        o.insert(QLatin1String(key), body.value(QLatin1String(key)));
    // The body's times are read as numbers but listed as text, like those of the demo rows; a
    // missing time, or one sent as text, is listed as "0".
    for (const char *key : {"gmtStart", "gmtEnd"})
        o.insert(QLatin1String(key), QString::number(qint64(body.value(QLatin1String(key)).toDouble())));
    o.insert(QStringLiteral("gmtCreate"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    // The newest setting leads the list. For a user who has no list yet, settingsOf makes the demo
    // rows first and this one goes before them.
    settingsOf(userId, pilots).prepend(o);
}

// Asking also makes the user's demo rows if there are none yet, so a pilot found in those rows
// counts as copied before the user has submitted anything.
bool CopyTradeSandbox::copies(const QString &userId, const QString &pilotId, const PilotSandbox &pilots)
{
    const QList<QJsonObject> &rows = settingsOf(userId, pilots);
    return std::any_of(rows.begin(), rows.end(), [&](const QJsonObject &o) { return o.value(QStringLiteral("pilotId")).toString() == pilotId; });
}

QUORVI_SANDBOX_ROUTES(copyTradeRoutes)
{
    const auto path = [](const char *name) { return appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name)); };

    routes.post(path("info"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        PilotSandbox &pilots = sb.state<PilotSandbox>();
        // The result is dropped: the call is made for its effect on the user's follows, ahead of
        // followersSeenBy and isFollowing below.
        pilots.followsOf(user->id);
        // Only an id sent as text is matched; a number reads as an empty text.
        const DemoPilot *pilot = pilots.pilot(req.json().value(QStringLiteral("id")).toString());
        if (!pilot)
            return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
        QJsonObject brief{{QStringLiteral("userId"), pilot->id},
                          {QStringLiteral("pilotId"), QStringLiteral("P") + pilot->id},
                          {QStringLiteral("userName"), pilot->name},
                          {QStringLiteral("description"), QStringLiteral("Swing trades on majors and gold; risk per trade under 2 %.")},
                          {QStringLiteral("sharingRate"), pilot->sharingRate},
                          {QStringLiteral("followers"), pilots.followersSeenBy(*pilot, user->id)},
                          {QStringLiteral("totalCopiers"), pilots.copiersOf(*pilot)},
                          {QStringLiteral("isFollowed"), pilots.isFollowing(user->id, pilot->id)}};
        if (!pilot->avatarUrl.isEmpty())
            brief.insert(QStringLiteral("avatar"), pilot->avatarUrl);
        return Reply::ok(brief);
    });
    routes.post(path("submit-follow-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        CopyTradeSandbox &copy = sb.state<CopyTradeSandbox>();
        // A scripted refusal comes before the body is read, so a refused submission is neither
        // recorded nor listed. It is a success code with data false, not a business error.
        if (!copy.submitRefusal.isEmpty())
            return Reply::envelope(0, false, copy.submitRefusal);
        const QJsonObject body = req.json();
        // Checked before anything is stored, so that each recorded submission also gets its row
        // from addSubmitted.
        if (!sb.state<PilotSandbox>().pilot(body.value(QStringLiteral("targetId")).toString()))
            return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
        copy.submissions.append({user->id, body});
        PilotSandbox &pilots = sb.state<PilotSandbox>();
        const QString target = body.value(QStringLiteral("targetId")).toString();
        // A user copies a pilot once, however many settings of it he keeps.
        const bool copying = copy.copies(user->id, target, pilots);
        // Must come after copies() was asked: with the new row in the list the answer would be
        // true for every submission, and the copier count would never rise.
        copy.addSubmitted(user->id, body, pilots);
        if (!copying)
            ++pilots.copierChange[target];
        return Reply::ok(true);
    });
    routes.post(path("follow-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        return Reply::ok(pageOf(sb.state<CopyTradeSandbox>().settingsOf(user->id, sb.state<PilotSandbox>()), req.json()));
    });
    routes.post(path("del-follow-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        CopyTradeSandbox &copy = sb.state<CopyTradeSandbox>();
        if (!copy.cancelRefusal.isEmpty())
            return Reply::envelope(0, false, copy.cancelRefusal);
        PilotSandbox &pilots = sb.state<PilotSandbox>();
        // This reference stays good through the copies() call below, because the user's list
        // exists by then and nothing is inserted into the hash.
        QList<QJsonObject> &rows = copy.settingsOf(user->id, pilots);
        const QString id = req.json().value(QStringLiteral("id")).toString();
        QString pilotId;
        // The pilot has to be read before the row goes, since the copier count below needs it.
        for (const QJsonObject &o : rows)
            if (o.value(QStringLiteral("id")).toString() == id)
                pilotId = o.value(QStringLiteral("pilotId")).toString();
        // Gives the number of rows removed. For an unknown id it is 0, and the copier count is
        // left alone. With two settings of one pilot, removing the first changes no count and
        // removing the second takes one copier off.
        const auto removed = rows.removeIf([&](const QJsonObject &o) { return o.value(QStringLiteral("id")).toString() == id; });
        // The user's last setting of the pilot gone: one copier fewer.
        if (removed && !copy.copies(user->id, pilotId, pilots))
            --pilots.copierChange[pilotId];
        // The platform answers data false for a setting it does not hold.
        return removed ? Reply::ok(true) : Reply::envelope(0, false, QStringLiteral("This follow setting does not exist"));
    });
    routes.post(path("followed-pilots"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        PilotSandbox &pilots = sb.state<PilotSandbox>();
        pilots.followsOf(user->id);
        QList<QJsonObject> rows;
        // The rows come in the order of the pilot list, not in the order the user followed them.
        for (const DemoPilot &p : pilots.pilots)
            if (pilots.isFollowing(user->id, p.id))
                rows.append(followedPilotRow(p));
        return Reply::ok(pageOf(rows, req.json()));
    });
}

} // namespace quorvi::sandbox
