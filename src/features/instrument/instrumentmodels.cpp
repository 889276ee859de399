/*
 * Turns the server's JSON for one instrument page into typed values, and those values into the
 * maps that the views show. The fromJson readers copy keys into optional fields, so an absent
 * value can stay apart from a zero until a later step picks its fallback, and the toJson writers
 * use the same key names. TradeFeeConfig is built from a ticker detail that was already read, not
 * from JSON of its own. The two free functions at the end make display maps for news and top
 * traders, where missing values become texts or defaults. Nothing here keeps state between calls.
 */
#include "instrumentmodels.h"

#include "jsonread.h"
#include "marketmodels.h"
#include "pilotfigures.h"
#include "quoteformats.h"
#include "timehelpers.h"
#include "webaddress.h"

namespace quorvi {

namespace {

// Counts the characters after the first point of a price as it was written, so trailing zeros
// count. It does not check that the text is a number. Absent or blank text gives no value, which
// differs from 0, the answer for a whole number.
std::optional<int> writtenFractionDigits(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    // "1.2300" has 6 characters with the point at index 1, so 6 - 1 - 1 = 4 digits; "12" has no
    // point and gives 0, as does "12.".
    return dot < 0 ? 0 : int(t.size() - dot - 1);
}

} // namespace

TickerDetail TickerDetail::fromJson(const QJsonObject &o)
{
    TickerDetail d;
    d.name = jsonText(o, u"name");
    d.fullName = jsonText(o, u"fullName");
    d.ticker = jsonText(o, u"ticker");
    d.symbol = jsonText(o, u"symbol");
    d.logo = jsonText(o, u"logo");
    d.marketType = jsonInt(o, u"marketType");
    d.percent = jsonDecimal(o, u"percent");
    d.change = jsonDecimal(o, u"change");
    d.ask = jsonDecimal(o, u"ask");
    d.bid = jsonDecimal(o, u"bid");
    // The ask and bid are read a second time as text, because the count must come from the
    // server's own writing: "1.20" has to give 2 digits although its value equals 1.2.
    d.askDigits = writtenFractionDigits(jsonText(o, u"ask"));
    d.bidDigits = writtenFractionDigits(jsonText(o, u"bid"));
    d.high = jsonDecimal(o, u"high");
    d.open = jsonDecimal(o, u"open");
    d.close = jsonDecimal(o, u"close");
    d.low = jsonDecimal(o, u"low");
    d.volume = jsonInt(o, u"volume");
    d.quoteVolume = jsonDecimal(o, u"quoteVolume");
    d.number = jsonInt(o, u"number");
    d.hasFocus = jsonBool(o, u"hasFocus");
    // The precision passes through boundedPricePrecision before it is stored, so toJson writes
    // that result and not the raw server number.
    d.pricePrecision = boundedPricePrecision(jsonInt(o, u"pricePrecision"), "ticker detail");
    d.minPrice = jsonDecimal(o, u"minPrice");
    d.maxPrice = jsonDecimal(o, u"maxPrice");
    d.maxQty = jsonDecimal(o, u"maxQty");
    d.maxAmount = jsonDecimal(o, u"maxAmount");
    d.minAmount = jsonDecimal(o, u"minAmount");
    d.tickSize = jsonDecimal(o, u"tickSize");
    d.quantityPrecision = jsonInt(o, u"quantityPrecision");
    d.canOrder = jsonBool(o, u"canOrder");
    d.buyRate = jsonDecimal(o, u"buyRate");
    d.sellRate = jsonDecimal(o, u"sellRate");
    d.openFee = jsonDecimal(o, u"openFee");
    d.closeFee = jsonDecimal(o, u"closeFee");
    return d;
}

// Writes the keys that fromJson reads. askDigits and bidDigits have no key of their own, since
// fromJson derives them from the ask and bid texts; a new field must be added to both methods.
QJsonObject TickerDetail::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("name"), name);
    putIfPresent(o, QStringLiteral("fullName"), fullName);
    putIfPresent(o, QStringLiteral("ticker"), ticker);
    putIfPresent(o, QStringLiteral("symbol"), symbol);
    putIfPresent(o, QStringLiteral("logo"), logo);
    putIfPresent(o, QStringLiteral("marketType"), marketType);
    putIfPresent(o, QStringLiteral("percent"), percent);
    putIfPresent(o, QStringLiteral("change"), change);
    putIfPresent(o, QStringLiteral("ask"), ask);
    putIfPresent(o, QStringLiteral("bid"), bid);
    putIfPresent(o, QStringLiteral("high"), high);
    putIfPresent(o, QStringLiteral("open"), open);
    putIfPresent(o, QStringLiteral("close"), close);
    putIfPresent(o, QStringLiteral("low"), low);
    putIfPresent(o, QStringLiteral("volume"), volume);
    putIfPresent(o, QStringLiteral("quoteVolume"), quoteVolume);
    putIfPresent(o, QStringLiteral("number"), number);
    putIfPresent(o, QStringLiteral("hasFocus"), hasFocus);
    putIfPresent(o, QStringLiteral("pricePrecision"), pricePrecision);
    putIfPresent(o, QStringLiteral("minPrice"), minPrice);
    putIfPresent(o, QStringLiteral("maxPrice"), maxPrice);
    putIfPresent(o, QStringLiteral("maxQty"), maxQty);
    putIfPresent(o, QStringLiteral("maxAmount"), maxAmount);
    putIfPresent(o, QStringLiteral("minAmount"), minAmount);
    putIfPresent(o, QStringLiteral("tickSize"), tickSize);
    putIfPresent(o, QStringLiteral("quantityPrecision"), quantityPrecision);
    putIfPresent(o, QStringLiteral("canOrder"), canOrder);
    putIfPresent(o, QStringLiteral("buyRate"), buyRate);
    putIfPresent(o, QStringLiteral("sellRate"), sellRate);
    putIfPresent(o, QStringLiteral("openFee"), openFee);
    putIfPresent(o, QStringLiteral("closeFee"), closeFee);
    return o;
}

