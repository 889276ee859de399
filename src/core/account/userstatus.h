#pragma once

#include "decimal.h"
#include "jsonread.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi {

// One review step: status (StageStatusEnum code), code (StageCodeEnum text
// code such as "FIRST_REVIEW"), remark, errorData.
struct StageResult {
    std::optional<int> status;
    std::optional<QString> code;
    std::optional<QString> remark;
    std::optional<QString> errorData;

    static StageResult fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const StageResult &) const = default;
};

// The reply of get-user-status; every field optional, ints cut fractions.
struct UserStatus {
    std::optional<int> stageOrder;
    std::optional<int> totalOrder;
    std::optional<StageResult> kyc;
    std::optional<StageResult> account;
    std::optional<int> applicationStatus; // ApplicationStatusEnum code
    std::optional<int> openStatus;        // OpenStatusEnum code
    std::optional<int> openPilotStatus;   // OpenPilotStatusEnum code
    std::optional<bool> hasBindBank;
    std::optional<bool> oldUser;
    std::optional<int> oldExpireAt;

    static UserStatus fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const UserStatus &) const = default;
};

// The reply of get-spot-wallet: the USDT side and the USD side. The
// platform sends money as texts; each is an exact decimal.
struct SpotWallet {
    std::optional<QString> walletNumber;
    std::optional<Decimal> amount, freezeAmount, marginAmount, availableBalance, floatingPnl;
    std::optional<Decimal> usdAmount, usdFreezeAmount, usdMarginAmount, usdAvailableBalance, usdFloatingPnl;

    static SpotWallet fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const SpotWallet &) const = default;
};

// The reply of the pilot application status.
struct PilotApplyStatus {
    std::optional<StageResult> pilot;
    std::optional<int> openPilotStatus;
    std::optional<int> applicationStatus;

    static PilotApplyStatus fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

} // namespace quorvi
