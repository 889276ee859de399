// Market data: the paged ticker list of each kind (about 45 tickers in pages
// of 20, then an empty page), the favourites kept per user, and the logos.
#include "accountdata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QJsonArray>

#include <map>
#include <set>

namespace quorvi::sandbox {

namespace {

// Favourites per user and kind; a user starts with the first three of each kind.
struct MarketFavourites {
    std::map<QString, std::map<int, QStringList>> byUser;

    QStringList &of(const QString &userId, int marketType)
    {
        auto &kinds = byUser[userId];
        auto it = kinds.find(marketType);
        if (it == kinds.end()) {
            QStringList start;
            for (const DemoTicker &t : demoTickers(marketType).mid(0, 3))
                start << t.ticker;
            it = kinds.emplace(marketType, start).first;
        }
        return it->second;
    }
};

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
        for (const QString &ticker : sb.state<MarketFavourites>().of(user->id, marketType))
            if (const DemoTicker *t = findDemoTicker(ticker))
                items.append(tickerRow(sb, *t));
        return Reply::ok(items);
    });
    const auto toggle = [](bool add) {
        return [add](Sandbox &sb, const RecordedRequest &req) {
            const DemoUser *user = sb.state<AccountState>().userFor(req);
            if (!user)
                return sessionExpired();
            const QString ticker = req.json().value(QStringLiteral("ticker")).toString();
            const DemoTicker *t = findDemoTicker(ticker);
            if (!t)
                return Reply::businessError(1001, QStringLiteral("Unknown ticker"));
            QStringList &list = sb.state<MarketFavourites>().of(user->id, t->marketType);
            list.removeAll(ticker);
            if (add)
                list.append(ticker);
            return Reply::ok(true);
        };
    };
    routes.post(appPath(QStringLiteral("/app-api/v1/market/favorite-ticker")), toggle(true));
    routes.post(appPath(QStringLiteral("/app-api/v1/market/unfavorite-ticker")), toggle(false));
    routes.get(QStringLiteral("/static/logo/{name}"), [](Sandbox &, const RecordedRequest &req) {
        QString name = req.params.value(QStringLiteral("name"));
        name.chop(4); // ".svg"
        if (!findDemoTicker(name))
            return Reply::empty(404);
        return Reply::raw(demoLogoSvg(name), "image/svg+xml");
    });
}

} // namespace quorvi::sandbox
