/*
 * Converts the search data to and from JSON and works out what a chosen ticker row opens. Search
 * results may lack fields, but a malformed list throws JsonReadError. Stored hot tickers need all
 * their fields, and a cache that breaks this is reported as absent instead of throwing. The two
 * opening functions reduce a row to a kind and the texts for the instrument page, or to nothing
 * when its ticker is empty.
 */
#include "searchmodels.h"

#include "jsonread.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {
// A missing or null key gives nullopt, while an empty array gives an empty list, so the two stay
// distinct. One element that is not an object fails the whole list; elements are not skipped.
template <typename T>
std::optional<QList<T>> readList(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray())
        throw JsonReadError(std::string(key) + ": expected a list");
    QList<T> out;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject())
            throw JsonReadError(std::string(key) + ": expected objects");
        out.append(T::fromJson(item.toObject()));
    }
    return out;
}

template <typename T>
QJsonArray writeList(const QList<T> &items)
{
    QJsonArray a;
    for (const T &item : items)
        a.append(item.toJson());
    return a;
}

QString requiredText(const QJsonObject &o, const char *key)
{
    return jsonRequiredString(o, QString::fromLatin1(key));
}

// The number is read from text, matching HotTickerRow::toJson, which writes its decimals as
// strings.
Decimal requiredDecimal(const QJsonObject &o, const char *key)
{
    const std::optional<Decimal> d = Decimal::tryParse(QStringView(requiredText(o, key)));
    if (!d)
        throw JsonReadError(std::string(key) + ": not a decimal");
    return *d;
}
} // namespace

QJsonObject SearchRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("keyword"), keyword}, {QStringLiteral("page"), page}};
}

SearchTickerItem SearchTickerItem::fromJson(const QJsonObject &o)
{
    SearchTickerItem item{jsonText(o, u"logo"), jsonText(o, u"ticker"), jsonText(o, u"name"), std::nullopt};
    // A kind that is no whole number is as good as none: the item still opens.
    for (const char16_t *key : {u"market", u"marketType"}) {
        // The first key that yields a value wins, and 0 counts because the test is for presence.
        // When jsonInt throws, the assignment does not happen and the loop goes on: an unreadable
        // market still lets marketType supply the code.
        try {
            if ((item.market = jsonInt(o, key)))
                break;
        } catch (const JsonReadError &) {
        }
    }
    return item;
}

QJsonObject SearchTickerItem::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("logo"), logo);
    putIfPresent(o, QStringLiteral("ticker"), ticker);
    putIfPresent(o, QStringLiteral("name"), name);
    // Written as "market" even if it was read from "marketType"; fromJson tries that key first.
    putIfPresent(o, QStringLiteral("market"), market);
    return o;
}

SearchNewsItem SearchNewsItem::fromJson(const QJsonObject &o)
{
    SearchNewsItem n;
    n.id = jsonText(o, u"id");
    n.path = jsonText(o, u"path");
    n.tickers = jsonText(o, u"tickers");
    n.keywords = jsonText(o, u"keywords");
    n.title = jsonText(o, u"title");
    n.description = jsonText(o, u"description");
    n.createBy = jsonText(o, u"createBy");
    n.coverImg = jsonText(o, u"coverImg");
    n.createAvatar = jsonText(o, u"createAvatar");
    n.time = jsonTimestamp(o, u"time");
    if (const std::optional<int> likes = jsonInt(o, u"likeCount"))
        n.likeCount = *likes;
    return n;
}

QJsonObject SearchNewsItem::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("path"), path);
    putIfPresent(o, QStringLiteral("tickers"), tickers);
    putIfPresent(o, QStringLiteral("keywords"), keywords);
    putIfPresent(o, QStringLiteral("title"), title);
    putIfPresent(o, QStringLiteral("description"), description);
    putIfPresent(o, QStringLiteral("createBy"), createBy);
    putIfPresent(o, QStringLiteral("coverImg"), coverImg);
    putIfPresent(o, QStringLiteral("createAvatar"), createAvatar);
    // Stored as milliseconds since the epoch.
    if (time)
        o.insert(QStringLiteral("time"), time->toMSecsSinceEpoch());
    if (likeCount)
        o.insert(QStringLiteral("likeCount"), *likeCount);
    return o;
}

