/*
 * Converts account status, wallet and profit data between JSON and structs. Most types keep a
 * missing key as an empty optional and leave it out again when written. FloatProfitItem instead
 * fills in defaults and writes its full set of keys. StageResult is the shared building block,
 * nested in UserStatus and PilotApplyStatus.
 */
#include "userstatus.h"

#include "accountevents.h"

namespace quorvi {

StageResult StageResult::fromJson(const QJsonObject &o)
{
    // Filled by position, so this order must follow the member order of StageResult. The last
    // three share a type, and a swap among them would compile unnoticed.
    return StageResult{jsonInt(o, u"status"), jsonText(o, u"code"), jsonText(o, u"remark"), jsonText(o, u"errorData")};
}

QJsonObject StageResult::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("status"), status);
    putIfPresent(o, QStringLiteral("code"), code);
    putIfPresent(o, QStringLiteral("remark"), remark);
    putIfPresent(o, QStringLiteral("errorData"), errorData);
    return o;
}

UserStatus UserStatus::fromJson(const QJsonObject &o)
{
    UserStatus s;
    s.stageOrder = jsonInt(o, u"stageOrder");
    s.totalOrder = jsonInt(o, u"totalOrder");
    // A nested stage stays without a value when its key is absent. This differs from a stage that
    // is present with all its fields empty, which toJson writes as {}.
    s.kyc = jsonField<StageResult>(o, u"kyc");
    s.account = jsonField<StageResult>(o, u"account");
    s.applicationStatus = jsonInt(o, u"applicationStatus");
    s.openStatus = jsonInt(o, u"openStatus");
    s.openPilotStatus = jsonInt(o, u"openPilotStatus");
    s.hasBindBank = jsonBool(o, u"hasBindBank");
    s.oldUser = jsonBool(o, u"oldUser");
    // Read as a plain integer, not through the timestamp helper, and written back the same way.
    // Callers get the number as it was sent.
    s.oldExpireAt = jsonInt(o, u"oldExpireAt");
    return s;
}

QJsonObject UserStatus::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("stageOrder"), stageOrder);
    putIfPresent(o, QStringLiteral("totalOrder"), totalOrder);
    if (kyc)
        o.insert(QStringLiteral("kyc"), kyc->toJson());
    if (account)
        o.insert(QStringLiteral("account"), account->toJson());
    putIfPresent(o, QStringLiteral("applicationStatus"), applicationStatus);
    putIfPresent(o, QStringLiteral("openStatus"), openStatus);
    putIfPresent(o, QStringLiteral("openPilotStatus"), openPilotStatus);
    putIfPresent(o, QStringLiteral("hasBindBank"), hasBindBank);
    putIfPresent(o, QStringLiteral("oldUser"), oldUser);
    putIfPresent(o, QStringLiteral("oldExpireAt"), oldExpireAt);
    return o;
}

// The list drives both reading and writing of SpotWallet, so an amount added here is handled in
// both directions. Each name must be a member of the struct and is also the exact JSON key.
#define QUORVI_SPOT_WALLET_DECIMALS(X)                                                                               \
    X(amount) X(freezeAmount) X(marginAmount) X(availableBalance) X(floatingPnl) X(usdAmount) X(usdFreezeAmount)     \
        X(usdMarginAmount) X(usdAvailableBalance) X(usdFloatingPnl)

SpotWallet SpotWallet::fromJson(const QJsonObject &o)
{
    SpotWallet w;
    // Kept out of the list because it is read as text, while the list entries are read as
    // decimals.
    w.walletNumber = jsonText(o, u"walletNumber");
// For amount this becomes w.amount = jsonDecimal(o, u"amount").
#define X(f) w.f = jsonDecimal(o, u## #f);
    QUORVI_SPOT_WALLET_DECIMALS(X)
#undef X
    return w;
}

QJsonObject SpotWallet::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("walletNumber"), walletNumber);
#define X(f) putIfPresent(o, QStringLiteral(#f), f);
    QUORVI_SPOT_WALLET_DECIMALS(X)
#undef X
    return o;
}

PilotApplyStatus PilotApplyStatus::fromJson(const QJsonObject &o)
{
    // openPilotStatus comes before applicationStatus here, the reverse of their order in
    // UserStatus. Both are integers, so copying the order from there would swap them silently.
    return PilotApplyStatus{jsonField<StageResult>(o, u"pilot"), jsonInt(o, u"openPilotStatus"),
                            jsonInt(o, u"applicationStatus")};
}

QJsonObject PilotApplyStatus::toJson() const
{
    QJsonObject o;
    if (pilot)
        o.insert(QStringLiteral("pilot"), pilot->toJson());
    putIfPresent(o, QStringLiteral("openPilotStatus"), openPilotStatus);
    putIfPresent(o, QStringLiteral("applicationStatus"), applicationStatus);
    return o;
}

FloatProfitItem FloatProfitItem::fromJson(const QJsonObject &o)
{
    // Missing values become an empty text or a default Decimal, so a reader of this struct cannot
    // tell an absent key from one sent with that value.
    return FloatProfitItem{jsonText(o, u"ticker").value_or(QString()),
                           jsonText(o, u"orderId").value_or(QString()),
                           jsonDecimal(o, u"profitFloat").value_or(Decimal()),
                           jsonDecimal(o, u"usdtFloat").value_or(Decimal()),
                           jsonDecimal(o, u"usdFloat").value_or(Decimal()),
                           jsonText(o, u"market").value_or(QString())};
}

QJsonObject FloatProfitItem::toJson() const
{
    // The decimals are written as text through toString, so they do not pass through a
    // floating-point JSON number. A key absent on input reappears here, for example as "ticker":
    // "".
    return QJsonObject{{QStringLiteral("ticker"), ticker},
                       {QStringLiteral("orderId"), orderId},
                       {QStringLiteral("profitFloat"), profitFloat.toString()},
                       {QStringLiteral("usdtFloat"), usdtFloat.toString()},
                       {QStringLiteral("usdFloat"), usdFloat.toString()},
                       {QStringLiteral("market"), market}};
}

StageStatusPush StageStatusPush::fromJson(const QJsonObject &o)
{
    // Three of the five values are integers, so their position alone separates the overall status
    // from the current stage's order and status.
    return StageStatusPush{jsonInt(o, u"status"), jsonText(o, u"remark"), jsonInt(o, u"currentOrder"),
                           jsonText(o, u"currentStage"), jsonInt(o, u"currentStageStatus")};
}

QJsonObject StageStatusPush::toJson() const
{
    // Absent fields are left out, so a push read with only a status is written back with only that
    // key.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("status"), status);
    putIfPresent(o, QStringLiteral("remark"), remark);
    putIfPresent(o, QStringLiteral("currentOrder"), currentOrder);
    putIfPresent(o, QStringLiteral("currentStage"), currentStage);
    putIfPresent(o, QStringLiteral("currentStageStatus"), currentStageStatus);
    return o;
}

} // namespace quorvi
