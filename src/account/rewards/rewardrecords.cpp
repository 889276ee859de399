/*
 * Turns JSON objects into reward records and back, and derives from those records what a rewards
 * page displays. Reading goes from the outside in: the summary reads its totals and its two lists,
 * and each list entry reads itself through its own fromJson, so one unreadable entry fails the
 * whole read. The remaining functions are pure: they build tiles, pick out distinct people, filter
 * rows or make up a sample from their arguments alone and keep no state between calls.
 */
#include "rewardrecords.h"

#include "jsonread.h"

#include <QJsonArray>
#include <QSet>

namespace quorvi {

namespace {

// A missing text becomes an empty string, so the records need no optional fields.
QString textOf(const QJsonObject &o, QStringView key)
{
    return jsonText(o, key).value_or(QString());
}

// A missing object becomes an empty one, which lets the nested fromJson run as usual and fill in
// its own defaults. Without "rewardAmount", for example, a row still gets an amount with coin type
// 100.
QJsonObject objectOf(const QJsonObject &o, QStringView key)
{
    return jsonObject(o, key).value_or(QJsonObject());
}

// Reads a list of records through T::fromJson, keeping the order of the array. The result is all
// or nothing, because an exception from any entry discards what was read so far.
template <typename T>
QList<T> listOf(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    // A missing or null list counts as empty. Any other value that is not an array, even "" or {},
    // throws below.
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw JsonReadError(QStringLiteral("%1: expected a list").arg(key).toStdString());
    QList<T> out;
    for (const QJsonValue &entry : v.toArray()) {
        // toObject() on a non-object would quietly give an empty object and thus a record made of
        // defaults, so the kind is checked first.
        if (!entry.isObject())
            throw JsonReadError(QStringLiteral("%1: expected objects").arg(key).toStdString());
        out.append(T::fromJson(entry.toObject()));
    }
    return out;
}

// The counterpart of listOf. An empty list is written as an empty array, not left out.
template <typename T>
QJsonArray arrayOf(const QList<T> &list)
{
    QJsonArray out;
    for (const T &entry : list)
        out.append(entry.toJson());
    return out;
}

} // namespace

RewardAmount RewardAmount::fromJson(const QJsonObject &o)
{
    // The braces fill the fields in the order the struct declares them, so reordering those fields
    // would change what is read here. A missing coin type means 100 (USDT), not 0, since 0 is
    // itself a currency (USD).
    return {jsonDecimal(o, u"amount").value_or(Decimal()), jsonInt(o, u"coinType").value_or(100)};
}

QJsonObject RewardAmount::toJson() const
{
    return {{QStringLiteral("amount"), rewardAmountText(amount)}, {QStringLiteral("coinType"), coinType}};
}

InviteAvatar InviteAvatar::fromJson(const QJsonObject &o)
{
    return {jsonIdText(o, u"userId").value_or(QString()), textOf(o, u"avatarUrl")};
}

QJsonObject InviteAvatar::toJson() const
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("avatarUrl"), avatarUrl}};
}

RewardItem RewardItem::fromJson(const QJsonObject &o)
{
    RewardItem r;
    r.id = jsonIdText(o, u"id").value_or(QString());
    r.rewardType = jsonInt(o, u"rewardType").value_or(0);
    r.walletRecordType = jsonInt(o, u"walletRecordType").value_or(0);
    r.rewardAmount = RewardAmount::fromJson(objectOf(o, u"rewardAmount"));
    r.sourceUserId = jsonIdText(o, u"sourceUserId").value_or(QString());
    r.sourceUserName = textOf(o, u"sourceUserName");
    r.sourceUserAvatar = textOf(o, u"sourceUserAvatar");
    r.orderId = jsonIdText(o, u"orderId").value_or(QString());
    r.tickerName = textOf(o, u"tickerName");
    // Current times in epoch milliseconds are around 1.7 trillion, beyond a 32-bit int, so this
    // value is read as qint64 instead of through jsonInt. When it is missing or null, gmtCreate
    // stays an invalid QDateTime, which toJson and the row view both test for.
    const QJsonValue created = o.value(u"gmtCreate");
    if (!created.isUndefined() && !created.isNull())
        r.gmtCreate = QDateTime::fromMSecsSinceEpoch(JsonReader<qint64>::read(created), Qt::UTC);
    return r;
}

QJsonObject RewardItem::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("rewardType"), rewardType},
                  {QStringLiteral("walletRecordType"), walletRecordType},
                  {QStringLiteral("rewardAmount"), rewardAmount.toJson()},
                  {QStringLiteral("sourceUserId"), sourceUserId},
                  {QStringLiteral("sourceUserName"), sourceUserName},
                  {QStringLiteral("sourceUserAvatar"), sourceUserAvatar},
                  {QStringLiteral("orderId"), orderId},
                  {QStringLiteral("tickerName"), tickerName}};
    // An invalid time has no meaningful millisecond value. Leaving the key out makes fromJson
    // restore the same invalid time.
    if (gmtCreate.isValid())
        o.insert(QStringLiteral("gmtCreate"), gmtCreate.toMSecsSinceEpoch());
    return o;
}

