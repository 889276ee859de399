#pragma once

#include "enums.h"
#include "publicconfig.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;

// The app-wide holder of the platform's public configuration: web links,
// the maker's profile and market kinds, each kind's open state and hours,
// the settlement currencies and the daily device registration. Permanent in
// the app scope; its values survive sign-out. Every request runs silently.
//
// Each market kind has two answers. The open flag (isMarketKindTextOpen) is
// what the pages act on: a kind's loaded "status", a missing status counting
// as closed, and every kind closed after a failed load, except crypto, the
// market that never closes, which counts as open in both cases (so the
// close buttons of crypto positions stay). The three-state answer
// (marketKindOpenState) is for callers that must tell "closed" from "not
// known": none while the status is not loaded, after a failed load, or for
// a kind whose entry has no "status".
class PublicConfigController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList enabledMarketKinds READ enabledMarketKindsOrEmpty NOTIFY enabledMarketKindsChanged)
    Q_PROPERTY(bool deviceInfoUploading READ deviceInfoUploading NOTIFY deviceInfoUploadingChanged)
    Q_PROPERTY(bool usdCoinEnabled READ isUsdCoinEnabled NOTIFY coinFlagsChanged)
    Q_PROPERTY(bool usdtCoinEnabled READ isUsdtCoinEnabled NOTIFY coinFlagsChanged)
    Q_PROPERTY(int transferPageType READ transferPageTypeCode WRITE setTransferPageTypeCode NOTIFY transferPageTypeChanged)
    Q_PROPERTY(int transferSelectedIndex READ transferSelectedIndex WRITE setTransferSelectedIndex NOTIFY transferSelectedIndexChanged)
    Q_PROPERTY(QVariant transferUsdSelection READ transferUsdSelection WRITE setTransferUsdSelection NOTIFY transferUsdSelectionChanged)
    Q_PROPERTY(QVariantList transferUsdItems READ transferUsdItems WRITE setTransferUsdItems NOTIFY transferUsdItemsChanged)
    Q_PROPERTY(QVariantList transferUsdtDepositItems READ transferUsdtDepositItems WRITE setTransferUsdtDepositItems NOTIFY transferUsdtDepositItemsChanged)

