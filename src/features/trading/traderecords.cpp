/*
 * Turns order JSON from the server into typed records and back, and builds the bodies of the order
 * requests. Incoming lists go through readOrderList, which reads item by item so that one bad
 * order costs only itself; positionRowFromOrder then swaps missing values for display defaults.
 * Outgoing orders start as a TradeEntity, become a CreateOrderRequest in fromEntity and leave
 * through toJson. Optional values stay optional until one of these steps decides what none means:
 * null in JSON, or a default in a row.
 */
#include "traderecords.h"

#include "applogger.h"
#include "jsonread.h"
#include "marketmodels.h"
#include "redact.h"
#include "timing.h"

#include <QJsonDocument>

#include <limits>

namespace quorvi {

// The number in each row equals the enumerator's value in the header. orderFollowSideFromCode
// looks members up by code, so a new side needs a row here as well as an enumerator.
QUORVI_ENUM_MEMBERS(OrderFollowSideTypeEnum,
                    {OrderFollowSideTypeEnum::linear, "linear", 0, "linear"},
                    {OrderFollowSideTypeEnum::inverse, "inverse", 1, "inverse"})

namespace {

// A server time: present means read (as the core reads times; an
// unreadable text gives none).
std::optional<QDateTime> orderTime(const QJsonObject &o, QStringView key)
{
    return jsonTimestamp(o, key);
}

// None becomes null, a Decimal its text, a time its epoch milliseconds, and other types the
// matching JSON value. Decimals go as text because a JSON number may pass through a double, which
// cannot hold 0.1 exactly.
template <typename T>
QJsonValue orNull(const std::optional<T> &v)
{
    if (!v)
        return QJsonValue::Null;
    // The choice must be made at compile time: QJsonValue cannot be built from a QDateTime, so a
    // plain if would not compile for times.
    if constexpr (std::same_as<T, Decimal>)
        return v->toString();
    else if constexpr (std::same_as<T, QDateTime>)
        return v->toMSecsSinceEpoch();
    else
        return QJsonValue(*v);
}

// Used by the position JSON, where times are ISO text and not the epoch number orNull writes. An
// invalid time gives an empty text, not null.
QString isoText(const QDateTime &t)
{
    return t.toString(Qt::ISODateWithMs);
}

// None and a real zero both come out as 0, here and in orZero, so a caller that must tell them
// apart has to test the optional first.
qint64 cutToInt(const std::optional<Decimal> &d)
{
    return d ? d->toInt64() : 0;
}

Decimal orZero(const std::optional<Decimal> &d)
{
    return d ? *d : Decimal();
}

} // namespace

// Fills a fresh record key by key, so the first unreadable value throws and no half-filled record
// reaches the caller. No key is required, not even orderId: an empty object gives a record of
// nones. A new field has to be added both here and in toJson.
OrderRecord OrderRecord::fromJson(const QJsonObject &o)
{
    OrderRecord r;
    r.tickerName = jsonText(o, u"tickerName");
    r.tickerLogo = jsonText(o, u"tickerLogo");
    r.orderId = jsonText(o, u"orderId");
    r.ticker = jsonText(o, u"ticker");
    r.marketType = jsonInt(o, u"marketType");
    r.orderType = jsonInt(o, u"orderType");
    r.orderSide = jsonInt(o, u"orderSide");
    r.qty = jsonDecimal(o, u"qty");
    r.closeQty = jsonDecimal(o, u"closeQty");
    r.price = jsonDecimal(o, u"price");
    r.fee = jsonDecimal(o, u"fee");
    r.marginAmount = jsonDecimal(o, u"marginAmount");
    r.totalAmount = jsonDecimal(o, u"totalAmount");
    r.marginRate = jsonDecimal(o, u"marginRate");
    r.interestRate = jsonDecimal(o, u"interestRate");
    r.stopLose = jsonDecimal(o, u"stopLose");
    r.stopProfit = jsonDecimal(o, u"stopProfit");
    r.profit = jsonDecimal(o, u"profit");
    r.coinType = jsonInt(o, u"coinType");
    r.flowFee = jsonDecimal(o, u"flowFee");
    r.commission = jsonDecimal(o, u"commission");
    r.hasFollow = jsonBool(o, u"hasFollow");
    r.followNickname = jsonText(o, u"followNickname");
    r.followAvatar = jsonText(o, u"followAvatar");
    // An unreadable time text only leaves this field none and the order is kept, while an
    // unreadable price throws and costs the whole record.
    r.gmtOpen = orderTime(o, u"gmtOpen");
    r.gmtClose = orderTime(o, u"gmtClose");
    r.pricePrecision = jsonInt(o, u"pricePrecision");
    r.closeFee = jsonDecimal(o, u"closeFee");
    r.closePrice = jsonDecimal(o, u"closePrice");
    return r;
}

// Mirrors fromJson key for key. None is written as null, which fromJson reads as none again, so a
// missing field survives the round trip.
QJsonObject OrderRecord::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("tickerName"), orNull(tickerName));
    o.insert(QStringLiteral("tickerLogo"), orNull(tickerLogo));
    o.insert(QStringLiteral("orderId"), orNull(orderId));
    o.insert(QStringLiteral("ticker"), orNull(ticker));
    o.insert(QStringLiteral("marketType"), orNull(marketType));
    o.insert(QStringLiteral("orderType"), orNull(orderType));
    o.insert(QStringLiteral("orderSide"), orNull(orderSide));
    o.insert(QStringLiteral("qty"), orNull(qty));
    o.insert(QStringLiteral("closeQty"), orNull(closeQty));
    o.insert(QStringLiteral("price"), orNull(price));
    o.insert(QStringLiteral("fee"), orNull(fee));
    o.insert(QStringLiteral("marginAmount"), orNull(marginAmount));
    o.insert(QStringLiteral("totalAmount"), orNull(totalAmount));
    o.insert(QStringLiteral("marginRate"), orNull(marginRate));
    o.insert(QStringLiteral("interestRate"), orNull(interestRate));
    o.insert(QStringLiteral("stopLose"), orNull(stopLose));
    o.insert(QStringLiteral("stopProfit"), orNull(stopProfit));
    o.insert(QStringLiteral("profit"), orNull(profit));
    o.insert(QStringLiteral("coinType"), orNull(coinType));
    o.insert(QStringLiteral("flowFee"), orNull(flowFee));
    o.insert(QStringLiteral("commission"), orNull(commission));
    o.insert(QStringLiteral("hasFollow"), orNull(hasFollow));
    o.insert(QStringLiteral("followNickname"), orNull(followNickname));
    o.insert(QStringLiteral("followAvatar"), orNull(followAvatar));
    o.insert(QStringLiteral("gmtOpen"), orNull(gmtOpen));
    o.insert(QStringLiteral("gmtClose"), orNull(gmtClose));
    o.insert(QStringLiteral("pricePrecision"), orNull(pricePrecision));
    o.insert(QStringLiteral("closeFee"), orNull(closeFee));
    o.insert(QStringLiteral("closePrice"), orNull(closePrice));
    return o;
}