RewardTotals RewardTotals::fromJson(const QJsonObject &o)
{
    return {jsonInt(o, u"invitedUserCount").value_or(0), RewardAmount::fromJson(objectOf(o, u"invitedCommission")),
            jsonInt(o, u"followUserCount").value_or(0), RewardAmount::fromJson(objectOf(o, u"followProfit"))};
}

QJsonObject RewardTotals::toJson() const
{
    return {{QStringLiteral("invitedUserCount"), invitedUserCount},
            {QStringLiteral("invitedCommission"), invitedCommission.toJson()},
            {QStringLiteral("followUserCount"), followUserCount},
            {QStringLiteral("followProfit"), followProfit.toJson()}};
}

RewardSummary RewardSummary::fromJson(const QJsonObject &o)
{
    RewardSummary s;
    s.summary = RewardTotals::fromJson(objectOf(o, u"summary"));
    s.inviteAvatarList = listOf<InviteAvatar>(o, u"inviteAvatarList");
    s.items = listOf<RewardItem>(o, u"items");
    // Must come after the items are read, as their number is the fallback: five items without
    // "total" give 5. A total that is present is kept even if it differs from the length of the
    // list.
    s.total = jsonInt(o, u"total").value_or(int(s.items.size()));
    return s;
}

QJsonObject RewardSummary::toJson() const
{
    return {{QStringLiteral("summary"), summary.toJson()},
            {QStringLiteral("inviteAvatarList"), arrayOf(inviteAvatarList)},
            {QStringLiteral("items"), arrayOf(items)},
            {QStringLiteral("total"), total}};
}

// Shared by the JSON form, the tiles and the row texts, so a change made here for display, such as
// grouping digits, would also change the written JSON.
QString rewardAmountText(const Decimal &amount)
{
    // The canonical text is the shortest exact one.
    return amount.toString();
}

QString formatRewardAmount(const RewardItem &item)
{
    return QLatin1Char('+') + rewardAmountText(item.rewardAmount.amount);
}

// The tiles have the same titles in the same order as those of rewardTilesFor, so applying a
// summary changes their contents but not their places. The two amount tiles already carry an
// action because opening the wallet history needs no summary, whereas the people tiles would have
// nobody to list.
QList<RewardSummaryTile> placeholderRewardTiles()
{
    const QString none = QStringLiteral("--");
    return {{QStringLiteral("commissionPage_invitedTotal"), none, {}, std::nullopt},
            {QStringLiteral("commissionPage_invitedCommission"), none, {}, RewardSummaryAction::invitedCommission},
            {QStringLiteral("commissionPage_followUsers"), none, {}, std::nullopt},
            {QStringLiteral("commissionPage_followProfit"), none, {}, RewardSummaryAction::followProfit}};
}

QList<RewardSummaryTile> rewardTilesFor(const RewardSummary &s, const QString &defaultAvatar)
{
    QStringList invited;
    for (const InviteAvatar &a : s.inviteAvatarList) {
        // Blank addresses are skipped before counting, so "", "a", "b", "c", "d" gives a, b, c.
        // Equal addresses are not merged.
        const QString url = a.avatarUrl.trimmed();
        if (url.isEmpty())
            continue;
        invited << url;
        if (invited.size() == 3)
            break;
    }
    // Collects follower pictures in row order. Unlike the count shown on the tile, which comes
    // from the totals, these depend on the rows present, so the two can differ.
    QStringList followers;
    QSet<QString> seen;
    for (const RewardItem &row : s.items) {
        // Tested before the row is looked at, so the walk ends once five followers are found.
        if (followers.size() == 5)
            break;
        if (row.rewardType != 2)
            continue;
        const QString id = row.sourceUserId.trimmed();
        QString avatar = row.sourceUserAvatar.trimmed();
        // The default picture is filled in before the key is chosen. Rows with neither id nor
        // picture therefore share one key and yield a single entry, while two followers with
        // different ids and no pictures yield the default picture twice.
        if (avatar.isEmpty())
            avatar = defaultAvatar;
        const QString key = id.isEmpty() ? avatar : id;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        followers << avatar;
    }
    return {{QStringLiteral("commissionPage_invitedTotal"), QString::number(s.summary.invitedUserCount), invited,
             RewardSummaryAction::invitedUsers},
            {QStringLiteral("commissionPage_invitedCommission"), rewardAmountText(s.summary.invitedCommission.amount), {},
             RewardSummaryAction::invitedCommission},
            {QStringLiteral("commissionPage_followUsers"), QString::number(s.summary.followUserCount), followers,
             RewardSummaryAction::followUsers},
            {QStringLiteral("commissionPage_followProfit"), rewardAmountText(s.summary.followProfit.amount), {},
             RewardSummaryAction::followProfit}};
}