TradeFeeConfig TradeFeeConfig::fromDetail(const TickerDetail &detail)
{
    TradeFeeConfig c;
    // The fund rates become fixed two-digit texts here, so a missing rate reads "0.00", while the
    // two fees stay Decimal and fall back to zero. The market field is not filled from the detail.
    c.buyFundRate = detail.buyRate.value_or(Decimal()).toFixed(2);
    c.sellFundRate = detail.sellRate.value_or(Decimal()).toFixed(2);
    c.fee = detail.openFee.value_or(Decimal());
    c.closeFee = detail.closeFee.value_or(Decimal());
    return c;
}

QVariantMap TradeFeeConfig::toVariantMap() const
{
    return QVariantMap{{QStringLiteral("market"), market},
                       {QStringLiteral("buyFundRate"), buyFundRate},
                       {QStringLiteral("sellFundRate"), sellFundRate},
                       {QStringLiteral("fee"), fee.toString()},
                       {QStringLiteral("closeFee"), closeFee.toString()}};
}

TickerNewsItem TickerNewsItem::fromJson(const QJsonObject &o)
{
    TickerNewsItem n;
    n.id = jsonText(o, u"id");
    n.time = jsonTimestamp(o, u"time");
    n.title = jsonText(o, u"title");
    n.description = jsonText(o, u"description");
    n.createBy = jsonText(o, u"createBy");
    n.coverImg = jsonText(o, u"coverImg");
    n.createAvatar = jsonText(o, u"createAvatar");
    n.likeCount = jsonInt(o, u"likeCount");
    return n;
}

QJsonObject TickerNewsItem::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("time"), time);
    putIfPresent(o, QStringLiteral("title"), title);
    putIfPresent(o, QStringLiteral("description"), description);
    putIfPresent(o, QStringLiteral("createBy"), createBy);
    putIfPresent(o, QStringLiteral("coverImg"), coverImg);
    putIfPresent(o, QStringLiteral("createAvatar"), createAvatar);
    putIfPresent(o, QStringLiteral("likeCount"), likeCount);
    return o;
}

QVariantMap tickerNewsStory(const TickerNewsItem &item)
{
    // The relative text is worked out once, at the time of the call, so a map that is kept does
    // not age with the clock.
    const QString timeText = item.time ? formatRelativeTime(*item.time, TimeFormatMode::compact) : QString();
    return QVariantMap{
        {QStringLiteral("id"), item.id.value_or(QString())},
        {QStringLiteral("title"), item.title.value_or(QString())},
        {QStringLiteral("description"), item.description.value_or(QString())},
        {QStringLiteral("create_by"), item.createBy.value_or(QString())},
        {QStringLiteral("cover_img"), serverPictureUrl(item.coverImg.value_or(QString()))},
        {QStringLiteral("create_avatar"), serverPictureUrl(item.createAvatar.value_or(QString()))},
        {QStringLiteral("like_count"), item.likeCount.value_or(0)},
        {QStringLiteral("time"), item.time ? QVariant(*item.time) : QVariant()},
        {QStringLiteral("timeText"), timeText.isEmpty() ? QStringLiteral("--") : timeText},
    };
}

QVariantMap topTraderCard(const TopTraderRow &row)
{
    // The shared ranking card comes first, because insert replaces the value of an existing key:
    // the entries below win over any of the same name.
    QVariantMap card = rankingCardData(row);
    card.insert(QStringLiteral("totalPnlText"), abbreviateCountPlus(row.totalPnl));
    card.insert(QStringLiteral("weeklyPnlText"), abbreviateCountPlus(row.weeklyPnl));
    card.insert(QStringLiteral("userAssetsText"), abbreviateCountPlus(row.userAssets));
    card.insert(QStringLiteral("copyTradingAssetsText"), abbreviateCountPlus(row.copyTradingAssets));
    // An unknown sign counts as not positive, and an unknown accuracy shows as "-".
    card.insert(QStringLiteral("isPnlPositive"), row.isPnlPositive.value_or(false));
    card.insert(QStringLiteral("accuracy"), row.accuracy.value_or(QStringLiteral("-")));
    return card;
}

} // namespace quorvi