OrderRecord orderRecordFromJson(const QJsonObject &o)
{
    return OrderRecord::fromJson(o);
}

QJsonObject orderRecordToJson(const OrderRecord &record)
{
    return record.toJson();
}

// rawCount always equals the kept records plus dropped. For [order, 5, order] with both orders
// readable, rawCount is 3, records holds items 0 and 2 in that order, and dropped is 1.
OrderList readOrderList(const QJsonArray &items)
{
    OrderList out;
    out.rawCount = int(items.size());
    out.records.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonValue item = items.at(i);
        QString reason;
        if (!item.isObject()) {
            reason = QStringLiteral("not an object");
        } else {
            // Only JsonReadError is caught; any other exception ends the whole read. The continue
            // keeps a good item from reaching the drop count and the warning below.
            try {
                out.records.append(OrderRecord::fromJson(item.toObject()));
                continue;
            } catch (const JsonReadError &e) {
                reason = QString::fromUtf8(e.what());
            }
        }
        // Both kinds of failure meet here with reason set. The logged index is the place in the
        // server's list, which differs from the index in records once an item has been dropped.
        ++out.dropped;
        qCWarning(lcTrading).noquote() << "order list: item" << i << "dropped:" << reason;
        // The item is wrapped in a list because a QJsonDocument needs an object or a list at its
        // top, and a dropped item may be a bare number or text.
        if constexpr (isDevelopmentBuild()) {
            qCDebug(lcTrading).noquote() << "dropped order item:"
                                         << QJsonDocument(QJsonArray{redactedJson(item)}).toJson(QJsonDocument::Compact);
        }
    }
    return out;
}

