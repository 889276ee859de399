#pragma once

#include "accountevents.h"
#include "decimal.h"
#include "enums.h"
#include "eventbus.h"
#include "storekeys.h"
#include "userstatus.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The signed-in user's account state and the figures derived from it: the
// opening, KYC and pilot statuses, the bank-card binding, the review
// stages, the spot wallet, the selected funding currency, and balance,
// floating profit, net worth, available funds, margin and margin level in
// exact decimals. A per-user service (session scope), made at sign-in and
// removed at sign-out. Every request runs silently; a failed refresh leaves
// everything as it was. Pushes keep it current.
//
// Figures that would read as safe on missing data are unknown instead:
// without a loaded wallet the margin ratio and level are none.
class UserStatusController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int openStatus READ openStatusCode NOTIFY openStatusChanged)
    Q_PROPERTY(int kycStatus READ kycStatusCode NOTIFY kycStatusChanged)
    Q_PROPERTY(int openPilotStatus READ openPilotStatusCode NOTIFY openPilotStatusChanged)
    Q_PROPERTY(bool hasBindBank READ hasBindBank WRITE setHasBindBank NOTIFY hasBindBankChanged)
    Q_PROPERTY(bool isUsdSelected READ isUsdSelected NOTIFY selectedCoinChanged)
    Q_PROPERTY(QString spotAmount READ spotAmountText NOTIFY figuresChanged)
    Q_PROPERTY(QString floatingPnl READ floatingPnlText NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorth READ netWorthText NOTIFY figuresChanged)
    Q_PROPERTY(QString pnlPercent READ pnlPercentText NOTIFY figuresChanged)
    Q_PROPERTY(QString availableFunds READ availableText NOTIFY figuresChanged)
    Q_PROPERTY(QString usedMargin READ usedMarginText NOTIFY figuresChanged)
    Q_PROPERTY(QString frozenFunds READ frozenFundsText NOTIFY figuresChanged)
    Q_PROPERTY(QString marginRatio READ marginRatioText NOTIFY figuresChanged)   // "" while unknown
    Q_PROPERTY(int marginLevel READ marginLevelOrUnknown NOTIFY figuresChanged)  // -1 while unknown
    Q_PROPERTY(int accountReviewStage READ accountReviewStage NOTIFY stagesChanged)

public:
    explicit UserStatusController(QObject *parent = nullptr);
    ~UserStatusController() override;

    // Start hook: the four push subscriptions, the stored funding currency,
    // then the status, pilot and wallet refreshes without waiting.
    void onInit();
    // End hook: the subscriptions end.
    void onClose();

    OpenStatusEnum openStatus() const { return m_openStatus; }
    OpenStatusEnum kycStatus() const { return m_kycStatus; }
    OpenPilotStatusEnum openPilotStatus() const { return m_openPilotStatus; }
    bool hasBindBank() const { return m_hasBindBank; }
    CoinType selectedCoin() const { return m_selectedCoin; }
    WalletTypeEnum walletType() const { return m_walletType; }
    const std::optional<SpotWallet> &spotWallet() const { return m_spotWallet; }
    const std::optional<FloatProfitItem> &floatRecord() const { return m_floatRecord; }
    const std::optional<StageResult> &kycStageResult() const { return m_kycStageResult; }
    const std::optional<StageResult> &accountStageResult() const { return m_accountStageResult; }
    const std::optional<StageResult> &pilotStageResult() const { return m_pilotStageResult; }
    const std::optional<UserStatus> &userStatus() const { return m_userStatus; }

    // Set by the sign-in from the login info.
    void setOpenStatus(OpenStatusEnum status);
    void setKycStatus(OpenStatusEnum status);
    void setOpenPilotStatus(OpenPilotStatusEnum status);
    void setHasBindBank(bool bound);

    // Fetches and applies the user status while the account is not opened
    // (or when forced); for an opened account refreshes the wallet instead.
    QCoro::Task<> refreshUserStatus(bool force = false);
    QCoro::Task<> refreshOpenedAccountData();
    QCoro::Task<> refreshBankBinding();
    // While the pilot application is in review (or when forced): its status.
    // Failures reach the caller.
    QCoro::Task<> refreshPilotApplyStatus(bool force = false);

    // Applies a user-status record (only one that carries openStatus).
    // Answers false for a record dropped for an unknown status code.
    bool applyUserStatus(const UserStatus &record);
    void applyPilotApplyStatus(const PilotApplyStatus &reply);

    Q_INVOKABLE void selectCoinType(int coinTypeIndex);
    void selectCoinType(CoinType coin);
    bool isUsdSelected() const { return m_selectedCoin == CoinType::usd; }

    // 1 s later the wallet's floating figures return to zero (a
    // WalletFloatProfitEvent with an empty item).
    static void scheduleFloatProfitReset();

    // Account figures of the selected currency; a missing value counts as 0.
    Decimal spotAmountForCoin() const;
    Decimal floatingPnlForCoin() const;
    Decimal netWorthForCoin() const;
    Decimal pnlPercentForCoin() const;
    Decimal availableUsdtFunds() const;
    Decimal availableUsdFunds() const;
    Decimal availableForCoin() const;
    Decimal usedMarginAmount() const;
    Decimal frozenFundsAmount() const;
    // Net worth ÷ used margin × 100 (100 with no margin in use); none
    // without a loaded wallet.
    std::optional<Decimal> marginRatioPercent() const;
    // 2 at a ratio ≤ 50, 1 at ≤ 70, else 0 (compared exactly); none without
    // a loaded wallet.
    std::optional<int> marginLevel() const;
    int accountReviewStage() const;
    bool isKycStepPassed() const;
    bool isAccountOpenedOrPassed() const;

    // The app came back to the foreground.
    void onAppResumed();

