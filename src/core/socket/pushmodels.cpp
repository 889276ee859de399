#include "pushmodels.h"

#include "jsonread.h"
#include "socketmessage.h"
#include "timehelpers.h"
#include "timing.h"

#include <QJsonArray>
#include <QTimeZone>

#include <string>

namespace quorvi {

namespace {

[[noreturn]] void fail(QStringView key, const char *what)
{
    throw SocketFrameError(key.toString().toStdString() + ": " + what);
}

int requiredInt(const QJsonObject &o, QStringView key)
{
    if (const auto v = jsonInt(o, key))
        return *v;
    fail(key, "missing");
}

QString requiredString(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        fail(key, v.isUndefined() || v.isNull() ? "missing" : "expected a string");
    return v.toString();
}

// A price that must arrive as a JSON string; 0 when missing.
Decimal stringDecimal(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return Decimal();
    if (!v.isString())
        fail(key, "expected a decimal as a string");
    if (auto d = Decimal::tryParse(QStringView(v.toString())))
        return std::move(*d);
    fail(key, "not a decimal");
}

QList<DepthLevel> requiredLevels(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isArray())
        fail(key, v.isUndefined() || v.isNull() ? "missing" : "expected a list");
    const QJsonArray list = v.toArray();
    QList<DepthLevel> out;
    out.reserve(list.size());
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            fail(key, "expected a list of objects");
        out.append(DepthLevel::fromJson(item.toObject()));
    }
    return out;
}

QJsonArray levelsJson(const QList<DepthLevel> &levels)
{
    QJsonArray a;
    for (const DepthLevel &l : levels)
        a.append(l.toJson());
    return a;
}

} // namespace

TickerPush TickerPush::fromJson(const QJsonObject &o)
{
    TickerPush t;
    t.marketType = requiredInt(o, u"marketType");
    t.ticker = requiredString(o, u"ticker");
    const QJsonValue time = o.value(QLatin1String("time"));
    if (time.isUndefined() || time.isNull()) {
        t.time = QDateTime::fromMSecsSinceEpoch(timing::nowMs(), QTimeZone::utc());
    } else if (auto parsed = parseTimestampUtc(time)) {
        t.time = *parsed;
    } else {
        fail(u"time", "not a time");
    }
    t.change = stringDecimal(o, u"change");
    t.percent = stringDecimal(o, u"percent");
    t.high = stringDecimal(o, u"high");
    t.low = stringDecimal(o, u"low");
    t.ask = stringDecimal(o, u"ask");
    t.bid = stringDecimal(o, u"bid");
    t.open = stringDecimal(o, u"open");
    t.close = stringDecimal(o, u"close");
    t.volume = jsonText(o, u"volume").value_or(QStringLiteral("0"));
    t.number = jsonInt(o, u"number").value_or(0);
    t.quoteVolume = jsonText(o, u"quoteVolume").value_or(QStringLiteral("0"));
    return t;
}

QJsonObject TickerPush::toJson() const
{
    return QJsonObject{
        {QStringLiteral("marketType"), marketType},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("time"), QString::number(time.toMSecsSinceEpoch())},
        {QStringLiteral("change"), change.toString()},
        {QStringLiteral("percent"), percent.toString()},
        {QStringLiteral("high"), high.toString()},
        {QStringLiteral("low"), low.toString()},
        {QStringLiteral("ask"), ask.toString()},
        {QStringLiteral("bid"), bid.toString()},
        {QStringLiteral("open"), open.toString()},
        {QStringLiteral("close"), close.toString()},
        {QStringLiteral("volume"), volume},
        {QStringLiteral("number"), number},
    };
}

DepthLevel DepthLevel::fromJson(const QJsonObject &o)
{
    DepthLevel l;
    auto price = jsonDecimal(o, u"price");
    if (!price)
        fail(u"price", "missing");
    l.price = std::move(*price);
    l.volume = jsonText(o, u"volume").value_or(QStringLiteral("null"));
    return l;
}

QJsonObject DepthLevel::toJson() const
{
    return QJsonObject{{QStringLiteral("price"), price.toString()}, {QStringLiteral("volume"), volume}};
}

DepthPush DepthPush::fromJson(const QJsonObject &o)
{
    DepthPush d;
    d.marketType = requiredInt(o, u"marketType");
    d.ticker = requiredString(o, u"ticker");
    d.ask = requiredLevels(o, u"ask");
    d.bid = requiredLevels(o, u"bid");
    d.time = jsonText(o, u"time").value_or(QStringLiteral("null"));
    return d;
}

QJsonObject DepthPush::toJson() const
{
    return QJsonObject{
        {QStringLiteral("marketType"), marketType},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("asks"), levelsJson(ask)},
        {QStringLiteral("bids"), levelsJson(bid)},
        {QStringLiteral("time"), time},
    };
}

OrderFailedPush OrderFailedPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"orderId"), jsonText(o, u"reason"), jsonText(o, u"symbol"), jsonInt(o, u"errorCode")};
}

QJsonObject OrderFailedPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("reason"), reason);
    putIfPresent(o, QStringLiteral("symbol"), symbol);
    putIfPresent(o, QStringLiteral("errorCode"), errorCode);
    return o;
}

OrderRefPush OrderRefPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"orderId")};
}

QJsonObject OrderRefPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    return o;
}

OrderClosedPush OrderClosedPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"orderId"), jsonText(o, u"reason"), jsonText(o, u"closePrice"), jsonText(o, u"loss")};
}

QJsonObject OrderClosedPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("reason"), reason);
    putIfPresent(o, QStringLiteral("closePrice"), closePrice);
    putIfPresent(o, QStringLiteral("loss"), loss);
    return o;
}

OrderQtyPush OrderQtyPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"orderId"), jsonDecimal(o, u"qty")};
}

QJsonObject OrderQtyPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("qty"), qty);
    return o;
}

OrderMarginPush OrderMarginPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"orderId"), jsonDecimal(o, u"floatProfit"), jsonText(o, u"marginRatio"),
            jsonBool(o, u"marginWarning")};
}

QJsonObject OrderMarginPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("floatProfit"), floatProfit);
    putIfPresent(o, QStringLiteral("marginRatio"), marginRatio);
    putIfPresent(o, QStringLiteral("marginWarning"), marginWarning);
    return o;
}

WalletFloatProfitPush WalletFloatProfitPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"userId"), jsonInt(o, u"walletType"), jsonDecimal(o, u"floatProfit"),
            jsonDecimal(o, u"usdFloatProfit")};
}

QJsonObject WalletFloatProfitPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("userId"), userId);
    putIfPresent(o, QStringLiteral("walletType"), walletType);
    putIfPresent(o, QStringLiteral("floatProfit"), floatProfit);
    putIfPresent(o, QStringLiteral("usdFloatProfit"), usdFloatProfit);
    return o;
}

CommissionPush CommissionPush::fromJson(const QJsonObject &o)
{
    return {jsonText(o, u"userId"), jsonText(o, u"name"), jsonText(o, u"avatar"), jsonDecimal(o, u"amount"),
            jsonInt(o, u"type")};
}

QJsonObject CommissionPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("userId"), userId);
    putIfPresent(o, QStringLiteral("name"), name);
    putIfPresent(o, QStringLiteral("avatar"), avatar);
    putIfPresent(o, QStringLiteral("amount"), amount);
    putIfPresent(o, QStringLiteral("type"), type);
    return o;
}

} // namespace quorvi