// Missing or null parts are no error: total stays 0 and the list empty. A total of 57 with one
// good and one bad item gives total 57, rawCount 2 and one record; total is not checked against
// the items.
OrderPage OrderPage::fromJson(const QJsonObject &o)
{
    OrderPage page;
    // A JSON number goes straight into 64 bits, so a total beyond the int range, such as
    // 3000000000, is kept; jsonInt would give only an int.
    const QJsonValue total = o.value(QStringLiteral("total"));
    if (total.isDouble())
        page.total = qint64(total.toDouble());
    else if (!total.isUndefined() && !total.isNull())
        page.total = jsonInt(o, u"total").value_or(0); // throws for a non-number
    const QJsonValue items = o.value(QStringLiteral("items"));
    if (items.isUndefined() || items.isNull())
        return page;
    if (!items.isArray())
        throw JsonReadError("items: expected a list");
    page.list = readOrderList(items.toArray());
    return page;
}

// Writes the kept records alone. Reading this JSON back gives a rawCount without the items that
// were dropped the first time.
QJsonObject OrderPage::toJson() const
{
    QJsonArray items;
    for (const OrderRecord &r : list.records)
        items.append(r.toJson());
    return QJsonObject{{QStringLiteral("total"), total}, {QStringLiteral("items"), items}};
}

QJsonObject OrderListQuery::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("walletType"), orNull(walletType));
    o.insert(QStringLiteral("marketType"), orNull(marketType));
    o.insert(QStringLiteral("orderType"), orNull(orderType));
    o.insert(QStringLiteral("coinType"), coinType);
    o.insert(QStringLiteral("orderSide"), orNull(orderSide));
    o.insert(QStringLiteral("startTime"), orNull(startTime));
    o.insert(QStringLiteral("endTime"), orNull(endTime));
    return o;
}

// The code is the index into names, so the order of the texts is the mapping: 0 gives forex, 3
// stock, 6 indices. The bound 6 is the last index and has to grow with the list; unchecked, a 7
// would read past the array.
QString orderMarketText(std::optional<int> code)
{
    static const char *const names[] = {"forex", "spot", "crypto", "stock", "etf", "fund", "indices"};
    if (!code || *code < 0 || *code > 6)
        return QString();
    return QLatin1String(names[*code]);
}

// Missing texts become empty and missing figures 0, while the follow fields, pricePrecision and
// closePrice stay optional, so a view can still see that they are missing.
PositionRow positionRowFromOrder(const OrderRecord &order)
{
    PositionRow row;
    row.id = order.orderId.value_or(QString());
    row.market = orderMarketText(order.marketType);
    row.ticker = order.ticker.value_or(QString());
    // Comparing an empty optional with a number gives false, so an order without a side shows as a
    // sell and one without a coinType as not USD.
    row.isBuy = order.orderSide == 1;
    row.isUsd = order.coinType == 0;
    row.price = orZero(order.price);
    row.quantity = cutToInt(order.qty);
    row.amount = orZero(order.totalAmount);
    // An opening time that is missing, empty or unreadable reads as now: the
    // position stays listed, to be seen and closed.
    row.time = order.gmtOpen.value_or(timing::now());
    row.icon = order.tickerLogo.value_or(QString());
    row.closePrice = order.closePrice;
    row.fullName = order.tickerName.value_or(QString());
    row.marginRatio = cutToInt(order.marginRate);
    row.margin = orZero(order.marginAmount);
    row.stopLoss = orZero(order.stopLose);
    row.takeProfit = orZero(order.stopProfit);
    row.profit = orZero(order.profit);
    row.fee = orZero(order.fee);
    row.interestRatio = orZero(order.interestRate);
    row.hasFollow = order.hasFollow;
    row.followNickname = order.followNickname;
    row.followAvatar = order.followAvatar;
    row.pricePrecision = order.pricePrecision;
    return row;
}

