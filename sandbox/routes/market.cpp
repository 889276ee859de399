// Market data: the paged ticker list of each kind (about 45 tickers in pages
// of 20, then an empty page), the favourites kept per user, the logos, and
// the stock home's boards: the recommended indices, the industries and each
// industry's stocks (one page, then an empty page).
#include "accountdata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>

#include <map>
#include <set>

namespace quorvi::sandbox {

namespace {

// Favourites per user and kind; a user starts with the first three of each kind.
struct MarketFavourites {
    // Insertions into a std::map leave existing elements in place, so a list reference handed out
    // by of() stays valid while other users and kinds are added.
    std::map<QString, std::map<int, QStringList>> byUser;

    // Returns the stored list itself, so changes made through the reference persist. The favourite
    // routes all go through here, and whichever comes first fills in the starting list.
    QStringList &of(const QString &userId, int marketType)
    {
        auto &kinds = byUser[userId];
        auto it = kinds.find(marketType);
        // Tests for a missing entry, not an empty list, so a user who has removed every favourite
        // of a kind doesn't get the first three back.
        if (it == kinds.end()) {
            QStringList start;
            for (const DemoTicker &t : demoTickers(marketType).mid(0, 3))
                start << t.ticker;
            it = kinds.emplace(marketType, start).first;
        }
        return it->second;
    }
};

// The one row shape shared by the ticker list, favourites, recommended indices and industry
// stocks. It reads the socket's current quote each time, so the same ticker can show a new price
// on the next request. Kind 0 logos are sent as stored; the others get the origin in front.
QJsonObject tickerRow(Sandbox &sb, const DemoTicker &t)
{
    const QJsonObject q = sb.sockets().currentQuote(t.ticker);
    return QJsonObject{
        {QStringLiteral("market"), t.marketType},
        {QStringLiteral("logo"), t.marketType == 0 ? t.logo : sb.origin().toString() + t.logo},
        {QStringLiteral("ticker"), t.ticker},
        {QStringLiteral("symbol"), t.ticker},
        {QStringLiteral("name"), t.name},
        {QStringLiteral("percent"), q.value(QStringLiteral("percent"))},
        {QStringLiteral("change"), q.value(QStringLiteral("change"))},
        {QStringLiteral("ask"), q.value(QStringLiteral("ask"))},
        {QStringLiteral("bid"), q.value(QStringLiteral("bid"))},
        {QStringLiteral("pricePrecision"), t.pricePrecision},
        {QStringLiteral("canOrder"), true},
    };
}

// The stock board's industries: id, name, whether the answer carries the
// percent text (one has only the integer pec) and the stocks of the basket,
// by ticker. An industry moves with its stocks (industryMove).
struct DemoIndustry {
    const char *id;
    const char *name;
    bool hasPercent;
    // Must hold at least one ticker, because the industry list takes its icon from the first.
    QStringList tickers;
};

// Built once and then shared by reference. The order of the entries matters, as the industry list
// numbers its sort key from it.
const QList<DemoIndustry> &demoIndustries()
{
    static const QList<DemoIndustry> list{
        {"101", "Technology", true, {"AAPL", "MSFT", "NVDA", "GOOGL", "META", "AVGO", "ADBE"}},
        {"102", "Financials", true, {"JPM", "V", "MA", "BRK.B", "GS", "BAC", "PYPL"}},
        {"103", "Consumer Staples", true, {"WMT", "PG", "KO", "PEP", "COST"}},
        {"104", "Energy", true, {"XOM", "CVX"}},
        {"105", "Health Care", true, {"JNJ", "ABBV", "MRK", "PFE"}},
        {"106", "Consumer Discretionary", false, {"AMZN", "TSLA", "HD", "NKE", "MCD", "SBUX", "ABNB"}},
        {"107", "Industrials", true, {"BA", "UBER"}},
    };
    return list;
}

// The industry's move: the mean of its stocks' moves, as their rows show them.
double industryMove(Sandbox &sb, const DemoIndustry &d)
{
    // A plain mean without weights. Unknown tickers add to neither sum nor count, so they don't
    // pull the result toward zero, and a basket with no known ticker gives 0 and avoids a division
    // by zero.
    double sum = 0;
    int count = 0;
    for (const QString &ticker : d.tickers) {
        if (!findDemoTicker(ticker))
            continue;
        sum += sb.sockets().currentQuote(ticker).value(QStringLiteral("percent")).toString().toDouble();
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

// The indices the stock home recommends.
const QStringList &recommendedIndices()
{
    static const QStringList list{QStringLiteral("US500"), QStringLiteral("NAS100"), QStringLiteral("US30"),
                                  QStringLiteral("HK50"), QStringLiteral("US2000")};
    return list;
}

// Paged requests nest the filter under "query", the others put it at the top level, so the flag
// must match the route's body. A missing or non-numeric kind becomes -1, not 0, because 0 is a
// real kind.
int marketTypeOf(const RecordedRequest &req, bool paged)
{
    const QJsonObject body = req.json();
    const QJsonObject query = paged ? body.value(QStringLiteral("query")).toObject() : body;
    return query.value(QStringLiteral("marketType")).toInt(-1);
}

} // namespace

QUORVI_SANDBOX_ROUTES(marketRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/market/ticker-list")), [](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        const int page = std::max(1, body.value(QStringLiteral("page")).toInt(1));
        const int size = std::clamp(body.value(QStringLiteral("pageSize")).toInt(20), 1, 100);
        const QList<DemoTicker> &all = demoTickers(marketTypeOf(req, true));
        QJsonArray items;
        // With 45 tickers and size 20, page 3 holds the last 5 and page 4 is empty, while the
        // total stays 45. The widened product keeps a large page number from overflowing.
        for (const DemoTicker &t : all.mid(qsizetype(page - 1) * size, size))
            items.append(tickerRow(sb, t));
        return Reply::ok(QJsonObject{{QStringLiteral("total"), int(all.size())}, {QStringLiteral("items"), items}});
    });
    routes.post(appPath(QStringLiteral("/app-api/v1/market/favorite-list")), [](Sandbox &sb, const RecordedRequest &req) {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        const int marketType = marketTypeOf(req, false);
        QJsonArray items;
        // Listed in stored order: the starting three first, then additions with the latest at the
        // end.
        for (const QString &ticker : sb.state<MarketFavourites>().of(user->id, marketType))
            if (const DemoTicker *t = findDemoTicker(ticker))
                items.append(tickerRow(sb, *t));
        return Reply::ok(items);
    });
    // Makes the handler for both routes from one body. The flag is captured by value because the
    // handler is used long after this call has returned.
    const auto toggle = [](bool add) {
        return [add](Sandbox &sb, const RecordedRequest &req) {
            const DemoUser *user = sb.state<AccountState>().userFor(req);
            if (!user)
                return sessionExpired();
            const QString ticker = req.json().value(QStringLiteral("ticker")).toString();
            const DemoTicker *t = findDemoTicker(ticker);
            if (!t)
                return Reply::businessError(1001, QStringLiteral("Unknown ticker"));
            // The kind comes from the ticker found, not from the request. Because of() fills in
            // the starting list first, removing one of the first three works even as a user's very
            // first request.
            QStringList &list = sb.state<MarketFavourites>().of(user->id, t->marketType);
            // Removing before adding keeps the list free of duplicates, and marking a favourite
            // again moves it to the end. Removing a ticker that isn't there changes nothing and
            // still answers true.
            list.removeAll(ticker);
            if (add)
                list.append(ticker);
            return Reply::ok(true);
        };
    };
    routes.post(appPath(QStringLiteral("/app-api/v1/market/favorite-ticker")), toggle(true));
    routes.post(appPath(QStringLiteral("/app-api/v1/market/unfavorite-ticker")), toggle(false));
    routes.post(appPath(QStringLiteral("/app-api/v1/market/recommended-index-list")), [](Sandbox &sb, const RecordedRequest &) {
        QJsonArray items;
        for (const QString &ticker : recommendedIndices())
            if (const DemoTicker *t = findDemoTicker(ticker))
                items.append(tickerRow(sb, *t));
        return Reply::ok(items);
    });
    routes.post(appPath(QStringLiteral("/app-api/v1/market/industry-list")), [](Sandbox &sb, const RecordedRequest &) {
        QJsonArray items;
        int sort = 1;
        for (const DemoIndustry &d : demoIndustries()) {
            QJsonObject o{{QStringLiteral("id"), QString::fromLatin1(d.id)},
                          {QStringLiteral("name"), QString::fromLatin1(d.name)},
                          {QStringLiteral("icon"), sb.origin().toString() + demoLogoPath(d.tickers.first())},
                          {QStringLiteral("sort"), sort++}};
            // Computed once, so the whole number and the text come from the same quotes. A move of
            // 1.87 gives pec 1 and "1.87"; a move of -0.6 gives pec 0 and "-0.60".
            const double move = industryMove(sb, d);
            o.insert(QStringLiteral("pec"), int(move)); // whole percent, toward zero
            if (d.hasPercent)
                o.insert(QStringLiteral("percent"), QString::number(move, 'f', 2));
            items.append(o);
        }
        return Reply::ok(items);
    });
    // The industry's stocks on page 1 (at most 20), then an empty page.
    routes.post(appPath(QStringLiteral("/app-api/v1/market/get-stock-list-by-industry")), [](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        // Here "query" is the industry id itself as text, not an object as in the ticker list.
        const QString id = body.value(QStringLiteral("query")).toString();
        const int page = std::max(1, body.value(QStringLiteral("page")).toInt(1));
        QJsonArray items;
        for (const DemoIndustry &d : demoIndustries()) {
            // An unknown id and any page after the first end the same way, with an empty list and
            // no error.
            if (QLatin1String(d.id) != id || page > 1)
                continue;
            for (const QString &ticker : d.tickers.mid(0, 20))
                if (const DemoTicker *t = findDemoTicker(ticker))
                    items.append(tickerRow(sb, *t));
        }
        return Reply::ok(QJsonObject{{QStringLiteral("total"), int(items.size())}, {QStringLiteral("items"), items}});
    });
    // Tickers whose symbol or name holds the keyword, each with its market
    // kind (crypto with a logo, the others without), and a story for each of
    // the first three; a keyword of blanks matches nothing.
    routes.post(appPath(QStringLiteral("/app-api/v1/public/search-all")), [](Sandbox &sb, const RecordedRequest &req) {
        const QString keyword = req.json().value(QStringLiteral("keyword")).toString();
        // Only the matching uses the trimmed text. The delay lookup at the end gets the keyword
        // exactly as sent.
        const QString needle = keyword.trimmed();
        QJsonArray tickers, news;
        // The empty check is needed because every string contains the empty one, so a blank
        // keyword would otherwise match all tickers.
        for (int kind = 0; kind <= 6 && !needle.isEmpty(); ++kind) {
            for (const DemoTicker &t : demoTickers(kind)) {
                if (!t.ticker.contains(needle, Qt::CaseInsensitive) && !t.name.contains(needle, Qt::CaseInsensitive))
                    continue;
                QJsonObject item{{QStringLiteral("ticker"), t.ticker}, {QStringLiteral("name"), t.name},
                                 {QStringLiteral("market"), kind}};
                if (kind == 2)
                    item.insert(QStringLiteral("logo"), sb.origin().toString() + t.logo);
                // Must run before the match is appended, since the size is then this match's own
                // position. The three stories are dated 1, 2 and 3 hours ago, in seconds, with 12,
                // 13 and 14 likes.
                if (tickers.size() < 3)
                    news.append(QJsonObject{
                        {QStringLiteral("id"), QStringLiteral("news-") + t.ticker},
                        {QStringLiteral("title"), t.name + QStringLiteral(" draws fresh interest as traders rotate")},
                        {QStringLiteral("description"), QStringLiteral("Desk notes on ") + t.ticker
                                                             + QStringLiteral(": volume, positioning and the levels in focus this week.")},
                        {QStringLiteral("createBy"), QStringLiteral("Markets Desk")},
                        {QStringLiteral("time"), QString::number(QDateTime::currentSecsSinceEpoch() - 3600 * (tickers.size() + 1))},
                        {QStringLiteral("likeCount"), 12 + int(tickers.size())},
                    });
                tickers.append(item);
            }
        }
        return Reply::ok(QJsonObject{{QStringLiteral("tickerResult"), tickers}, {QStringLiteral("newsResult"), news}})
            .after(sb.state<MarketSearchState>().delayFor(keyword));
    });
    routes.get(QStringLiteral("/static/logo/{name}"), [](Sandbox &, const RecordedRequest &req) {
        QString name = req.params.value(QStringLiteral("name"));
        // Cutting by length, not at the first dot, keeps tickers that contain one: "BRK.B.svg"
        // gives "BRK.B". The ending itself is not checked, and a name of four characters or fewer
        // becomes empty.
        name.chop(4); // ".svg"
        // A missing logo is a plain HTTP 404, unlike the API routes, which report an unknown
        // ticker as a business error. No session is needed here.
        if (!findDemoTicker(name))
            return Reply::empty(404);
        return Reply::raw(demoLogoSvg(name), "image/svg+xml");
    });
}

} // namespace quorvi::sandbox
