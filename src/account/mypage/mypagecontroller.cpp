/*
 * Presents account status, coin figures and unread counts to QML by reading through to two
 * services, without keeping copies of their values. The constructor merges the services' change
 * signals into one signal per group of properties, and the getters answer fallbacks when a service
 * is absent. Refreshing is separate: onInit and each account refresh event lead to refreshMyPage,
 * until onClose cancels the subscription.
 */
#include "mypagecontroller.h"

#include "accountevents.h"
#include "accountgate.h"
#include "accountheadermodel.h"
#include "appstatecontroller.h"
#include "enums.h"
#include "servicelocator.h"
#include "unreadcountservice.h"
#include "userstatuscontroller.h"

namespace quorvi {

MyPageController::MyPageController(QObject *parent) : QObject(parent)
{
    // Looked up only here, so a service registered after construction is not picked up; the
    // services must be in place before the controller is made.
    if (locator().isRegistered<UserStatusController>())
        m_status = locator().find<UserStatusController>();
    if (m_status) {
        // The braced list compiles only while all these signals share one pointer-to-member type;
        // a signal with other parameters needs its own connect.
        for (auto signal : {&UserStatusController::openStatusChanged, &UserStatusController::kycStatusChanged,
                            &UserStatusController::hasBindBankChanged, &UserStatusController::stagesChanged,
                            &UserStatusController::userStatusChanged})
            connect(m_status, signal, this, &MyPageController::accountChanged);
        connect(m_status, &UserStatusController::figuresChanged, this, &MyPageController::figuresChanged);
        // A coin switch changes which amounts the getters return, so it is announced like a change
        // of the amounts themselves.
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &MyPageController::figuresChanged);
    }
    if (locator().isRegistered<UnreadCountService>())
        m_unread = locator().find<UnreadCountService>();
    if (m_unread) {
        connect(m_unread, &UnreadCountService::unreadSubtotalChanged, this, &MyPageController::noticeBadgeCountChanged);
        connect(m_unread, &UnreadCountService::systemUnreadCountChanged, this,
                &MyPageController::noticeBadgeCountChanged);
    }
}

MyPageController::~MyPageController() = default;

void MyPageController::onInit()
{
    m_subscriptions << appEventBus().subscribe<AccountRefreshEvent>(this, [this](const AccountRefreshEvent &) {
        refreshMyPage();
    });
    // Run directly so that the first refresh does not wait for an event. A second onInit without
    // onClose between would subscribe twice and refresh twice for each event.
    refreshMyPage();
}

void MyPageController::onClose()
{
    m_subscriptions.cancelAll();
}

QString MyPageController::gateState() const
{
    return m_status ? enumName(accountGateState(*m_status)) : QString();
}

bool MyPageController::legacyAccount() const
{
    return m_status && isLegacyAccount(*m_status);
}

int MyPageController::legacyKycDays() const
{
    // The same 30 as in legacyKycAlertDays, here for a missing service; the two must change
    // together.
    return m_status ? legacyKycAlertDays(*m_status) : 30;
}

QString MyPageController::reviewRemark() const
{
    return m_status ? accountReviewRemark(*m_status) : QString();
}

bool MyPageController::verified() const
{
    // The account side is looked at only once the KYC step has passed.
    return m_status && m_status->isKycStepPassed() && m_status->isAccountOpenedOrPassed();
}

bool MyPageController::usdSelected() const
{
    return m_status && m_status->isUsdSelected();
}

QString MyPageController::netWorth() const
{
    // Without a service a default Decimal supplies the text, so QML gets a number's text either
    // way; the other amounts do the same.
    return (m_status ? m_status->netWorthForCoin() : Decimal()).toString();
}

QString MyPageController::balance() const
{
    return (m_status ? m_status->availableForCoin() : Decimal()).toString();
}

QString MyPageController::floatingPnl() const
{
    return (m_status ? m_status->floatingPnlForCoin() : Decimal()).toString();
}

QString MyPageController::pnlPercent() const
{
    return (m_status ? m_status->pnlPercentForCoin() : Decimal()).toString();
}

int MyPageController::noticeBadgeCount() const
{
    // 3 unread in the subtotal and 2 system notices show as 5; a change of either part is
    // announced by the constructor's connections.
    return m_unread ? m_unread->unreadSubtotal() + m_unread->systemUnreadCount() : 0;
}

void MyPageController::refreshMyPage()
{
    // Counted before the signal, so a slot on refreshed already reads the new count.
    ++m_refreshes;
    Q_EMIT refreshed();
}

void MyPageController::logout()
{
    if (auto *app = locator().find<AppStateController>(); app && app->isSignedIn())
        app->setIsSignedIn(false);
}

void MyPageController::selectCoin(bool usd)
{
    if (m_status)
        m_status->selectCoinType(usd ? CoinType::usd : CoinType::usdt);
}

void MyPageController::resetFloatingProfit()
{
    // A static call, so it works without m_status and needs no null test.
    UserStatusController::scheduleFloatProfitReset();
}

void MyPageController::copyInviteLink()
{
    copyWithSuccessToast(currentInviteLink());
}

int MyPageController::legacyKycAlertDays(const UserStatusController &status)
{
    const auto &record = status.userStatus();
    // Falls back on absence, not on value: a stored 0 is returned as 0.
    return record && record->oldExpireAt ? *record->oldExpireAt : 30;
}

MyPageController *findOrCreateMyPage()
{
    if (auto *found = locator().find<MyPageController>())
        return found;
    // Created without a parent: its lifetime is tied to the session scope given here, so callers
    // must not delete it.
    return locator().put(new MyPageController, Registration{QString(), false, Scope::Session});
}

} // namespace quorvi
