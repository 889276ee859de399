#pragma once

#include "copytrademodels.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

class ApiProvider;
class PublicConfigController;
class UserStatusController;

// The copy-trade settings of one pilot ("/pilot/copy-trade", {userId,
// userName, avatarUrl, rank}): the pilot's brief, how the copying is sized
// (a fixed amount or a percentage), its period, currency, wallet,
// direction, market kind and margin ratio, the two terms boxes, submission
// and the follow toggle. Both layouts are views of it; each opening of the
// page registers its own controller under a tag (registerCopyTradeSettings).
//
// The options come from the public configuration and are checked again
// whenever it changes (a choice that is no longer offered moves to the
// first option). The amount is checked as a Decimal against the available
// funds of the selected currency. A field's edit that does not match its
// pattern is refused (the field keeps its text). The period is two dates;
// the dates picked are sent (local midnights). Submission needs the pilot
// agreement ("securitySetting.agreePilot"), both terms boxes and a valid
// amount; it refreshes the configuration silently first. One request per
// press for the submission and for the follow toggle, which judges the
// answer by the one follow rule.
class CopyTradeSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the copy-trade settings page")
    Q_PROPERTY(QString tag READ tag CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString userName READ userName CONSTANT)
    Q_PROPERTY(QString avatarSource READ avatarSource CONSTANT)
    Q_PROPERTY(bool isSelf READ isSelf CONSTANT)
    Q_PROPERTY(bool isFollowed READ isFollowed NOTIFY isFollowedChanged)
    Q_PROPERTY(bool followBusy READ followBusy NOTIFY isFollowedChanged)
    Q_PROPERTY(QString pilotDescription READ pilotDescription NOTIFY briefChanged)
    // The profit share as "<rate>%" ("0%" before the brief).
    Q_PROPERTY(QString sharingRateText READ sharingRateText NOTIFY briefChanged)
    // OrderFollowTypeEnum code: 0 fixed, 1 percentage.
    Q_PROPERTY(int followType READ followTypeCode NOTIFY formChanged)
    Q_PROPERTY(QString periodText READ periodText NOTIFY formChanged)
    Q_PROPERTY(QDate periodStart READ periodStart NOTIFY formChanged)
    Q_PROPERTY(QDate periodEnd READ periodEnd NOTIFY formChanged)
    // CoinTypeEnum, WalletTypeEnum, OrderFollowSideTypeEnum and MarketTypeEnum codes.
    Q_PROPERTY(int coinType READ coinTypeCode NOTIFY formChanged)
    Q_PROPERTY(int walletType READ walletTypeCode NOTIFY formChanged)
    Q_PROPERTY(int orderSide READ orderSideCode NOTIFY formChanged)
    Q_PROPERTY(int marketType READ marketTypeCode NOTIFY formChanged)
    // The margin ratio; 0 while none is chosen.
    Q_PROPERTY(int marginRate READ marginRateValue NOTIFY formChanged)
    // [{value, label}] each; label a translated text (margin ratios: the number).
    Q_PROPERTY(QVariantList coinOptions READ coinOptionsView NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList walletOptions READ walletOptionsView NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList marketOptions READ marketOptionsView NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList marginRatioOptions READ marginRatioOptionsView NOTIFY optionsChanged)
    // "$" and the available funds of the selected currency (every wallet card shows it).
    Q_PROPERTY(QString netValueText READ netValueText NOTIFY fundsChanged)
    Q_PROPERTY(QString fixedAmountInput READ fixedAmountInput WRITE setFixedAmountInput NOTIFY inputsChanged)
    Q_PROPERTY(QString percentageInput READ percentageInput WRITE setPercentageInput NOTIFY inputsChanged)
    Q_PROPERTY(bool fixedAmountInvalid READ fixedAmountInvalid NOTIFY inputsChanged)
    Q_PROPERTY(bool percentageInvalid READ percentageInvalid NOTIFY inputsChanged)
    Q_PROPERTY(bool profitShareConfirmed READ profitShareConfirmed NOTIFY formChanged)
    Q_PROPERTY(bool agreementsAccepted READ agreementsAccepted NOTIFY formChanged)
    Q_PROPERTY(bool environmentNoticeExpanded READ environmentNoticeExpanded NOTIFY noticesChanged)
    Q_PROPERTY(bool syncRuleNoticeExpanded READ syncRuleNoticeExpanded NOTIFY noticesChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool completeDialogVisible READ completeDialogVisible NOTIFY completeDialogVisibleChanged)

