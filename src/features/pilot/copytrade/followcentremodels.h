#pragma once

#include "decimal.h"
#include "requestbodies.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

class PublicConfigController;

// One row of the followed pilots. Every field is optional; a decimal that
// does not parse fails the whole page.
struct FollowedPilot {
    std::optional<QString> pilotId;
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<Decimal> profitShareRate;
    std::optional<Decimal> tradingProfit;
    std::optional<Decimal> totalProfit;
    static FollowedPilot fromJson(const QJsonObject &o);
};

// One of the user's copy-trade settings (as submitted on the copy-trade
// settings page). Codes: walletType WalletTypeEnum, type OrderFollowTypeEnum
// (0 fixed amount), marketType MarketTypeEnum, coinType CoinTypeEnum,
// orderSide OrderFollowSideTypeEnum. An empty or unreadable time is none.
struct FollowSetting {
    std::optional<QString> id;
    std::optional<QString> pilotId;
    std::optional<QString> pilotName;
    std::optional<QString> pilotAvatarUrl;
    std::optional<Decimal> totalProfit;
    std::optional<Decimal> profitShareRate;
    std::optional<int> walletType;
    std::optional<int> type;
    std::optional<Decimal> amount;
    std::optional<Decimal> qtyRate;
    std::optional<Decimal> marginRate;
    std::optional<int> marketType;
    std::optional<int> coinType;
    std::optional<int> orderSide;
    std::optional<int> status;
    std::optional<QDateTime> gmtStart;
    std::optional<QDateTime> gmtEnd;
    std::optional<QDateTime> gmtCreate;
    static FollowSetting fromJson(const QJsonObject &o);
    // Fixed amount when type is 0; percentage otherwise (also without a type).
    bool isFixedAmount() const { return type == 0; }
};

// One page of either list (the page's total is not used).
struct FollowedPilotPage {
    PageResult<FollowedPilot> page;
    static FollowedPilotPage fromJson(const QJsonObject &o);
};
struct FollowSettingPage {
    PageResult<FollowSetting> page;
    static FollowSettingPage fromJson(const QJsonObject &o);
};

// A followed pilot as the follow centre draws it: pilotId, userId, name,
// avatarUrl (loadable or ""), totalProfitText / totalProfitLoss,
// tradingProfitText / tradingProfitLoss (signed counts), profitShareRateText
// ("--" without one).
QVariantMap followedPilotView(const FollowedPilot &row);

// A follow setting as the follow centre draws it: id, pilotId, pilotName,
// avatarUrl, totalProfitText / totalProfitLoss, profitShareRateText,
// isFixed, followModeKey, directionKey ("" when the code is no member),
// direction (0 forward, 1 reverse, -1 none), coinText ("--" for no member),
// walletKey ("" for no member), marketKey ("" for a code outside 0..6),
// amountText, qtyRateText, marginRateText ("--" when absent), startText and
// endText (local "yyyy/MM/dd", "--" when absent).
QVariantMap followSettingView(const FollowSetting &row, const PublicConfigController *config);

// "yyyy/MM/dd" in local time; "--" without a time.
QString followDateText(const std::optional<QDateTime> &time);

} // namespace quorvi
