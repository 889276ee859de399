/*
 * Turns server records into quote values and back, and holds the small lookups around them. A page
 * answer is read strictly at its outer shape and leniently inside: a missing list throws, while
 * one unreadable record is logged and left out. Field readers throw out of TickerQuote::fromJson,
 * and readTickerQuotes catches record by record, so page reading depends on that catch. Absent
 * fields stay unset in a TickerQuote and get default values only when it becomes a QuoteListRow.
 */
#include "marketmodels.h"

#include "applogger.h"
#include "endpoints.h"
#include "jsonread.h"
#include "requestbodies.h"

#include <algorithm>

namespace quorvi {

// An unset value passes through as unset, without a log line. A value outside the range goes to
// the nearer end: 40 becomes 16 and -3 becomes 0.
std::optional<int> boundedPricePrecision(std::optional<int> digits, const char *what)
{
    if (!digits || (*digits >= 0 && *digits <= kMaxPricePrecision))
        return digits;
    const int bounded = std::clamp(*digits, 0, kMaxPricePrecision);
    qCWarning(lcMarket).noquote() << what << ": price precision" << *digits << "held to" << bounded;
    return bounded;
}

// Does not catch anything itself: a field that is present but unreadable ends the whole record,
// and the caller decides what that costs.
TickerQuote TickerQuote::fromJson(const QJsonObject &o)
{
    TickerQuote q;
    q.market = jsonInt(o, u"market");
    q.logo = jsonText(o, u"logo");
    q.ticker = jsonText(o, u"ticker");
    q.symbol = jsonText(o, u"symbol");
    q.name = jsonText(o, u"name");
    q.percent = jsonDecimal(o, u"percent");
    q.change = jsonDecimal(o, u"change");
    q.ask = jsonDecimal(o, u"ask");
    q.bid = jsonDecimal(o, u"bid");
    q.pricePrecision = boundedPricePrecision(jsonInt(o, u"pricePrecision"), "ticker quote");
    q.canOrder = jsonBool(o, u"canOrder");
    return q;
}

QJsonObject TickerQuote::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("market"), market);
    putIfPresent(o, QStringLiteral("logo"), logo);
    putIfPresent(o, QStringLiteral("ticker"), ticker);
    putIfPresent(o, QStringLiteral("symbol"), symbol);
    putIfPresent(o, QStringLiteral("name"), name);
    // Decimals are written as text, so their digits do not pass through a double. An unset one
    // leaves its key out instead of writing a null or a zero.
    const auto dec = [&](const char *key, const std::optional<Decimal> &d) {
        if (d)
            o.insert(QLatin1String(key), d->toString());
    };
    dec("percent", percent);
    dec("change", change);
    dec("ask", ask);
    dec("bid", bid);
    putIfPresent(o, QStringLiteral("pricePrecision"), pricePrecision);
    putIfPresent(o, QStringLiteral("canOrder"), canOrder);
    return o;
}

TickerQuoteBatch readTickerQuotes(const QJsonArray &records, const char *what)
{
    TickerQuoteBatch batch;
    batch.items.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonValue v = records.at(i);
        // The try sits inside the loop, so a bad record costs only itself and the later ones are
        // still read in order.
        try {
            if (!v.isObject())
                throw JsonReadError("not an object");
            TickerQuote q = TickerQuote::fromJson(v.toObject());
            // QuoteListModel keys its rows by ticker, so a record without one could not be found
            // again by a push.
            if (!q.ticker || q.ticker->isEmpty())
                throw JsonReadError("no ticker");
            batch.items.append(std::move(q));
        } catch (const std::exception &e) {
            // The items kept plus the dropped count always add up to the number of records passed
            // in.
            ++batch.dropped;
            qCWarning(lcMarket).noquote() << what << ": record" << i << "left out:" << e.what();
        }
    }
    return batch;
}

QJsonObject QuoteListRow::toJson() const
{
    return QJsonObject{{QStringLiteral("logo"), logo},       {QStringLiteral("ticker"), ticker},
                       {QStringLiteral("name"), name},       {QStringLiteral("percent"), percent.toString()},
                       {QStringLiteral("change"), change.toString()}, {QStringLiteral("ask"), ask.toString()},
                       {QStringLiteral("bid"), bid.toString()}};
}

