#pragma once

#include "accountevents.h"
#include "decimal.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// The contents of the socket's pushes, read by SocketFrameReader straight
// from the frame's bytes (fromJson goes through the same reader). Reading
// rules shared by all:
// - a text field takes the JSON value's text form (a number arrives as its
//   decimal text, as sent);
// - an int field takes a JSON number, a fraction cut toward zero;
// - a decimal field parses the value's text exactly (a number's digits as
//   sent, never through a double);
// - a missing or null optional field reads as none;
// - a required field that is missing, or any field of the wrong JSON type,
//   throws: the frame is dropped.
// toJson writes the keys each model reads (decimals as their text, missing
// values left out); these maps are for logs and tests, never sent.

// A quote of one instrument (action 3, msgType 0). Its prices must arrive
// as JSON strings: a number for any of them drops the frame.
struct TickerPush {
    int marketType = 0; // MarketTypeEnum code, required
    QString ticker;     // required, a JSON string
    QDateTime time;     // the push's time in UTC (show with toLocalTime()); now when it has none
    Decimal change;     // the eight prices are 0 when missing
    Decimal percent;
    Decimal high;
    Decimal low;
    Decimal ask;
    Decimal bid;
    Decimal open;
    Decimal close;
    QString volume = QStringLiteral("0");
    int number = 0;
    QString quoteVolume = QStringLiteral("0");

    static TickerPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // without "quoteVolume"
};

// One level of an order book side.
struct DepthLevel {
    Decimal price;  // required
    QString volume; // the text "null" when missing

    static DepthLevel fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The order book of one instrument (action 3, msgType 2); JSON lists "ask"
// and "bid", written back as "asks" and "bids".
struct DepthPush {
    int marketType = 0; // required
    QString ticker;     // required, a JSON string
    QList<DepthLevel> ask; // required
    QList<DepthLevel> bid; // required
    QString time;          // the text "null" when missing

    static DepthPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// An order that the platform refused (action 4, msgType 1).
struct OrderFailedPush {
    std::optional<QString> orderId;
    std::optional<QString> reason;
    std::optional<QString> symbol;
    std::optional<int> errorCode;

    static OrderFailedPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The order a push is about (executed, msgType 0; closed, msgType 2).
struct OrderRefPush {
    std::optional<QString> orderId;

    static OrderRefPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// An order closed by the platform (action 4, msgType 3).
struct OrderClosedPush {
    std::optional<QString> orderId;
    std::optional<QString> reason;
    std::optional<QString> closePrice;
    std::optional<QString> loss;

    static OrderClosedPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A partly closed order and the quantity closed (action 4, msgType 9).
struct OrderQtyPush {
    std::optional<QString> orderId;
    std::optional<Decimal> qty;

    static OrderQtyPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// An order's margin and floating profit (action 4, msgType 4).
struct OrderMarginPush {
    std::optional<QString> orderId;
    std::optional<Decimal> floatProfit;
    std::optional<QString> marginRatio;
    std::optional<bool> marginWarning;

    static OrderMarginPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A wallet's floating profit (action 4, msgType 6).
struct WalletFloatProfitPush {
    std::optional<QString> userId;
    std::optional<int> walletType; // WalletTypeEnum code
    std::optional<Decimal> floatProfit;
    std::optional<Decimal> usdFloatProfit;

    static WalletFloatProfitPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A commission or transfer received (action 4, msgType 13).
struct CommissionPush {
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<Decimal> amount;
    std::optional<int> type;

    static CommissionPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// FloatProfitItem and StageStatusPush live with the account's events
// (accountevents.h), which their listener shares.

} // namespace quorvi