SearchResult SearchResult::fromJson(const QJsonObject &o)
{
    return SearchResult{readList<SearchTickerItem>(o, "tickerResult"), readList<SearchNewsItem>(o, "newsResult")};
}

QJsonObject SearchResult::toJson() const
{
    QJsonObject o;
    // An absent list leaves its key out, so reading the object back gives nullopt again and not an
    // empty list.
    if (tickerResult)
        o.insert(QStringLiteral("tickerResult"), writeList(*tickerResult));
    if (newsResult)
        o.insert(QStringLiteral("newsResult"), writeList(*newsResult));
    return o;
}

HotTickerRow HotTickerRow::fromJson(const QJsonObject &o)
{
    return HotTickerRow{requiredText(o, "logo"),       requiredText(o, "ticker"), requiredText(o, "name"),
                        requiredDecimal(o, "tcp"),     requiredDecimal(o, "tc"),  requiredDecimal(o, "price")};
}

QJsonObject HotTickerRow::toJson() const
{
    return QJsonObject{{QStringLiteral("logo"), logo},           {QStringLiteral("ticker"), ticker},
                       {QStringLiteral("name"), name},           {QStringLiteral("tcp"), tcp.toString()},
                       {QStringLiteral("tc"), tc.toString()},    {QStringLiteral("price"), price.toString()}};
}

std::optional<QList<HotTickerRow>> readHotTickerCache(const std::optional<QString> &text, qint64 storedAtMs, qint64 nowMs)
{
    // An entry exactly kHotTickerCacheMs old is already stale.
    if (!text || nowMs - storedAtMs >= kHotTickerCacheMs)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<HotTickerRow> rows;
    // All or nothing: one bad row discards the whole cache, and the caller then refreshes. An
    // empty array is valid and gives an empty list, which does not lead to a refresh.
    try {
        for (const QJsonValue &v : doc.array()) {
            if (!v.isObject())
                return std::nullopt;
            rows.append(HotTickerRow::fromJson(v.toObject()));
        }
    } catch (const JsonReadError &) {
        return std::nullopt;
    }
    return rows;
}

QString instrumentMonogram(const QString &ticker)
{
    // Trimmed before cutting, so " abc" gives "AB" and not a blank and one letter; a one-letter
    // ticker gives one letter, and a blank one gives "MK".
    const QString t = ticker.trimmed();
    return t.isEmpty() ? QStringLiteral("MK") : t.left(2).toUpper();
}

std::optional<InstrumentOpening> openingForSearchTicker(const SearchTickerItem &item)
{
    if (!item.ticker || item.ticker->isEmpty())
        return std::nullopt;
    InstrumentOpening o;
    o.row.logo = item.logo.value_or(QString());
    o.row.ticker = *item.ticker;
    o.row.name = item.name.value_or(QString());
    const std::optional<MarketType> kind = item.market ? listKindOfCode(*item.market) : std::nullopt;
    // A recognised market code decides alone. Without one the logo does: an item with no code and
    // no logo opens as stock, the same item with a logo as crypto.
    o.kind = kind ? *kind : o.row.logo.isEmpty() ? MarketType::stock : MarketType::crypto;
    return o;
}

std::optional<InstrumentOpening> openingForHotTicker(const HotTickerRow &row)
{
    if (row.ticker.isEmpty())
        return std::nullopt;
    // Only ticker and name are filled in; kind and logo keep the defaults of InstrumentOpening.
    InstrumentOpening o;
    o.row.ticker = row.ticker;
    o.row.name = row.name;
    return o;
}

} // namespace quorvi
