// The pilot endpoints: rankings and leaderboards, my rank, the ranking
// home's charts, pilot search, pilot detail and statistics, the top traders
// of a ticker, and follow and unfollow with the state kept here.
#include "accountdata.h"
#include "pilotdata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>

namespace quorvi::sandbox {

namespace {

// Answers the pilot screens from a fixed set of demo pilots. The PilotSandbox constructor computes
// the pilots from their position, ranking orders them anew for each type and market, and the
// details and statistics are derived from the same figures so that the answers agree. Requests
// pass through forUser, which finds the user and fills in the starting follows before a handler
// reads them. Following changes the stored sets, and copierChange shifts the number of copiers;
// nearly all other figures are worked out again on each request.
const char *const kNames[] = {
    "Kenji Watanabe", "Lena Hoffmann", "Marco Bianchi", "Sofia Lindqvist", "Ravi Menon",    "Chloe Martin",
    "Daniel Okafor",  "Yuna Park",     "Omar Haddad",   "Isabel Costa",    "Tomas Novak",   "Mei Chen",
    "Lucas Moreau",   "Hana Sato",     "Elif Demir",    "Noah Fischer",    "Priya Nair",    "Jonas Berg",
    "Amara Diallo",   "Felix Wagner",  "Nina Petrova",  "Arjun Rao",       "Clara Vidal",   "Sven Olsen",
    "Laila Rahman",   "Hugo Laurent",  "Mina Kobayashi", "Diego Alvarez",  "Freya Jensen",  "Karim Saleh",
};

QString money(qint64 cents)
{
    // The sign is handled apart from the digits because -50 / 100 is 0 and would lose it. This way
    // -50 gives "-0.50", and 5 gives "0.05" thanks to the padding.
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(negative ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<int> intOf(const QJsonValue &v)
{
    // Text and missing values give no number, so a page sent as "2" falls back to the caller's
    // default just like an absent one. A fraction is cut: 2.9 becomes 2.
    if (!v.isDouble())
        return std::nullopt;
    return int(v.toDouble());
}

// The ranking types whose value column is a rate.
bool isRateRanking(int type)
{
    return type == 2 || type == 3; // precise trader, diligent trader
}

// A pilot route of a signed-in user; the user's follows are in the book
// before any answer reads them.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        // Called for its side effect. isFollowing is const and does not fill in the starting
        // follows, so without this line a new user's first answers would show no follows.
        sb.state<PilotSandbox>().followsOf(user->id);
        return fn(sb, *user, req);
    };
}

QJsonObject searchRow(const PilotSandbox &p, const DemoPilot &pilot, const QString &userId)
{
    // A pilot without a picture has a null avatar here, while the ranking rows leave their
    // avatarUrl key out.
    return QJsonObject{{QStringLiteral("id"), pilot.id},
                       {QStringLiteral("userName"), pilot.name},
                       {QStringLiteral("avatar"), pilot.avatarUrl.isEmpty() ? QJsonValue() : QJsonValue(pilot.avatarUrl)},
                       {QStringLiteral("profitShareRate"), pilot.sharingRate},
                       {QStringLiteral("totalProfit"), pilot.totalProfit},
                       {QStringLiteral("tradingProfit"), pilot.tradeProfitLoss},
                       {QStringLiteral("hasFollowed"), p.isFollowing(userId, pilot.id)}};
}

// The trend charts' days: the last `points` days, today the last. The
// copiers' dates are in seconds, the profit-loss dates in milliseconds (the
// platform sends both forms).
qint64 trendDayMs(int points, int i)
{
    // Midnight in UTC, so the points fall on whole days whatever the local time zone.
    const qint64 today = QDateTime(QDateTime::currentDateTimeUtc().date(), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // With 10 points, i = 0 is nine days ago and i = 9 is today.
    return today - qint64(points - 1 - i) * 86400000;
}

// The copiers on each of the last `points` days: the book's count today,
// fewer the days before (a pilot gaining about half a percent a day, with
// a day of leavers now and then); `growing` false: the same count each day.
QJsonArray copiersHistory(int copiers, int points, bool growing)
{
    QJsonArray out;
    // Half a percent of the copiers, but at least 1, so that a small pilot still grows. 5400
    // copiers give 27 a day.
    const int gain = growing ? std::max(1, copiers / 200) : 0;
    for (int i = 0; i < points; ++i) {
        const int daysBack = points - 1 - i;
        // Points 2, 6, 10 and so on lose one and a half days' gain, but today is spared so that
        // the last value equals the current count. With 5400 copiers and ten points, point 1 is
        // 5400 - 8 * 27 = 5184 and point 2 is 5400 - 7 * 27 - 40 = 5171, a visible dip.
        const int dip = daysBack > 0 && i % 4 == 2 ? gain * 3 / 2 : 0;
        // A pilot with few copiers would fall below zero on the early days, hence the floor at 0.
        out.append(QJsonObject{{QStringLiteral("date"), QString::number(trendDayMs(points, i) / 1000)},
                               {QStringLiteral("value"), QString::number(std::max(0, copiers - gain * daysBack - dip))}});
    }
    return out;
}

QJsonObject distributionEntry(const QString &name, const char *value, const QString &logo = {})
{
    // The share is passed on as the text given, without rounding, and the logo key appears only
    // when there is one.
    QJsonObject o{{QStringLiteral("name"), name}, {QStringLiteral("value"), QString::fromLatin1(value)}};
    if (!logo.isEmpty())
        o.insert(QStringLiteral("logo"), logo);
    return o;
}

// The platform's distribution; market names are the market kinds' wire codes.
QJsonObject distribution()
{
    const auto e = [](const char *name, const char *value) { return distributionEntry(QString::fromLatin1(name), value); };
    // Both lists add up to 100; keep it so when changing a share.
    return QJsonObject{
        {QStringLiteral("marketDistribution"), QJsonArray{e("0", "46.5"), e("2", "28.25"), e("1", "15.25"), e("6", "10")}},
        {QStringLiteral("tickerDistribution"),
         QJsonArray{e("EURUSD", "31.5"), e("BTCUSDT", "22"), e("XAUUSD", "15.25"), e("USDJPY", "15"), e("ETHUSDT", "6.25"),
                    e("US500", "10")}}};
}

// The detail variants of the demo pilots, by the last digit of the id:
// 2 and 7 have no trend chart; 3 and 8 no description, copiers that never
// change, only losses and an odd market list without symbols; 4 and 9 a
// single trend point and a symbol list of nine with an empty share.
enum class DetailVariant { full, noTrend, flat, sparse };

DetailVariant detailVariantOf(const QString &id)
{
    // Taking the last digit modulo 5 pairs the digits, 2 with 7, 3 with 8 and 4 with 9. An id that
    // does not end in a digit reads as 0 and gets the full detail. The demo's own pilot, 100012,
    // ends in 2 and so has no trend chart.
    switch (id.right(1).toInt() % 5) {
    case 2:
        return DetailVariant::noTrend;
    case 3:
        return DetailVariant::flat;
    case 4:
        return DetailVariant::sparse;
    default:
        return DetailVariant::full;
    }
}

// A pilot's open positions (holding) or closed orders as the detail
// carries them: a forex pair (its logo two codes), gold with a picture (of
// the sandbox's own logos), a
// crypto coin with letters for a logo; the sparse pilot has one sell
// holding without a side or precision, the flat pilot none at all.
QJsonArray detailOrders(DetailVariant v, bool holding, const QString &origin)
{
    if (v == DetailVariant::flat)
        return {};
    // A fixed opening time, so the orders stay the same whatever day the sandbox runs on, unlike
    // the trend charts, which end today.
    const qint64 open0 = QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch();
    // Builds the part that open and closed orders share. The position i moves the opening two
    // hours back per order and alternates coinType between 0 and 100. A side or precision of -1
    // means the key is left out, since 0 is a valid value for both.
    const auto order = [&](const char *id, const char *ticker, const char *name, const QString &logo, int market, int side,
                           const char *qty, const char *price, int precision, int i) {
        QJsonObject o{{QStringLiteral("orderId"), QString::fromLatin1(id)},
                      {QStringLiteral("ticker"), QString::fromLatin1(ticker)},
                      {QStringLiteral("tickerName"), QString::fromLatin1(name)},
                      {QStringLiteral("tickerLogo"), logo},
                      {QStringLiteral("marketType"), market},
                      {QStringLiteral("orderType"), 0},
                      {QStringLiteral("qty"), QString::fromLatin1(qty)},
                      {QStringLiteral("price"), QString::fromLatin1(price)},
                      {QStringLiteral("fee"), QStringLiteral("1.25")},
                      {QStringLiteral("marginAmount"), QStringLiteral("250.00")},
                      {QStringLiteral("interestRate"), QStringLiteral("0.02")},
                      {QStringLiteral("marginRate"), 10},
                      {QStringLiteral("coinType"), i % 2 == 0 ? 0 : 100},
                      {QStringLiteral("gmtOpen"), open0 - qint64(i) * 7200000}};
        if (side >= 0)
            o.insert(QStringLiteral("orderSide"), side);
        if (precision >= 0)
            o.insert(QStringLiteral("pricePrecision"), precision);
        return o;
    };
    // The single order passes -1 for side and for precision, so a reader meets a holding without
    // either key. The history of this variant is empty.
    if (v == DetailVariant::sparse)
        return holding ? QJsonArray{order("H-901", "NAS100", "Nasdaq 100", "NDX", 6, -1, "1", "21034.5", -1, 0)} : QJsonArray{};
    if (holding)
        return {order("H-101", "EURUSD", "Euro / US Dollar", "EUR,USD", 0, 1, "2", "1.08456", 5, 0),
                order("H-102", "XAUUSD", "Gold", origin + demoLogoPath(QStringLiteral("XAUUSD")), 1, 0, "1", "2650.4", 2, 1),
                order("H-103", "BTCUSDT", "Bitcoin", "BTC", 2, 1, "0.05", "97410.123", 1, 2)};
    // Matched to the closed orders by position, so an order added below needs a profit here as
    // well. The values cover a gain, a loss and zero.
    const char *profits[] = {"184.5", "-62.3", "0", "12.3"};
    QJsonArray closed{order("C-201", "GBPUSD", "British Pound / US Dollar", "GBP,USD", 0, 0, "3", "1.2671", 4, 0),
                      order("C-202", "AAPL", "Apple", origin + demoLogoPath(QStringLiteral("AAPL")), 3, 1, "5", "241.8", 2, 1),
                      order("C-203", "ETHUSDT", "Ethereum", "ETH", 2, 1, "0.8", "3390.02", 2, 2),
                      order("C-204", "USDJPY", "US Dollar / Japanese Yen", "USDJPY", 0, 1, "1", "153.21", 2, 3)};
    for (qsizetype i = 0; i < closed.size(); ++i) {
        // The array gives out a copy of the order, so the changed object has to be stored back at
        // the end of the step.
        QJsonObject o = closed.at(i).toObject();
        o.insert(QStringLiteral("profit"), QString::fromLatin1(profits[i]));
        // The last one closed without its close time reaching the list.
        if (i < closed.size() - 1)
            o.insert(QStringLiteral("gmtClose"), o.value(QStringLiteral("gmtOpen")).toInteger() + 5400000);
        closed[i] = o;
    }
    return closed;
}

QJsonObject detailDistribution(DetailVariant v)
{
    // The tickerDistribution key is missing altogether, not an empty list.
    if (v == DetailVariant::flat)
        return QJsonObject{{QStringLiteral("marketDistribution"),
                            QJsonArray{distributionEntry(QStringLiteral("3"), "70"), distributionEntry(QStringLiteral("9"), "30")}}};
    if (v == DetailVariant::sparse) {
        QJsonArray tickers;
        // Names and values belong together by position, and the loop counts to nine, so the three
        // must change together. The shares add up to 100 even with the one at 0.
        const char *names[] = {"EURUSD", "GBPUSD", "USDJPY", "XAUUSD", "BTCUSDT", "ETHUSDT", "US500", "NAS100", "AAPL"};
        const char *values[] = {"20", "0", "15.25", "12.35", "12.25", "10", "10", "10", "10.15"};
        for (int i = 0; i < 9; ++i)
            tickers.append(distributionEntry(QString::fromLatin1(names[i]), values[i]));
        return QJsonObject{{QStringLiteral("marketDistribution"),
                            QJsonArray{distributionEntry(QStringLiteral("3"), "50"), distributionEntry(QStringLiteral("0"), "0"),
                                       distributionEntry(QStringLiteral("2"), "50")}},
                           {QStringLiteral("tickerDistribution"), tickers}};
    }
    return distribution();
}

// Cents of a money figure of the book ("-1097.38").
qint64 centsOf(const QString &money)
{
    // The reverse of money(). The sign is taken off first because "-0.50" has a whole part of 0,
    // which cannot carry it. "-1097.38" gives 1097 * 100 + 38, negated: -109738.
    const bool negative = money.startsWith(QLatin1Char('-'));
    const QStringList parts = money.mid(negative ? 1 : 0).split(QLatin1Char('.'));
    const qint64 whole = parts.value(0).toLongLong();
    // Brings the fraction to exactly two digits: "5" counts as 50 cents, a third decimal is cut,
    // and a figure without a point such as "1250000" has none.
    const qint64 frac = parts.size() > 1 ? parts.at(1).left(2).leftJustified(2, QLatin1Char('0')).toLongLong() : 0;
    return (negative ? -1 : 1) * (whole * 100 + frac);
}

// The pilot's profit (a loss below zero) of the day `daysBack` days before
// today, in cents: an uneven run of days around the pilot's usual day; the
// "flat" pilots lose every day.
qint64 dayProfitCents(const DemoPilot &pilot, int daysBack)
{
    // One run of ten days, repeated for older days. It adds up to 520 percent, so over 30 days a
    // pilot makes about 15.6 usual days.
    static const int shape[] = {140, -60, 95, 180, -120, 60, 110, 30, -40, 125}; // percent of a usual day
    const qint64 total = centsOf(pilot.totalProfit);
    // A sixtieth of the total, without its sign, so a pilot with an overall loss still gets the
    // same mix of good and bad days. For 98765.43 the usual day is 164609 cents; today at 140
    // percent gives 230452 and yesterday at -60 percent gives -98765.
    const qint64 usual = (total < 0 ? -total : total) / 60;
    // The remainder serves as an index, so daysBack must not be negative.
    const int percent = shape[daysBack % 10];
    // The percentage loses its sign before the minus is applied; otherwise the shape's negative
    // days would turn into gains.
    if (detailVariantOf(pilot.id) == DetailVariant::flat)
        return -usual * (percent < 0 ? -percent : percent) / 100;
    return usual * percent / 100;
}

// The pilot's profit over the last `days` days (today included).
qint64 periodProfitCents(const DemoPilot &pilot, int days)
{
    // Adds up whole cents day by day, the same way as profitLossHistory, so the two cannot drift
    // apart by rounding.
    qint64 sum = 0;
    for (int k = 0; k < days; ++k)
        sum += dayProfitCents(pilot, k);
    return sum;
}

// The period the detail's figures and trend are of.
constexpr int kDetailDays = 30;

int periodOf(int days)
{
    // Zero and negative periods are read as the 30 days of the detail.
    return days <= 0 ? kDetailDays : days;
}

// The statistics of a period: its profit, and the ROI that profit is of the
// pilot's own assets.
QJsonObject statistics(const DemoPilot &pilot, int copiers, int days)
{
    // Comes from the daily figures and not from totalProfit, which is the pilot's overall result.
    // A shorter period therefore gives a different profit and ROI.
    const qint64 profit = periodProfitCents(pilot, periodOf(days));
    // At least one cent, so that the ROI below does not divide by zero. With assets of 520000.00
    // and a 30-day profit of about 25679, the ROI is "4.94".
    const qint64 assets = std::max<qint64>(1, centsOf(pilot.userAssetScale));
    // The figures are sent as text. The loss ratio is the remainder to 100, so a win rate of
    // "82.0" goes with "18.0".
    return QJsonObject{{QStringLiteral("totalProfit"), money(profit)},
                       {QStringLiteral("roi"), QString::number(double(profit) * 100.0 / double(assets), 'f', 2)},
                       {QStringLiteral("copiers"), QString::number(copiers)},
                       {QStringLiteral("followAssetScale"), pilot.followAssetScale},
                       {QStringLiteral("winRatio"), pilot.winRate},
                       // The share of losing trades: what the winning ones leave.
                       {QStringLiteral("lossRatio"), QString::number(100.0 - pilot.winRate.toDouble(), 'f', 1)}};
}

// The profit-loss trend of the last `points` days: each day the profit made
// since the detail's period began, so that today's point is the period's
// profit the statistics give.
QJsonArray profitLossHistory(const DemoPilot &pilot, int points)
{
    QJsonArray out;
    for (int i = 0; i < points; ++i) {
        const int daysBack = points - 1 - i;
        // Sums from the start of the 30-day period up to this point's day. Today covers k = 0 to
        // 29, just what periodProfitCents adds for the same period; the first of ten points covers
        // k = 9 to 29. More than 30 points would begin with zeros, since those days lie before the
        // period.
        qint64 sinceStart = 0;
        for (int k = daysBack; k < kDetailDays; ++k)
            sinceStart += dayProfitCents(pilot, k);
        out.append(QJsonObject{{QStringLiteral("date"), QString::number(trendDayMs(points, i))},
                               {QStringLiteral("value"), money(sinceStart)}});
    }
    return out;
}

} // namespace

int PilotSandbox::copiersOf(const DemoPilot &pilot) const
{
    // Three copiers for each basic follower, plus the starts and stops counted by pilot id. The
    // own pilot's 412 followers give 1236 until someone starts or stops copying.
    return pilot.followers * 3 + copierChange.value(pilot.id);
}

int PilotSandbox::followersSeenBy(const DemoPilot &pilot, const QString &userId) const
{
    // The user's follow is added on the fly, so pilot.followers stays the same for everybody and
    // must not be raised when someone follows.
    return pilot.followers + (isFollowing(userId, pilot.id) ? 1 : 0);
}

PilotSandbox::PilotSandbox()
{
    // Everything follows from i, so each sandbox starts with the same 64 pilots, ids 200001 to
    // 200064. The constants keep the falling figures above zero up to i = 63; adding pilots means
    // checking them again.
    for (int i = 0; i < 64; ++i) {
        DemoPilot p;
        p.id = QString::number(200001 + i);
        p.name = QString::fromLatin1(kNames[i % 30]);
        // The 30 names repeat, so a letter keeps them apart: 30 to 59 get " A" and 60 to 63 get "
        // B".
        if (i >= 30)
            p.name += QStringLiteral(" ") + QChar(QLatin1Char('A' + (i / 30) - 1));
        // Every third pilot has no picture; the others point at the platform's picture host.
        if (i % 3 != 2)
            p.avatarUrl = QStringLiteral("https://static.quorvi.test/avatar/%1.png").arg(p.id);
        // Falls by 1523.11 per pilot, from 98765.43 down to 2809.50, so the list is in order of
        // profit before the losses are put in.
        const qint64 profit = 9876543 - qint64(i) * 152311;
        // Positions 7, 18, 29 and so on lose a ninth of what they would have made. For i = 7 that
        // is 88103.66 / 9, shown as "-9789.29".
        p.totalProfit = money(i % 11 == 7 ? -profit / 9 : profit);
        p.sharingRate = QString::number(5 + i % 16);
        p.winRate = QStringLiteral("%1.%2").arg(82 - i / 2).arg(i % 10);
        // Uses another rhythm than the total, so some pilots gain overall but lose here, or the
        // reverse. The list of top traders by ticker filters such pilots out.
        p.tradeProfitLoss = money(i % 7 == 4 ? -(1200000 - i * 9000) : 2400000 - i * 31000);
        p.userAssetScale = money(52000000 - qint64(i) * 610000);
        // Every ninth pilot, starting with i = 5, has no copied assets, so the zero case occurs in
        // the lists.
        p.followAssetScale = money(i % 9 == 5 ? 0 : 980000000 - qint64(i) * 14000000);
        p.followers = 1800 - i * 23;
        pilots.append(p);
    }
    // The demo platform's own pilot (pilot@quorvi.test) ranks 8th of the profit stars.
    DemoPilot own;
    own.id = QStringLiteral("100012");
    own.name = QStringLiteral("Aiko Pilot");
    own.totalProfit = QStringLiteral("742310.55");
    own.sharingRate = QStringLiteral("12");
    own.winRate = QStringLiteral("68.4");
    own.tradeProfitLoss = QStringLiteral("85320.10");
    own.userAssetScale = QStringLiteral("1250000");
    own.followAssetScale = QStringLiteral("3400000");
    own.followers = 412;
    // Inserted after the loop, which moves the later pilots one place down and makes 65 in all.
    // The place matters: the unfiltered type 0 ranking takes its ranks straight from the list, and
    // followsOf picks by position.
    pilots.insert(7, own);

    for (int type = 0; type <= 10; ++type)
        rowCounts.insert(type, 12);
    rowCounts[0] = 65; // profit star: pages of 30, 30 and 5
    rowCounts[2] = 30; // precise trader: exactly one full page
    rowCounts[3] = 29; // diligent trader: one page short of full
}

const DemoPilot *PilotSandbox::pilot(const QString &id) const
{
    // The pointer leads into the pilots list and holds until that list changes. An unknown id
    // gives null, which the callers must test.
    for (const DemoPilot &p : pilots)
        if (p.id == id)
            return &p;
    return nullptr;
}

QJsonArray PilotSandbox::ranking(std::optional<int> rankingType, std::optional<int> marketType) const
{
    const int type = rankingType.value_or(0);
    // An unset type counts as 0, and a type without an entry in rowCounts gets 12 rows. The cap at
    // the number of pilots keeps a pilot from appearing twice in one ranking.
    const int count = std::min<int>(rowCounts.value(type, 12), int(pilots.size()));
    // Each ranking type and market starts the pilot list at its own place.
    const int offset = type == 0 && !marketType ? 0 : (type * 5 + (marketType.value_or(-1) + 1) * 3) % int(pilots.size());
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        // Wraps round at the end of the list. Type 2 without a market starts at 2 * 5 = 10, with
        // market 0 at 13; type 0 without a market starts at 0, which keeps the list's own order.
        const DemoPilot &p = pilots.at((offset + i) % pilots.size());
        const bool rate = isRateRanking(type);
        // Both kinds of value fall from row to row: rates run 95.0, 94.7, 93.4 and money runs
        // 90000.00, 88800.00. The values depend on the row and not on the pilot.
        QString value = rate ? QStringLiteral("%1.%2").arg(95 - i).arg((i * 7) % 10) : money(9000000 - qint64(i) * 120000);
        QString profit = p.totalProfit;
        // Replaces the pilot's own total, from -4500.00 on, 200.00 less loss per row. The 12
        // default rows end at -2300.00, and the figure stays negative for the first 23 rows.
        if (type == 10) // the comeback ranking: pilots still below zero overall
            profit = money(-(450000 - qint64(i) * 20000));
        // The rank counts within the whole ranking, so a row keeps its true rank when a page is
        // cut out of it.
        QJsonObject row{{QStringLiteral("rank"), i + 1},
                        {QStringLiteral("userId"), p.id},
                        {QStringLiteral("userName"), p.name},
                        {QStringLiteral("totalProfit"), profit},
                        {QStringLiteral("sharingRate"), p.sharingRate},
                        {QStringLiteral("winRate"), p.winRate},
                        {QStringLiteral("value"), value},
                        {QStringLiteral("valueIsRate"), rate},
                        {QStringLiteral("tradeProfitLoss"), p.tradeProfitLoss},
                        {QStringLiteral("userAssetScale"), p.userAssetScale},
                        {QStringLiteral("followAssetScale"), p.followAssetScale}};
        if (!p.avatarUrl.isEmpty())
            row.insert(QStringLiteral("avatarUrl"), p.avatarUrl);
        rows.append(row);
    }
    return rows;
}

QJsonObject PilotSandbox::rowOf(const QString &pilotId, std::optional<int> rankingType, std::optional<int> marketType) const
{
    // Builds the ranking afresh and searches it, so the row is the same one the list shows, rank
    // and value included.
    for (const QJsonValue &row : ranking(rankingType, marketType))
        if (row.toObject().value(QStringLiteral("userId")).toString() == pilotId)
            return row.toObject();
    return {};
}

QSet<QString> &PilotSandbox::followsOf(const QString &userId)
{
    QSet<QString> &mine = follows[userId];
    // Whether a user was seeded is kept apart from the follows themselves. Testing for an empty
    // set instead would bring the demo follows back as soon as a user had unfollowed everybody.
    if (!seededFollows.contains(userId)) {
        seededFollows.insert(userId);
        // Takes positions 1, 3, 5 up to 45. The demo's own pilot sits at position 7, so other
        // users follow him from the start, while he himself skips that place and begins with 22.
        // The second condition guards a shorter pilot list.
        for (int i = 0; i < 23 && i * 2 + 1 < pilots.size(); ++i)
            if (pilots.at(i * 2 + 1).id != userId)
                mine.insert(pilots.at(i * 2 + 1).id);
    }
    return mine;
}

bool PilotSandbox::isFollowing(const QString &userId, const QString &pilotId) const
{
    // Reads without adding an entry for an unknown user, which is why followsOf has to run for the
    // user first.
    return follows.value(userId).contains(pilotId);
}

QUORVI_SANDBOX_ROUTES(pilotRoutes)
{
    const auto path = [](const char *name) { return appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name)); };

    routes.post(path("total-rank-list"), forUser([](Sandbox &sb, const DemoUser &, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QJsonObject query = body.value(QStringLiteral("query")).toObject();
                    // A missing page is the first, and zero or less is raised to 1. The size
                    // defaults to 30 and stays between 1 and 100.
                    const int page = std::max(1, intOf(body.value(QStringLiteral("page"))).value_or(1));
                    const int size = std::clamp(intOf(body.value(QStringLiteral("pageSize"))).value_or(30), 1, 100);
                    const QJsonArray all = sb.state<PilotSandbox>().ranking(intOf(query.value(QStringLiteral("rankingType"))),
                                                                            intOf(query.value(QStringLiteral("marketType"))));
                    QJsonArray items;
                    // The end is capped at the length of the list. With 65 rows and a size of 30,
                    // page 3 covers 60 to 64 and returns five rows, and page 4 returns none.
                    for (int i = (page - 1) * size; i < std::min<int>(int(all.size()), page * size); ++i)
                        items.append(all.at(i));
                    return Reply::ok(QJsonObject{{QStringLiteral("total"), all.size()}, {QStringLiteral("items"), items}});
                }));
    routes.post(path("my-rank"), forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    // A user who is not an opened pilot gets a successful answer without data, not
                    // an error.
                    if (p.myRankOff || u.openPilotStatus != 2)
                        return Reply::ok();
                    const QJsonObject query = req.json();
                    // The type and market are read from the top of the body here, not from a
                    // nested query object as in the ranking list.
                    const QJsonObject row = p.rowOf(u.id, intOf(query.value(QStringLiteral("rankingType"))),
                                                    intOf(query.value(QStringLiteral("marketType"))));
                    if (!row.isEmpty())
                        return Reply::ok(row);
                    // Not ranked in this list: the pilot's figures without a rank.
                    const DemoPilot *own = p.pilot(u.id);
                    if (!own)
                        return Reply::ok();
                    // No rank key is sent, which is how a reader tells this answer from a ranked
                    // row.
                    return Reply::ok(QJsonObject{{QStringLiteral("userId"), own->id},
                                                 {QStringLiteral("userName"), own->name},
                                                 {QStringLiteral("totalProfit"), own->totalProfit},
                                                 {QStringLiteral("winRate"), own->winRate},
                                                 {QStringLiteral("valueIsRate"), false}});
                }));
    routes.post(path("leaderboard-list"), forUser([](Sandbox &sb, const DemoUser &, const RecordedRequest &req) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    const std::optional<int> market = intOf(req.json().value(QStringLiteral("marketType")));
                    QJsonArray entries;
                    for (int type : {0, 2, 3, 4, 6, 10}) {
                        // Uses the same ranking as the list, so the leader shown is the list's
                        // first row. A type whose row count is scripted to 0 gives no entry.
                        const QJsonArray rows = p.ranking(type, market);
                        if (rows.isEmpty())
                            continue;
                        const QJsonObject top = rows.first().toObject();
                        QJsonObject entry{{QStringLiteral("rankingType"), type},
                                          {QStringLiteral("userId"), top.value(QStringLiteral("userId"))},
                                          {QStringLiteral("userName"), top.value(QStringLiteral("userName"))}};
                        if (top.contains(QStringLiteral("avatarUrl")))
                            entry.insert(QStringLiteral("avatarUrl"), top.value(QStringLiteral("avatarUrl")));
                        entries.append(entry);
                    }
                    return Reply::ok(entries);
                }));
    routes.post(path("profit-loss-ratio-chart"), forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    // The demo's own pilot sees a week; everybody else ten days, one without its date.
                    const int count = p.ratioChartDays.value_or(u.openPilotStatus == 2 ? 7 : 10);
                    QJsonArray days;
                    // The chart starts on a fixed day, so its dates do not move with the clock.
                    const qint64 day0 = QDateTime(QDate(2026, 12, 9), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
                    const int profit[] = {42, 38, 51, 29, 47, 55, 33, 40, 61, 36};
                    const int loss[] = {18, 22, 15, 31, 20, 12, 25, 27, 9, 30};
                    for (int i = 0; i < count; ++i) {
                        // The counts repeat after ten days, so a larger scripted number of days
                        // still finds values.
                        QJsonObject day{{QStringLiteral("profitCount"), profit[i % 10]}, {QStringLiteral("lossCount"), loss[i % 10]}};
                        // Only the fourth day of a chart longer than seven lacks its date; its
                        // counts are still sent.
                        if (!(count > 7 && i == 3))
                            day.insert(QStringLiteral("date"), QString::number(day0 + qint64(i) * 86400000));
                        days.append(day);
                    }
                    // The ratios are constants and do not follow from the counts above or from the
                    // number of days.
                    return Reply::ok(QJsonObject{{QStringLiteral("data"), days},
                                                 {QStringLiteral("profitRatio"), 66},
                                                 {QStringLiteral("lossRatio"), 34}});
                }));
    routes.post(path("product-distribution"), forUser([](Sandbox &, const DemoUser &, const RecordedRequest &) {
                    return Reply::ok(distribution());
                }));
    routes.post(path("search-pilot"), forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    const QString keyword = req.json().value(QStringLiteral("nickname")).toString();
                    QJsonArray rows;
                    for (const DemoPilot &pilot : p.pilots) {
                        // A name matches on any part of it, whatever the case, but an id has to
                        // match in full: "200001" finds one pilot. An empty keyword finds nobody.
                        if (!keyword.isEmpty() && (pilot.name.contains(keyword, Qt::CaseInsensitive) || pilot.id == keyword))
                            rows.append(searchRow(p, pilot, u.id));
                        // The search stops at 20 rows, in the order of the pilot list.
                        if (rows.size() == 20)
                            break;
                    }
                    return Reply::ok(rows);
                }));
    routes.post(path("detail"), forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    const DemoPilot *pilot = p.pilot(req.json().value(QStringLiteral("id")).toString());
                    if (!pilot)
                        return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
                    // Includes the user's own follow, so the figure rises by one when the detail
                    // is read again after following.
                    const int followers = p.followersSeenBy(*pilot, u.id);
                    const DetailVariant variant = detailVariantOf(pilot->id);
                    // The rank is the one of the type 0 ranking without a market, where the demo's
                    // own pilot is 8th. The copiers come from copiersOf in both places below, so
                    // the user statistics and the period statistics agree.
                    QJsonObject detail{
                        {QStringLiteral("id"), pilot->id},
                        {QStringLiteral("userName"), pilot->name},
                        {QStringLiteral("sharingRate"), pilot->sharingRate},
                        {QStringLiteral("rank"), p.rowOf(pilot->id, 0, std::nullopt).value(QStringLiteral("rank"))},
                        {QStringLiteral("hasFollowed"), p.isFollowing(u.id, pilot->id)},
                        {QStringLiteral("userStats"),
                         QJsonObject{{QStringLiteral("daysJoined"), 412},
                                     // Digits only, as the other two and as the page writes
                                     // the count after a follow.
                                     {QStringLiteral("followers"), QString::number(followers)},
                                     {QStringLiteral("totalCopiers"), QString::number(p.copiersOf(*pilot))}}},
                        {QStringLiteral("profitLossData"),
                         QJsonObject{{QStringLiteral("totalProfit"), pilot->totalProfit},
                                     {QStringLiteral("assetScale"), pilot->userAssetScale},
                                     {QStringLiteral("maxProfit"), QStringLiteral("48210.5")},
                                     {QStringLiteral("profitShareRate"), pilot->sharingRate}}},
                        {QStringLiteral("statisticsInfo"), statistics(*pilot, p.copiersOf(*pilot), kDetailDays)},
                        {QStringLiteral("productDistribution"), detailDistribution(variant)},
                        {QStringLiteral("orderHoldingList"), detailOrders(variant, true, sb.origin().toString())},
                        {QStringLiteral("orderHistoryList"), detailOrders(variant, false, sb.origin().toString())}};
                    if (variant != DetailVariant::flat)
                        detail.insert(QStringLiteral("description"),
                                      QStringLiteral("Swing trades on majors and gold; risk per trade under 2 %."));
                    // The number of points sets the shape of the chart: ten for the full detail,
                    // seven with a steady copier count for flat, a single one for sparse. The
                    // noTrend variant matches no branch and has no trendChart key.
                    if (variant == DetailVariant::full)
                        detail.insert(QStringLiteral("trendChart"),
                                      QJsonObject{{QStringLiteral("copiersHistory"), copiersHistory(p.copiersOf(*pilot), 10, true)},
                                                  {QStringLiteral("profitLossHistory"), profitLossHistory(*pilot, 10)}});
                    else if (variant == DetailVariant::flat)
                        detail.insert(QStringLiteral("trendChart"),
                                      QJsonObject{{QStringLiteral("copiersHistory"), copiersHistory(p.copiersOf(*pilot), 7, false)},
                                                  {QStringLiteral("profitLossHistory"), profitLossHistory(*pilot, 7)}});
                    else if (variant == DetailVariant::sparse)
                        detail.insert(QStringLiteral("trendChart"),
                                      QJsonObject{{QStringLiteral("copiersHistory"), copiersHistory(p.copiersOf(*pilot), 1, true)},
                                                  {QStringLiteral("profitLossHistory"), profitLossHistory(*pilot, 1)}});
                    if (!pilot->avatarUrl.isEmpty())
                        detail.insert(QStringLiteral("avatarUrl"), pilot->avatarUrl);
                    return Reply::ok(detail);
                }));
    routes.post(path("get-stat-data"), forUser([](Sandbox &sb, const DemoUser &, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    const DemoPilot *pilot = p.pilot(body.value(QStringLiteral("id")).toString());
                    if (!pilot)
                        return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
                    // Calls the same function as the detail, so 30 days give the detail's figures.
                    // Missing days mean 30, and periodOf turns zero or less into 30 as well.
                    return Reply::ok(statistics(*pilot, p.copiersOf(*pilot), intOf(body.value(QStringLiteral("days"))).value_or(kDetailDays)));
                }));
    routes.post(path("total-rank-list-by-ticker"), forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
                    const PilotSandbox &p = sb.state<PilotSandbox>();
                    const QString ticker = req.json().value(QStringLiteral("ticker")).toString();
                    QJsonArray rows;
                    // The instrument's five best pilots: one whose total and week
                    // part ways in sign is no top trader, and the flag that colours
                    // both figures must hold for both.
                    const qsizetype start = qsizetype(qHash(ticker) % 20);
                    QList<const DemoPilot *> top;
                    // Starts at a place between 0 and 19 that depends on the ticker, so
                    // instruments differ in their traders. It does not wrap round, but at least 46
                    // of the 65 pilots remain to choose five from.
                    for (qsizetype at = start; at < p.pilots.size() && top.size() < 5; ++at) {
                        const DemoPilot &pilot = p.pilots.at(at);
                        // The figures are text, so a loss is recognised by its leading minus.
                        if (!pilot.totalProfit.startsWith(QLatin1Char('-')) && !pilot.tradeProfitLoss.startsWith(QLatin1Char('-')))
                            top << &pilot;
                    }
                    for (int i = 0; i < top.size(); ++i) {
                        const DemoPilot &pilot = *top.at(i);
                        // Can be a constant because the loop above let through only pilots without
                        // a minus in either figure. If that filter changes, this has to be worked
                        // out per pilot.
                        const bool positive = true;
                        rows.append(QJsonObject{{QStringLiteral("rank"), i + 1},
                                                {QStringLiteral("userId"), pilot.id},
                                                {QStringLiteral("userName"), pilot.name},
                                                {QStringLiteral("userTag"), (i * 2) % 11},
                                                {QStringLiteral("totalPnl"), pilot.totalProfit},
                                                {QStringLiteral("isPnlPositive"), positive},
                                                {QStringLiteral("accuracy"), pilot.winRate + QStringLiteral("%")},
                                                {QStringLiteral("weeklyPnl"), pilot.tradeProfitLoss},
                                                {QStringLiteral("userAssets"), pilot.userAssetScale},
                                                {QStringLiteral("copyTradingAssets"), pilot.followAssetScale},
                                                {QStringLiteral("hasFollowed"), p.isFollowing(u.id, pilot.id)}});
                    }
                    // The tenth instrument of each kind answers with envelope code 200, as
                    // some of the platform's services do.
                    if (const DemoTicker *t = findDemoTicker(ticker)) {
                        const QList<DemoTicker> &kind = demoTickers(t->marketType);
                        // The size is tested first because at(9) needs ten entries. The rows are
                        // the same as in the usual answer; only the envelope differs.
                        if (kind.size() > 9 && kind.at(9).ticker == ticker)
                            return Reply::envelope(200, rows, QStringLiteral("success"));
                    }
                    return Reply::ok(rows);
                }));
    const auto follow = [](bool on) {
        return forUser([on](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
            PilotSandbox &p = sb.state<PilotSandbox>();
            const QString id = req.json().value(QStringLiteral("id")).toString();
            // The scripted refusal comes before any look at the id, so it applies to unknown
            // pilots too and leaves the follows as they are.
            if (!p.followRefusal.isEmpty())
                return Reply::envelope(0, false, p.followRefusal);
            if (!p.pilot(id))
                return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
            // Possible for a user who is a pilot as well, since both share one id, as with 100012.
            if (id == u.id)
                return Reply::envelope(0, false, QStringLiteral("You cannot follow yourself"));
            // The follows are a set, so following twice or unfollowing a pilot who is not followed
            // changes nothing and still answers true.
            if (on)
                p.followsOf(u.id).insert(id);
            else
                p.followsOf(u.id).remove(id);
            return Reply::ok(true);
        });
    };
    // Both routes share one handler and differ only in the flag, so the checks above hold for
    // unfollowing as well.
    routes.post(path("follow-pilot"), follow(true));
    routes.post(path("unfollow-pilot"), follow(false));
}

} // namespace quorvi::sandbox