// The follow fields and pricePrecision are left out too, so two rows that operator== tells apart
// can give the same JSON.
QJsonObject PositionRow::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("market"), market);
    o.insert(QStringLiteral("ticker"), ticker);
    o.insert(QStringLiteral("isBuy"), isBuy);
    o.insert(QStringLiteral("isUsd"), isUsd);
    o.insert(QStringLiteral("price"), price.toString());
    o.insert(QStringLiteral("quantity"), quantity);
    o.insert(QStringLiteral("amount"), amount.toString());
    o.insert(QStringLiteral("time"), isoText(time));
    o.insert(QStringLiteral("icon"), icon);
    o.insert(QStringLiteral("fullName"), fullName);
    o.insert(QStringLiteral("marginRatio"), marginRatio);
    o.insert(QStringLiteral("stopLoss"), stopLoss.toString());
    o.insert(QStringLiteral("takeProfit"), takeProfit.toString());
    o.insert(QStringLiteral("fee"), fee.toString());
    o.insert(QStringLiteral("interestRatio"), interestRatio.toString());
    o.insert(QStringLiteral("margin"), margin.toString());
    o.insert(QStringLiteral("profit"), profit.toString());
    return o;
}

// Not the full struct either: openQty, closeQty, both stops, closeFee and the follow fields are
// not written.
QJsonObject ClosedPosition::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("market"), market);
    o.insert(QStringLiteral("ticker"), ticker);
    o.insert(QStringLiteral("icon"), icon);
    o.insert(QStringLiteral("fullName"), fullName);
    o.insert(QStringLiteral("marginRatio"), marginRatio);
    o.insert(QStringLiteral("isCreate"), isCreate);
    o.insert(QStringLiteral("isBuy"), isBuy);
    o.insert(QStringLiteral("isUsd"), isUsd);
    o.insert(QStringLiteral("openPrice"), openPrice.toString());
    o.insert(QStringLiteral("closePrice"), closePrice.toString());
    o.insert(QStringLiteral("quantity"), quantity);
    o.insert(QStringLiteral("amount"), amount.toString());
    o.insert(QStringLiteral("lossProfit"), lossProfit.toString());
    o.insert(QStringLiteral("openTime"), isoText(openTime));
    o.insert(QStringLiteral("closeTime"), isoText(closeTime));
    o.insert(QStringLiteral("brokerName"), brokerName);
    o.insert(QStringLiteral("accountType"), accountType);
    o.insert(QStringLiteral("fee"), fee.toString());
    o.insert(QStringLiteral("interestRatio"), interestRatio.toString());
    o.insert(QStringLiteral("margin"), margin.toString());
    return o;
}

// Texts such as orderId and ticker are joined in without quotes or escaping, so the result is for
// reading, not for parsing back.
QString TradeEntity::toString() const
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("TradeEntity{isBuy: ") + b(isBuy) + QStringLiteral(", takeProfit: ") + takeProfit.toString()
        + QStringLiteral(", stopLose: ") + stopLose.toString() + QStringLiteral(", market: ") + enumText(market)
        + QStringLiteral(", orderId: ") + orderId + QStringLiteral(", orderType: ") + enumText(orderType)
        + QStringLiteral(", price: ") + price.toString() + QStringLiteral(", limitTime: ") + QString::number(limitTime)
        + QStringLiteral(", quantity: ") + QString::number(quantity) + QStringLiteral(", ticker: ") + ticker
        + QStringLiteral(", type: ") + enumText(type) + QStringLiteral(", marginRatio: ") + QString::number(marginRatio)
        + QLatin1Char('}');
}