// Unset texts become empty and unset decimals take Decimal's default value, so after this step a
// missing price can't be told from one that holds the default.
QuoteListRow quoteListRowFromTicker(const TickerQuote &quote)
{
    QuoteListRow row;
    row.logo = quote.logo.value_or(QString());
    row.ticker = quote.ticker.value_or(QString());
    row.name = quote.name.value_or(QString());
    row.percent = quote.percent.value_or(Decimal());
    row.change = quote.change.value_or(Decimal());
    row.ask = quote.ask.value_or(Decimal());
    row.bid = quote.bid.value_or(Decimal());
    return row;
}

QJsonObject MarketQuote::toJson() const
{
    const auto num = [](const Decimal &d) { return QJsonValue(d.toString()); };
    return QJsonObject{
        {QStringLiteral("id"), id},         {QStringLiteral("name"), name},       {QStringLiteral("fullName"), fullName},
        {QStringLiteral("ticker"), ticker}, {QStringLiteral("logo"), logo},       {QStringLiteral("percent"), num(percent)},
        {QStringLiteral("change"), num(change)}, {QStringLiteral("ask"), num(ask)}, {QStringLiteral("bid"), num(bid)},
        {QStringLiteral("high"), num(high)}, {QStringLiteral("open"), num(open)}, {QStringLiteral("close"), num(close)},
        {QStringLiteral("low"), num(low)},  {QStringLiteral("volume"), volume},   {QStringLiteral("number"), number},
        {QStringLiteral("isFocus"), isFocus},
    };
}

// Strict parsing makes a malformed address invalid instead of having it corrected. Every refusal
// returns an empty QUrl, which callers can test with isEmpty().
QUrl safePictureUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() == QLatin1String("https"))
        return url;
    if (url.scheme() == QLatin1String("http") && currentApiEnvironment() == ApiEnvironment::development
        && url.host().compare(appApiBaseUrl().host(), Qt::CaseInsensitive) == 0)
        return url;
    return {};
}

std::optional<MarketTypeEnum> parseMarketTypeEnum(int code)
{
    // The check must come before the cast, because converting an int to the enum does not test
    // that a member with that code exists.
    if (code < 0 || code > 6)
        return std::nullopt;
    return MarketTypeEnum(code);
}

// Searches through marketTypeCode instead of keeping a second table, so both directions agree. An
// empty code never equals an int, so a kind without a code is passed over.
std::optional<MarketType> listKindOfCode(int code)
{
    // Only kinds in this array can be found; a new list kind has to be added here as well as to
    // marketTypeEnumOf.
    static constexpr MarketType kinds[] = {MarketType::forex, MarketType::spot, MarketType::crypto, MarketType::stock,
                                           MarketType::etf,   MarketType::fund, MarketType::indices};
    for (MarketType kind : kinds)
        if (marketTypeCode(kind) == code)
            return kind;
    return std::nullopt;
}

std::optional<int> marketTypeCode(MarketType kind)
{
    const std::optional<MarketTypeEnum> e = marketTypeEnumOf(kind);
    if (!e)
        return std::nullopt;
    return int(*e);
}

TickerQuotePage readTickerQuotePage(const QJsonObject &data, const char *what)
{
    TickerQuotePage page;
    page.total = detail::pageTotalFromJson(data.value(QStringLiteral("total")));
    // A list is required; a record in it that cannot be read is left out.
    const QJsonValue items = data.value(QStringLiteral("items"));
    if (!items.isArray())
        throw JsonReadError(std::string(what) + ": items: expected a list");
    // Counted before unreadable records are dropped. With 20 records of which 2 can't be read,
    // sent is 20 and items holds 18, so paging does not take the shorter list for the end.
    page.sent = items.toArray().size();
    page.items = readTickerQuotes(items.toArray(), what).items;
    return page;
}

} // namespace quorvi
