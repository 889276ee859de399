#pragma once

#include "decimal.h"
#include "enums.h"
#include "jsonread.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi {

// Floating profit of one order, or of the whole wallet (usdtFloat and
// usdFloat). JSON keys "ticker", "orderId", "profitFloat", "usdtFloat",
// "usdFloat", "market".
struct FloatProfitItem {
    QString ticker;
    QString orderId;
    Decimal profitFloat;
    Decimal usdtFloat;
    Decimal usdFloat;
    QString market;

    static FloatProfitItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const FloatProfitItem &) const = default;
};

// An account-opening or pilot-application stage push.
struct StageStatusPush {
    std::optional<int> status; // ApplicationStatusEnum code
    std::optional<QString> remark;
    std::optional<int> currentOrder;
    std::optional<QString> currentStage; // StageCodeEnum text code, such as "KYC"
    std::optional<int> currentStageStatus; // StageStatusEnum code

    static StageStatusPush fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// Events of the signed-in account on appEventBus. The socket's push
// handlers publish the first four; UserStatusController listens to them and
// publishes CoinTypeChangedEvent.
struct AccountRefreshEvent {};
struct StageStatusEvent {
    StageStatusPush push; // account opening
};
struct StageProgressEvent {
    StageStatusPush push; // pilot application
};
struct WalletFloatProfitEvent {
    FloatProfitItem item;
};
struct CoinTypeChangedEvent {
    CoinType coin;
};

} // namespace quorvi