// Any type other than limitPrice goes out as a market order, so a new TradeOrderType member needs
// its own case here.
int orderTypeWireCode(TradeOrderType type)
{
    return enumCode(type == TradeOrderType::limitPrice ? OrderTypeEnum::limit : OrderTypeEnum::marketing);
}

// The two flags isBuy and isUsd each pick one of two wire codes. orderId, limitTime and type are
// not carried over, and price is copied for market orders too.
CreateOrderRequest CreateOrderRequest::fromEntity(const TradeEntity &entity)
{
    CreateOrderRequest r;
    r.ticker = entity.ticker;
    r.orderType = orderTypeWireCode(entity.orderType);
    r.orderSide = enumCode(entity.isBuy ? OrderSideEnum::buy : OrderSideEnum::sell);
    r.qty = Decimal(entity.quantity);
    r.coinType = enumCode(entity.isUsd ? CoinTypeEnum::usd : CoinTypeEnum::usdt);
    r.walletType = 0;
    r.price = entity.price;
    r.marginRate = entity.marginRatio;
    // A stop of 0 or below counts as not set and stays none, so toJson sends null: stopLose 1.25
    // goes out as a decimal text, stopLose 0 as null.
    if (entity.stopLose.sign() > 0)
        r.stopLoss = entity.stopLose;
    if (entity.takeProfit.sign() > 0)
        r.takeProfit = entity.takeProfit;
    r.marketType = marketTypeCode(entity.market);
    return r;
}

QJsonObject CreateOrderRequest::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("ticker"), ticker);
    o.insert(QStringLiteral("orderType"), orderType);
    o.insert(QStringLiteral("orderSide"), orderSide);
    o.insert(QStringLiteral("qty"), qty.toString());
    o.insert(QStringLiteral("coinType"), coinType);
    o.insert(QStringLiteral("walletType"), walletType);
    o.insert(QStringLiteral("price"), price.toString());
    o.insert(QStringLiteral("marginRate"), marginRate);
    o.insert(QStringLiteral("stopLoss"), orNull(stopLoss));
    o.insert(QStringLiteral("takeProfit"), orNull(takeProfit));
    o.insert(QStringLiteral("marketType"), orNull(marketType));
    return o;
}

QJsonObject CancelOrderRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("userId"), orNull(userId)}, {QStringLiteral("orderId"), orderId}};
}

// qty has no none form, so a body whose qty was never set still sends the default Decimal's text;
// the caller has to fill it in.
QJsonObject CloseOrderRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("userId"), orNull(userId)},
                       {QStringLiteral("orderId"), orderId},
                       {QStringLiteral("qty"), qty.toString()}};
}

// Both stops are plain Decimals and are written each time, while price and the clear flags become
// null when unset. A caller changing just the price therefore still sends both stops.
QJsonObject ModifyOrderRequest::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("userId"), orNull(userId));
    o.insert(QStringLiteral("orderId"), orderId);
    o.insert(QStringLiteral("qty"), QJsonValue::Null);
    o.insert(QStringLiteral("price"), orNull(price));
    o.insert(QStringLiteral("stopLose"), stopLose.toString());
    o.insert(QStringLiteral("stopProfit"), stopProfit.toString());
    o.insert(QStringLiteral("clearStopLoss"), orNull(clearStopLoss));
    o.insert(QStringLiteral("clearTakeProfit"), orNull(clearTakeProfit));
    return o;
}

// Searches the member rows at the top of the file: 0 gives linear, 1 gives inverse.
std::optional<OrderFollowSideTypeEnum> orderFollowSideFromCode(int code)
{
    return enumFromCode<OrderFollowSideTypeEnum>(code);
}

} // namespace quorvi