public:
    static constexpr char kTagPrefix[] = "pilot_copy_trade_";

    // today: the first day of the default period (tests pin it).
    explicit CopyTradeSettingsController(QVariantMap arguments, QObject *parent = nullptr);
    ~CopyTradeSettingsController() override;

    void onInit();

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString userId() const { return m_userId; }
    QString userName() const { return m_userName; }
    QString avatarSource() const;
    bool isSelf() const;
    bool isFollowed() const { return m_isFollowed; }
    bool followBusy() const { return m_followBusy; }
    QString pilotDescription() const { return m_pilotDescription; }
    Decimal sharingRate() const { return m_sharingRate; }
    QString sharingRateText() const;

    OrderFollowTypeEnum followType() const { return m_followType; }
    int followTypeCode() const { return int(m_followType); }
    QString periodText() const;
    QDate periodStart() const { return m_periodStart; }
    QDate periodEnd() const { return m_periodEnd; }
    CoinTypeEnum coinType() const { return m_coinType; }
    int coinTypeCode() const;
    WalletTypeEnum walletType() const { return m_walletType; }
    int walletTypeCode() const;
    OrderFollowSideTypeEnum orderSide() const { return m_orderSide; }
    int orderSideCode() const { return int(m_orderSide); }
    std::optional<MarketTypeEnum> marketType() const { return m_marketType; }
    int marketTypeCode() const { return m_marketType ? int(*m_marketType) : -1; }
    std::optional<int> marginRate() const { return m_marginRate; }
    int marginRateValue() const { return m_marginRate.value_or(0); }

    QList<CoinTypeEnum> followCoinTypeOptions() const;
    QList<WalletTypeEnum> followWalletTypeOptions() const;
    QList<MarketTypeEnum> followMarketOptions() const;
    QList<int> marginRatioOptions() const;
    QVariantList coinOptionsView() const;
    QVariantList walletOptionsView() const;
    QVariantList marketOptionsView() const;
    QVariantList marginRatioOptionsView() const;

    Decimal availableFundsForFollowCoin() const;
    QString netValueText() const;

    QString fixedAmountInput() const { return m_fixedAmountInput; }
    // Refuses a text that does not match the field's pattern (the field keeps its text).
    void setFixedAmountInput(const QString &text);
    QString percentageInput() const { return m_percentageInput; }
    void setPercentageInput(const QString &text);
    bool fixedAmountInvalid() const { return m_fixedAmountInvalid; }
    bool percentageInvalid() const { return m_percentageInvalid; }
    bool profitShareConfirmed() const { return m_profitShareConfirmed; }
    bool agreementsAccepted() const { return m_agreementsAccepted; }
    bool environmentNoticeExpanded() const { return m_environmentNoticeExpanded; }
    bool syncRuleNoticeExpanded() const { return m_syncRuleNoticeExpanded; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool completeDialogVisible() const { return m_completeDialogVisible; }

    Q_INVOKABLE void selectFollowType(int code);
    Q_INVOKABLE void selectFollowCoinType(int code);
    Q_INVOKABLE void selectWalletType(int code);
    Q_INVOKABLE void selectOrderSide(int code);
    Q_INVOKABLE void selectMarketType(int code);
    // 0 clears the ratio; any other value must be offered.
    Q_INVOKABLE void selectMarginRate(int rate);
    Q_INVOKABLE void toggleProfitShareConfirmed();
    Q_INVOKABLE void toggleAgreementsAccepted();
    Q_INVOKABLE void toggleEnvironmentNotice();
    Q_INVOKABLE void toggleSyncRuleNotice();
    // The period from the range picker (the dates as picked; an end before
    // the start, or a start before today, is refused: copying runs ahead).
    Q_INVOKABLE void setPeriod(const QDate &start, const QDate &end);
    Q_INVOKABLE bool validateFixedAmount();
    Q_INVOKABLE bool validatePercentage();
    Q_INVOKABLE void submitFollowSettings();
    Q_INVOKABLE void toggleFollowFromHeader();
    Q_INVOKABLE void closeFollowCompleteDialog();
    // The user guide and the pilot agreement in the in-app web page.
    Q_INVOKABLE void openUserGuide();
    Q_INVOKABLE void openPilotAgreement();
    Q_INVOKABLE void openFollowCentre();

    // Whether the signed-in user accepted the pilot agreement, and its acceptance.
    Q_INVOKABLE bool hasAgreedPilotAgreement() const;
    Q_INVOKABLE void acceptPilotAgreement();

    void revalidateFollowOptions();
    void resetFollowForm();
    QCoro::Task<> loadPilotBrief();
    QCoro::Task<> submitFollowSettingsTask();
    QCoro::Task<> toggleFollowFromHeaderTask();

    // Tests: the day the default period starts on (today by default).
    static void setTodayForTests(std::function<QDate()> today);

Q_SIGNALS:
    void isFollowedChanged();
    void briefChanged();
    void formChanged();
    void optionsChanged();
    void fundsChanged();
    void inputsChanged();
    void noticesChanged();
    void isSubmittingChanged();
    void completeDialogVisibleChanged();
    // The pilot agreement is not accepted: the page shows its dialog.
    void agreementRequired();
    // One's own page: the page leaves.
    void leaveRequested();

private:
    void revalidateCoinType();
    void revalidateWalletType();
    void revalidateMarketType();
    void revalidateMarginRate();
    void setSubmitting(bool on);

    const ApiProvider *m_api;
    QPointer<PublicConfigController> m_config;
    QPointer<UserStatusController> m_status;
    QString m_tag;
    QString m_userId;
    QString m_userName;
    QString m_avatarUrl;
    bool m_isFollowed = false;
    bool m_followBusy = false;
    QString m_pilotDescription;
    Decimal m_sharingRate;
    OrderFollowTypeEnum m_followType = OrderFollowTypeEnum::fixed;
    QDate m_periodStart;
    QDate m_periodEnd;
    CoinTypeEnum m_coinType = CoinTypeEnum::usdt;
    WalletTypeEnum m_walletType = WalletTypeEnum::spot;
    OrderFollowSideTypeEnum m_orderSide = OrderFollowSideTypeEnum::linear;
    std::optional<MarketTypeEnum> m_marketType = MarketTypeEnum::forex;
    std::optional<int> m_marginRate;
    QString m_fixedAmountInput;
    QString m_percentageInput;
    bool m_fixedAmountInvalid = false;
    bool m_percentageInvalid = false;
    bool m_profitShareConfirmed = false;
    bool m_agreementsAccepted = false;
    bool m_environmentNoticeExpanded = false;
    bool m_syncRuleNoticeExpanded = false;
    bool m_isSubmitting = false;
    bool m_completeDialogVisible = false;
};

// Makes the page's controller for its route arguments and registers it
// (session scope) under "pilot_copy_trade_" + userId + "_" + microseconds.
CopyTradeSettingsController *registerCopyTradeSettings(const QVariantMap &arguments);
void removeCopyTradeSettings(const QString &tag);

} // namespace quorvi
