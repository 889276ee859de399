#pragma once

#include "decimal.h"
#include "enummeta.h"
#include "enums.h"
#include "requestbodies.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// An order as the order lists deliver it (also inside a pilot's detail).
// Every field is optional: a missing or null key reads as none. Texts take
// any JSON value's text form, ints must be JSON numbers (fraction cut),
// decimals must read as numbers, hasFollow must be a JSON boolean; anything
// else makes fromJson throw JsonReadError naming the key.
struct OrderRecord {
    std::optional<QString> tickerName;
    std::optional<QString> tickerLogo;
    std::optional<QString> orderId;
    std::optional<QString> ticker;
    std::optional<int> marketType;
    std::optional<int> orderType;
    std::optional<int> orderSide; // 1 buy, 0 sell
    std::optional<Decimal> qty;
    std::optional<Decimal> closeQty;
    std::optional<Decimal> price;
    std::optional<Decimal> fee;
    std::optional<Decimal> marginAmount;
    std::optional<Decimal> totalAmount;
    std::optional<Decimal> marginRate; // the leverage
    std::optional<Decimal> interestRate;
    std::optional<Decimal> stopLose;   // stop-loss price
    std::optional<Decimal> stopProfit; // take-profit price
    std::optional<Decimal> profit;
    std::optional<int> coinType; // 0 USD, 100 USDT
    std::optional<Decimal> flowFee;
    std::optional<Decimal> commission;
    std::optional<bool> hasFollow; // copied from a pilot
    std::optional<QString> followNickname;
    std::optional<QString> followAvatar;
    std::optional<QDateTime> gmtOpen;
    std::optional<QDateTime> gmtClose;
    std::optional<int> pricePrecision;
    std::optional<Decimal> closeFee;
    std::optional<Decimal> closePrice;

    static OrderRecord fromJson(const QJsonObject &o);
    // All 29 keys in order; none as null, decimals as text, times as epoch ms.
    QJsonObject toJson() const;
    bool operator==(const OrderRecord &) const = default;
};

OrderRecord orderRecordFromJson(const QJsonObject &o);
QJsonObject orderRecordToJson(const OrderRecord &record);

// A list of orders as the client keeps it: the readable records, and how
// many items the server sent (paging that ends by count counts these, so a
// dropped record does not end the paging early).
struct OrderList {
    QList<OrderRecord> records;
    int rawCount = 0;
    int dropped = 0;
};

// Reads each item of a JSON list as an OrderRecord. An item that is not an
// object or cannot be read is dropped with a log line (its key and the
// reason; the item itself only in development builds, redacted); the rest
// are kept.
OrderList readOrderList(const QJsonArray &items);

// A page of orders: {"total", "items"}, items read by readOrderList. The
// envelope reader throws JsonReadError when "items" is not a list.
struct OrderPage {
    qint64 total = 0;
    OrderList list;
    static OrderPage fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The query of the order lists and the body of the statistics request.
struct OrderListQuery {
    std::optional<int> walletType;
    std::optional<int> marketType; // a MarketTypeEnum code
    std::optional<int> orderType;
    int coinType = 0;
    std::optional<int> orderSide;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;

    QJsonObject toJson() const; // seven keys, none as null, times as epoch ms
    bool operator==(const OrderListQuery &) const = default;
};

// An open position or limit order as the orders workspace shows it.
struct PositionRow {
    QString id;
    QString market; // "forex" ... "indices"; "" for an unknown code
    QString ticker;
    bool isBuy = false;
    bool isUsd = false;
    Decimal price;
    qint64 quantity = 0;
    Decimal amount;
    QDateTime time;
    QString icon;
    QString fullName;
    qint64 marginRatio = 0;
    Decimal margin;
    Decimal stopLoss;
    Decimal takeProfit;
    Decimal profit;
    Decimal fee;
    Decimal interestRatio;
    std::optional<bool> hasFollow;
    std::optional<QString> followNickname;
    std::optional<QString> followAvatar;
    std::optional<int> pricePrecision;
    // A completed order's closing price (the completed list's figure; not
    // in the row's JSON form).
    std::optional<Decimal> closePrice;

