/*
 * Converts the push models to and from JSON trees. Reading writes the tree out as text and hands
 * it to readPushObject, so a tree meets the same checks as a frame and a bad one throws. Writing
 * builds the object by hand: the plain models write a fixed set of keys, while those with optional
 * fields leave the missing ones out. The dispatcher takes its models from the frame reader
 * directly and does not call fromJson.
 */
#include "pushmodels.h"

#include "jsonread.h"
#include "socketframe.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <string>

namespace quorvi {

namespace {

// Models read from a JSON tree go through the socket's own reader, as the
// frames do.
std::string compactJson(const QJsonObject &o)
{
    // Numbers in a QJsonObject have already been parsed, so their original spelling is gone: 1.10
    // comes out as 1.1. Exact digits survive here only when the value is a JSON string.
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

QJsonArray levelsJson(const QList<DepthLevel> &levels)
{
    // Keeps the order of the levels; an empty side becomes [] and its key stays in the object.
    QJsonArray a;
    for (const DepthLevel &l : levels)
        a.append(l.toJson());
    return a;
}

} // namespace

TickerPush TickerPush::fromJson(const QJsonObject &o)
{
    return readPushObject<TickerPush>(compactJson(o));
}

QJsonObject TickerPush::toJson() const
{
    // The time is written as text in milliseconds since the epoch, so one second past it gives
    // "1000".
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
    return readPushObject<DepthLevel>(compactJson(o));
}

QJsonObject DepthLevel::toJson() const
{
    return QJsonObject{{QStringLiteral("price"), price.toString()}, {QStringLiteral("volume"), volume}};
}

DepthPush DepthPush::fromJson(const QJsonObject &o)
{
    return readPushObject<DepthPush>(compactJson(o));
}

QJsonObject DepthPush::toJson() const
{
    // The sides are written under other keys than they are read from, so this map cannot be fed
    // back to fromJson.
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
    return readPushObject<OrderFailedPush>(compactJson(o));
}

QJsonObject OrderFailedPush::toJson() const
{
    // With no field set the result is {}, which differs from a field holding an empty text.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("reason"), reason);
    putIfPresent(o, QStringLiteral("symbol"), symbol);
    putIfPresent(o, QStringLiteral("errorCode"), errorCode);
    return o;
}

OrderRefPush OrderRefPush::fromJson(const QJsonObject &o)
{
    return readPushObject<OrderRefPush>(compactJson(o));
}

QJsonObject OrderRefPush::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    return o;
}

OrderClosedPush OrderClosedPush::fromJson(const QJsonObject &o)
{
    return readPushObject<OrderClosedPush>(compactJson(o));
}

QJsonObject OrderClosedPush::toJson() const
{
    // The closing price and the loss are texts in this model, so they are written as received,
    // with no decimal parsing.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("reason"), reason);
    putIfPresent(o, QStringLiteral("closePrice"), closePrice);
    putIfPresent(o, QStringLiteral("loss"), loss);
    return o;
}

OrderQtyPush OrderQtyPush::fromJson(const QJsonObject &o)
{
    return readPushObject<OrderQtyPush>(compactJson(o));
}

QJsonObject OrderQtyPush::toJson() const
{
    // A quantity of zero is still a present value; only an unset one counts as missing.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("qty"), qty);
    return o;
}

OrderMarginPush OrderMarginPush::fromJson(const QJsonObject &o)
{
    return readPushObject<OrderMarginPush>(compactJson(o));
}

QJsonObject OrderMarginPush::toJson() const
{
    // The warning has three states: true, false and not sent, the last seen by its absent key.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("floatProfit"), floatProfit);
    putIfPresent(o, QStringLiteral("marginRatio"), marginRatio);
    putIfPresent(o, QStringLiteral("marginWarning"), marginWarning);
    return o;
}

WalletFloatProfitPush WalletFloatProfitPush::fromJson(const QJsonObject &o)
{
    return readPushObject<WalletFloatProfitPush>(compactJson(o));
}

QJsonObject WalletFloatProfitPush::toJson() const
{
    // An absent profit stays absent here, whereas the dispatcher turns it into a default Decimal
    // for its event.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("userId"), userId);
    putIfPresent(o, QStringLiteral("walletType"), walletType);
    putIfPresent(o, QStringLiteral("floatProfit"), floatProfit);
    putIfPresent(o, QStringLiteral("usdFloatProfit"), usdFloatProfit);
    return o;
}

CommissionPush CommissionPush::fromJson(const QJsonObject &o)
{
    return readPushObject<CommissionPush>(compactJson(o));
}

QJsonObject CommissionPush::toJson() const
{
    // The frame's message id and timestamp are not part of the model; the dispatcher adds them to
    // the event, so two equal commissions give equal maps.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("userId"), userId);
    putIfPresent(o, QStringLiteral("name"), name);
    putIfPresent(o, QStringLiteral("avatar"), avatar);
    putIfPresent(o, QStringLiteral("amount"), amount);
    putIfPresent(o, QStringLiteral("type"), type);
    return o;
}

} // namespace quorvi