// Keeps the first row of each person. If a later row has the same id but another name or picture,
// the earlier values stay.
QList<RewardPerson> distinctRewardPeople(const QList<RewardItem> &rows, const QString &defaultAvatar)
{
    QList<RewardPerson> people;
    QSet<QString> seen;
    for (const RewardItem &row : rows) {
        const QString id = row.sourceUserId.trimmed();
        const QString name = row.sourceUserName.trimmed();
        const QString avatar = row.sourceUserAvatar.trimmed();
        // An id of its own, or the name and picture when there is none; the
        // mark keeps the second kind apart from any id.
        const QString key = id.isEmpty() ? QStringLiteral("\u0001") + name + QLatin1Char('|') + avatar : id;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // Defaults are applied only after the key is built, so they don't affect who counts as
        // distinct: without ids, a row with a blank picture and one that names the default picture
        // remain two people.
        people.append({name.isEmpty() ? QStringLiteral("--") : name, avatar.isEmpty() ? defaultAvatar : avatar});
    }
    return people;
}

QList<RewardItem> rewardItemsFor(const QList<RewardItem> &items, RewardDetailFilter filter)
{
    // Returns the list unfiltered, so rows of a type other than 1 or 2 show up under this filter
    // alone.
    if (filter == RewardDetailFilter::all)
        return items;
    const int type = filter == RewardDetailFilter::invited ? 1 : 2;
    QList<RewardItem> out;
    for (const RewardItem &row : items)
        if (row.rewardType == type)
            out.append(row);
    return out;
}

RewardSummary sampleRewardSummary(const QDateTime &now, const QString &pictureBase)
{
    // Plain character pointers let the table be constexpr, which QString members would not allow.
    struct Person {
        const char *id, *name, *initials;
    };
    static constexpr Person people[] = {{"880101", "Aiko Mori", "AM"},
                                        {"880102", "Ben Carter", "BC"},
                                        {"880103", "Chloe Dubois", "CD"},
                                        {"880104", "Diego Alvarez", "DA"},
                                        {"880105", "Emma Schmidt", "ES"}};
    // The base is joined as it is, so it should not end in a slash: the first person gets base +
    // "/static/avatar/AM.svg".
    const auto picture = [&](const Person &p) {
        return pictureBase + QStringLiteral("/static/avatar/") + QString::fromLatin1(p.initials) + QStringLiteral(".svg");
    };
    const auto usdt = [](const char *amount) { return RewardAmount{Decimal::parse(std::string_view(amount)), 100}; };

    RewardSummary s;
    // These totals are written by hand and must be kept in step with the rows below: 38.60 + 90.00
    // + 42.00 = 170.60 for the three invited users, and 126.58 + 215.60 = 342.18 for the two
    // followers.
    s.summary = {3, usdt("170.60"), 2, usdt("342.18")};
    for (int i = 0; i < 3; ++i)
        s.inviteAvatarList.append({QString::fromLatin1(people[i].id), picture(people[i])});

    struct Row {
        const char *id;
        int type, record;
        const char *amount, *order, *ticker;
        int hoursAgo;
        int person;
    };
    // The last column is an index into people and must stay within 0 to 4. The first three rows
    // point to the same people as the invite avatars. The rows are grouped by type, not sorted by
    // age.
    static constexpr Row rows[] = {{"reward_mock_1", 1, 5, "38.60", "INV-20260401-001", "BTCUSD", 2, 0},
                                   {"reward_mock_2", 1, 5, "90.00", "INV-20260401-002", "ETHUSD", 25, 1},
                                   {"reward_mock_3", 1, 5, "42.00", "INV-20260401-003", "XAUUSD", 53, 2},
                                   {"reward_mock_4", 2, 8, "126.58", "FOL-20260401-001", "NAS100", 6, 3},
                                   {"reward_mock_5", 2, 8, "215.60", "FOL-20260401-002", "BTCUSD", 51, 4}};
    const QDateTime at = now.toUTC();
    for (const Row &r : rows) {
        const Person &p = people[r.person];
        // Values follow the declaration order of RewardItem's fields. The LL suffix makes the
        // product 64-bit; a row 25 hours old is dated 90000 seconds before now.
        s.items.append({QString::fromLatin1(r.id), r.type, r.record, usdt(r.amount), QString::fromLatin1(p.id),
                        QString::fromLatin1(p.name), picture(p), QString::fromLatin1(r.order),
                        QString::fromLatin1(r.ticker), at.addSecs(-3600LL * r.hoursAgo)});
    }
    s.total = int(s.items.size());
    return s;
}

} // namespace quorvi
