#pragma once

#include "eventbus.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class UnreadCountService;
class UserStatusController;

// The controller of the my page (the home frame's My section and compact My
// tab): what the page shows of the signed-in user's account status, the
// figures of the selected coin, the notice bell's count, the refresh hook
// and the sign-out.
//
// It belongs to the session: findOrCreateMyPage() registers it in the
// session scope when none is, so both layouts and the desktop account card
// share one, and sign-out takes it with the user's services; the next user
// gets a new one that reads that user's status. It keeps the status and
// unread services it found through QPointers (a service removed at sign-out
// reads as absent, never as a dangling object).
//
// Start hook: subscribes to AccountRefreshEvent (each runs refreshMyPage),
// then runs refreshMyPage once. End hook: the subscription is cancelled.
class MyPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the session's; MyPages.controller()")
    // The account gate state by name ("opened", "notBindBank", "unopen",
    // "openFail", "pending"), "" without a status service.
    Q_PROPERTY(QString gateState READ gateState NOTIFY accountChanged)
    Q_PROPERTY(bool legacyAccount READ legacyAccount NOTIFY accountChanged)
    Q_PROPERTY(int legacyKycDays READ legacyKycDays NOTIFY accountChanged)
    Q_PROPERTY(QString reviewRemark READ reviewRemark NOTIFY accountChanged)
    // The KYC step passed, and then the account opened or its review approved.
    Q_PROPERTY(bool verified READ verified NOTIFY accountChanged)
    // The figures of the selected coin, as Decimal texts.
    Q_PROPERTY(bool usdSelected READ usdSelected NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorth READ netWorth NOTIFY figuresChanged)
    Q_PROPERTY(QString balance READ balance NOTIFY figuresChanged)
    Q_PROPERTY(QString floatingPnl READ floatingPnl NOTIFY figuresChanged)
    Q_PROPERTY(QString pnlPercent READ pnlPercent NOTIFY figuresChanged)
    // The bell's badge: unread subtotal (friends and chats) plus unread
    // system notices.
    Q_PROPERTY(int noticeBadgeCount READ noticeBadgeCount NOTIFY noticeBadgeCountChanged)
public:
    explicit MyPageController(QObject *parent = nullptr);
    ~MyPageController() override;

    void onInit();
    void onClose();

    QString gateState() const;
    bool legacyAccount() const;
    int legacyKycDays() const;
    QString reviewRemark() const;
    bool verified() const;
    bool usdSelected() const;
    QString netWorth() const;
    QString balance() const;
    QString floatingPnl() const;
    QString pnlPercent() const;
    int noticeBadgeCount() const;

    // The page's refresh hook, run whenever the page comes fully into view
    // and on every AccountRefreshEvent. It has no work of its own: the status
    // service refreshes the wallet on the same event.
    Q_INVOKABLE void refreshMyPage();
    int refreshCount() const { return m_refreshes; }
    // Signs out at once, without a confirmation and without a request.
    Q_INVOKABLE void logout();
    // The coin of the figures (selecting the selected one changes nothing).
    Q_INVOKABLE void selectCoin(bool usd);
    // 1 s later the floating figures read zero until the next wallet push.
    Q_INVOKABLE void resetFloatingProfit();
    // The invite link on the clipboard, with "CopySuccess".
    Q_INVOKABLE void copyInviteLink();

    // Days a legacy account has left to verify its identity: the status
    // record's oldExpireAt, 30 without a record or without that value.
    static int legacyKycAlertDays(const UserStatusController &status);

Q_SIGNALS:
    void accountChanged();
    void figuresChanged();
    void noticeBadgeCountChanged();
    void refreshed();

private:
    QPointer<UserStatusController> m_status;
    QPointer<UnreadCountService> m_unread;
    SubscriptionList m_subscriptions;
    int m_refreshes = 0;
};

// The session's controller: the registered one, else a new one registered
// in the session scope (started at once).
MyPageController *findOrCreateMyPage();

} // namespace quorvi
