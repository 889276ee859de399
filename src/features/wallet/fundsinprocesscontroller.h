#pragma once

#include "eventbus.h"
#include "walletledger.h"
#include "walletrowsmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class UserStatusController;

// The controller of the funds-in-process page: the user's deposits,
// withdrawals and orders under review ("auditing"), page 1 of 20 each, for
// the selected funding currency. Made by its page; it starts when the page
// has set it up and its two subscriptions (a changed funding currency, a
// submitted fund order) end with it.
//
// A load is numbered: a refresh (pull, currency change, submitted order)
// supersedes any load still on its way, whose answers are then dropped, so
// the lists always end up showing the newest currency.
class FundsInProcessController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged) // 0 deposits, 1 withdrawals, 2 auditing
    Q_PROPERTY(quorvi::WalletRowsModel *depositOrders READ depositOrders CONSTANT)
    Q_PROPERTY(quorvi::WalletRowsModel *withdrawOrders READ withdrawOrders CONSTANT)
    Q_PROPERTY(quorvi::WalletRowsModel *auditingOrders READ auditingOrders CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool usdSelected READ usdSelected NOTIFY coinChanged)
    // The desktop summary of the selected currency's wallet: {title, currency,
    // net (balance and floating result), balance, available}, money texts.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY summaryChanged)

public:
    static constexpr int kPageSize = 20;

    explicit FundsInProcessController(QObject *parent = nullptr);

    int selectedTab() const { return m_selectedTab; }
    WalletRowsModel *depositOrders() { return &m_lists[0]; }
    WalletRowsModel *withdrawOrders() { return &m_lists[1]; }
    WalletRowsModel *auditingOrders() { return &m_lists[2]; }
    bool isLoading() const { return m_loading; }
    bool usdSelected() const { return m_queryCoinType == 0; }
    int queryCoinType() const { return m_queryCoinType; }
    QVariantMap summary() const;

    void start();
    // Loads the three lists (refresh: cleared first, all three) or the
    // selected tab's list; a tab load while another load runs does nothing.
    QCoro::Task<> loadFundOrders(bool refresh);

    // A tap on a tab (the selected one again reloads it).
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void refresh();
    // The platform's transfer page for the selected currency; says so when
    // the platform's web configuration has no address for it.
    Q_INVOKABLE void openTransferPage();

    void classBegin() override {}
    // Starts once the page has handed over its arguments (queued).
    void componentComplete() override { QMetaObject::invokeMethod(this, &FundsInProcessController::start, Qt::QueuedConnection); }

Q_SIGNALS:
    void selectedTabChanged();
    void loadingChanged();
    void coinChanged();
    void summaryChanged();

private:
    void setLoading(bool on);
    void setCoin(int queryCoinType);
    QCoro::Task<bool> loadList(int tab, quint64 gen);

    QPointer<UserStatusController> m_status;
    int m_selectedTab = 0;
    WalletRowsModel m_lists[3];
    bool m_loading = false;
    int m_queryCoinType = 0;
    quint64 m_gen = 0;
    bool m_started = false;
    SubscriptionList m_subscriptions;
};

// The platform transfer page's address for a currency: the web
// configuration's link followed by "?isUsd=1" or "?isUsd=0"; "" when the
// configuration has no link.
QString transferPageUrl(const QString &link, bool usd);

} // namespace quorvi
