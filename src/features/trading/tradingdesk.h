#pragma once

#include "decimal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class PublicConfigController;
class UserStatusController;

// "********" and the last three characters of the spot wallet's number;
// "-" for an empty number or no wallet; a shorter number as it stands
// behind the mask.
QString maskedWalletNumber(const QString &number);

// "100%": a margin ratio rounded to a whole number; "--" without one (no
// wallet loaded, so the figures are not known).
QString marginRatioLabel(const std::optional<Decimal> &ratio);

// The trading-account desk's view of the signed-in user's account: the gate
// state that chooses what the page shows, and the account's figures for the
// selected funding currency, each derived by the UserStatusController (it
// keeps them current from pushes and refreshes). The desk sends nothing of
// its own; it reads, formats and switches the currency.
class TradingAccountDeskController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "opened", "notBindBank", "unopen", "openFail", "pending".
    Q_PROPERTY(QString gateState READ gateState NOTIFY accountChanged)
    Q_PROPERTY(int reviewStage READ reviewStage NOTIFY accountChanged)
    Q_PROPERTY(bool hasBindBank READ hasBindBank NOTIFY accountChanged)
    Q_PROPERTY(QString balance READ balance NOTIFY figuresChanged)
    Q_PROPERTY(QString floatingPnl READ floatingPnl NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorth READ netWorth NOTIFY figuresChanged)
    Q_PROPERTY(QString available READ available NOTIFY figuresChanged)
    Q_PROPERTY(QString pnlRate READ pnlRate NOTIFY figuresChanged)
    Q_PROPERTY(QString usedMargin READ usedMargin NOTIFY figuresChanged)
    Q_PROPERTY(QString frozen READ frozen NOTIFY figuresChanged)
    Q_PROPERTY(QString marginRatio READ marginRatio NOTIFY figuresChanged) // "--" when unknown
    Q_PROPERTY(int marginLevel READ marginLevel NOTIFY figuresChanged)     // -1 when unknown
    Q_PROPERTY(QString walletNumber READ walletNumber NOTIFY figuresChanged)
    Q_PROPERTY(QString walletTypeKey READ walletTypeKey NOTIFY accountChanged)
    Q_PROPERTY(bool usdSelected READ usdSelected NOTIFY figuresChanged)
    Q_PROPERTY(QString currencyLabel READ currencyLabel NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList currencyOptions READ currencyOptions NOTIFY configChanged) // [{usd, label}]
    Q_PROPERTY(int marketsEnabled READ marketsEnabled NOTIFY configChanged)
    // The wallet accounts the wallet form shows (the wallet module's view,
    // registered with the account gate's pages); empty without that module.
    Q_PROPERTY(QUrl walletAccountsView READ walletAccountsView CONSTANT)

public:
    explicit TradingAccountDeskController(QObject *parent = nullptr);

    QString gateState() const;
    int reviewStage() const;
    bool hasBindBank() const;
    QString balance() const;
    QString floatingPnl() const;
    QString netWorth() const;
    QString available() const;
    QString pnlRate() const;
    QString usedMargin() const;
    QString frozen() const;
    QString marginRatio() const;
    int marginLevel() const;
    QString walletNumber() const;
    QString walletTypeKey() const;
    bool usdSelected() const;
    QString currencyLabel() const;
    QVariantList currencyOptions() const;
    int marketsEnabled() const;
    QUrl walletAccountsView() const;

    // A currency of the menu; the selected one again changes nothing.
    Q_INVOKABLE void selectCurrency(bool usd);

Q_SIGNALS:
    void accountChanged();
    void figuresChanged();
    void configChanged();

private:
    QPointer<UserStatusController> m_status;
    QPointer<PublicConfigController> m_config;
};

// The pages the desk opens, for QML. Stateless.
class TradingDeskPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "pilots" (the pilot rankings), "watchlist", "search": pushed as pages;
    // one that no module has registered shows "StayTuned".
    Q_INVOKABLE void openDeskTool(const QString &name) const;
    Q_INVOKABLE void openBankCardBinding() const;
};

// Pushes the desk in its trade form as a page (the gate's review prompt).
void openTradingAccountDeskPage();

} // namespace quorvi