public:
    explicit PublicConfigController(QObject *parent = nullptr);
    ~PublicConfigController() override;

    // Display order of market kinds; unknown kinds sort last.
    static const QStringList &marketKindOrder();
    static QStringList sortedByMarketKindOrder(QStringList kinds);

    const std::optional<WebConfig> &webConfig() const { return m_webConfig; }
    void setWebConfig(std::optional<WebConfig> config);
    const std::optional<MakerInfo> &makerInfo() const { return m_makerInfo; }
    const std::optional<QStringList> &enabledMarketKinds() const { return m_enabledMarketKinds; }
    QStringList enabledMarketKindsOrEmpty() const { return m_enabledMarketKinds.value_or(QStringList()); }
    const std::optional<MarketKindMap<MarketOpenStatus>> &marketStatus() const { return m_marketStatus; }
    // Per kind: the open flag (see the class comment); none before the first load.
    const std::optional<MarketKindMap<bool>> &marketOpenFlags() const { return m_marketOpenFlags; }
    const std::optional<CoinPair<CoinSupport>> &supportCoins() const { return m_supportCoins; }
    const std::optional<CoinPair<bool>> &coinFlags() const { return m_coinFlags; }
    QList<WalletTypeEnum> walletTypes() const { return m_walletTypes; }
    bool deviceInfoUploading() const { return m_deviceInfoUploading; }

    bool isUsdCoinEnabled() const { return m_coinFlags && m_coinFlags->usd; }
    bool isUsdtCoinEnabled() const { return m_coinFlags && m_coinFlags->usdt; }
    // The currency's nickname from the supported coins, else "USD" / "USDT".
    Q_INVOKABLE QString coinTypeLabel(int coinTypeEnumIndex) const;
    QString coinTypeLabel(CoinTypeEnum coin) const;
    // The kind's open flag; false before the first load and for a text that names no kind.
    Q_INVOKABLE bool isMarketKindTextOpen(const QString &kindText) const;
    // Open, closed, or none while the state is unknown (not loaded, failed,
    // or not sent for that kind) or the text names no kind.
    std::optional<bool> marketKindOpenState(QStringView kindText) const;

    TransferPageType transferPageType() const { return m_transferPageType; }
    void setTransferPageType(TransferPageType type);
    int transferPageTypeCode() const { return enumCode(m_transferPageType); }
    void setTransferPageTypeCode(int code);
    int transferSelectedIndex() const { return m_transferSelectedIndex; }
    void setTransferSelectedIndex(int index);
    QVariant transferUsdSelection() const { return m_transferUsdSelection; }
    void setTransferUsdSelection(const QVariant &item);
    QVariantList transferUsdItems() const { return m_transferUsdItems; }
    void setTransferUsdItems(const QVariantList &items);
    QVariantList transferUsdtDepositItems() const { return m_transferUsdtDepositItems; }
    void setTransferUsdtDepositItems(const QVariantList &items);
    // The current item of the transfer pages' mode (none when out of range).
    QVariant currentTransferItem() const;

    // The whole load: web config; when signed in, then maker info, market
    // status and coins in turn, then the daily device registration without
    // waiting. A failed maker-info load ends it; callers never wait for it.
    QCoro::Task<> loadPublicConfig();
    QCoro::Task<> loadWebConfig();
    QCoro::Task<> loadMakerInfo(); // its failure reaches the caller
    QCoro::Task<> loadMarketStatus();
    QCoro::Task<> loadSupportedCoins();
    QCoro::Task<> uploadDeviceInfoOncePerDay();

    // The device's push token; push registration lives in the host program,
    // so it is empty here and no device registration is sent.
    virtual QString pushTokenForDevice() const { return {}; }

    // The app came back to the foreground: reload without waiting.
    void onAppResumed();

Q_SIGNALS:
    void webConfigChanged();
    void makerInfoChanged();
    void enabledMarketKindsChanged();
    void marketStatusChanged();
    void marketOpenFlagsChanged();
    void supportCoinsChanged();
    void coinFlagsChanged();
    void deviceInfoUploadingChanged();
    void transferPageTypeChanged();
    void transferSelectedIndexChanged();
    void transferUsdSelectionChanged();
    void transferUsdItemsChanged();
    void transferUsdtDepositItemsChanged();

private:
    template <typename T, typename Signal>
    void assign(T &field, T value, Signal signal)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT(this->*signal)();
    }
    void setDeviceInfoUploading(bool on);

    std::optional<WebConfig> m_webConfig;
    std::optional<MakerInfo> m_makerInfo;
    std::optional<QStringList> m_enabledMarketKinds;
    std::optional<MarketKindMap<MarketOpenStatus>> m_marketStatus;
    std::optional<MarketKindMap<bool>> m_marketOpenFlags;
    std::optional<MarketKindMap<std::optional<bool>>> m_marketOpenStates;
    std::optional<CoinPair<CoinSupport>> m_supportCoins;
    std::optional<CoinPair<bool>> m_coinFlags;
    QList<WalletTypeEnum> m_walletTypes{WalletTypeEnum::spot};
    TransferPageType m_transferPageType = TransferPageType::usd;
    int m_transferSelectedIndex = 0;
    QVariant m_transferUsdSelection;
    QVariantList m_transferUsdItems;
    QVariantList m_transferUsdtDepositItems;
    bool m_deviceInfoUploading = false;
    // Generation of each load, so a late answer never overwrites a newer one.
    quint64 m_webGen = 0, m_makerGen = 0, m_statusGen = 0, m_coinGen = 0;
};

} // namespace quorvi