    QJsonObject toJson() const;
    bool operator==(const PositionRow &) const = default;
};

PositionRow positionRowFromOrder(const OrderRecord &order);

// The market text of a MarketTypeEnum code ("forex" ... "indices"), "" for
// any other code or none.
QString orderMarketText(std::optional<int> code);

// A completed order in the trade history.
struct ClosedPosition {
    QString id;
    QString market;
    QString ticker;
    QString icon;
    QString fullName;
    qint64 marginRatio = 0;
    bool isCreate = false;
    bool isBuy = false;
    bool isUsd = false;
    qint64 quantity = 0; // the closed quantity
    qint64 openQty = 0;
    qint64 closeQty = 0;
    Decimal openPrice;
    Decimal closePrice;
    Decimal amount;
    Decimal lossProfit;
    QDateTime openTime;
    QDateTime closeTime;
    QString brokerName;
    QString accountType;
    Decimal fee;
    Decimal interestRatio;
    Decimal margin;
    Decimal stopLoss;
    Decimal takeProfit;
    std::optional<bool> hasFollow;
    std::optional<QString> followNickname;
    std::optional<QString> followAvatar;
    std::optional<Decimal> closeFee;

    QJsonObject toJson() const;
    bool operator==(const ClosedPosition &) const = default;
};

// What the order sheet hands to order placement.
struct TradeEntity {
    bool isBuy = true;
    bool isUsd = false;
    Decimal takeProfit;
    Decimal stopLose;
    MarketType market = MarketType::forex;
    QString orderId;
    TradeOrderType orderType = TradeOrderType::marketPrice;
    Decimal price;
    int limitTime = 0;
    qint64 quantity = 0;
    QString ticker;
    TradeType type = TradeType::create;
    int marginRatio = 1;

    // "TradeEntity{isBuy: true, takeProfit: 0, ...}" (isUsd is left out).
    QString toString() const;
    bool operator==(const TradeEntity &) const = default;
};

// The OrderTypeEnum code an order type is sent as (market 0, limit 1).
int orderTypeWireCode(TradeOrderType type);

// ---- request bodies: every key, in order, none as null ----

struct CreateOrderRequest {
    QString ticker;
    int orderType = 0;
    int orderSide = 1;
    Decimal qty;
    int coinType = 0;
    int walletType = 0;
    Decimal price;
    int marginRate = 1;
    std::optional<Decimal> stopLoss;
    std::optional<Decimal> takeProfit;
    std::optional<int> marketType;

    // From the sheet's result: wallet 0, stops only when above 0.
    static CreateOrderRequest fromEntity(const TradeEntity &entity);
    QJsonObject toJson() const;
};

struct CancelOrderRequest {
    std::optional<QString> userId;
    QString orderId;
    QJsonObject toJson() const;
};

struct CloseOrderRequest {
    std::optional<QString> userId;
    QString orderId;
    Decimal qty;
    QJsonObject toJson() const;
};

// The modify body. Its stop-loss key is spelt "stopLose" on the wire; qty is
// always null.
struct ModifyOrderRequest {
    std::optional<QString> userId;
    QString orderId;
    std::optional<Decimal> price;
    Decimal stopLose;
    Decimal stopProfit;
    std::optional<bool> clearStopLoss;
    std::optional<bool> clearTakeProfit;
    QJsonObject toJson() const;
};

// ---- copy-trading sides ----

enum class OrderFollowSideTypeEnum { linear = 0, inverse = 1 };
QUORVI_SHARED_ENUM(OrderFollowSideTypeEnum, IntCodeMember<OrderFollowSideTypeEnum>)

std::optional<OrderFollowSideTypeEnum> orderFollowSideFromCode(int code);

} // namespace quorvi