Q_SIGNALS:
    void openStatusChanged();
    void kycStatusChanged();
    void openPilotStatusChanged();
    void hasBindBankChanged();
    void selectedCoinChanged();
    void userStatusChanged();
    void stagesChanged();
    void figuresChanged(); // wallet, floating record or selected currency

private:
    int openStatusCode() const { return enumCode(m_openStatus); }
    int kycStatusCode() const { return enumCode(m_kycStatus); }
    int openPilotStatusCode() const { return enumCode(m_openPilotStatus); }
    QString spotAmountText() const { return spotAmountForCoin().toString(); }
    QString floatingPnlText() const { return floatingPnlForCoin().toString(); }
    QString netWorthText() const { return netWorthForCoin().toString(); }
    QString pnlPercentText() const { return pnlPercentForCoin().toString(); }
    QString availableText() const { return availableForCoin().toString(); }
    QString usedMarginText() const { return usedMarginAmount().toString(); }
    QString frozenFundsText() const { return frozenFundsAmount().toString(); }
    QString marginRatioText() const;
    int marginLevelOrUnknown() const { return marginLevel().value_or(-1); }

    void onStageStatus(const StageStatusPush &push);
    void onStageProgress(const StageStatusPush &push);
    void setStage(std::optional<StageResult> &slot, std::optional<StageResult> value);
    void setFloatRecord(std::optional<FloatProfitItem> item);
    void storeCode(UserStoreKey key, int code);

    OpenStatusEnum m_openStatus = OpenStatusEnum::unopened;
    OpenStatusEnum m_kycStatus = OpenStatusEnum::unopened;
    OpenPilotStatusEnum m_openPilotStatus = OpenPilotStatusEnum::unopened;
    bool m_hasBindBank = false;
    CoinType m_selectedCoin = CoinType::usdt;
    WalletTypeEnum m_walletType = WalletTypeEnum::spot;
    std::optional<SpotWallet> m_spotWallet;
    std::optional<FloatProfitItem> m_floatRecord;
    std::optional<StageResult> m_kycStageResult;
    std::optional<StageResult> m_accountStageResult;
    std::optional<StageResult> m_pilotStageResult;
    std::optional<UserStatus> m_userStatus;
    SubscriptionList m_subscriptions;
    // Generations of the fetches, so a late answer never overwrites a newer one.
    quint64 m_statusGen = 0, m_walletGen = 0, m_pilotGen = 0;
};

} // namespace quorvi
