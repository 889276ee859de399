/*
 * Gives QML the stored account texts, the invite link and the page openers behind the my page's
 * entries. Most openers go through openMyPageRoute or openMyPageHomePage, which by default refuse
 * to open what is already on top; the wallet additionally passes the account gate, and bank card
 * binding runs a registered hook. Stored values and links are read afresh on each call, so nothing
 * here needs invalidating.
 */
#include "mypages.h"

#include "accountgate.h"
#include "accountheadermodel.h"
#include "accountpages.h"
#include "appnavigator.h"
#include "homecontroller.h"
#include "homepages.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "userstatuscontroller.h"
#include "userstore.h"

namespace quorvi {

namespace {

// The pointer to member lets one helper read different link fields. A missing controller, a
// missing configuration and an unset field all come out as an empty string.
QString webLink(std::optional<QString> WebConfig::*link)
{
    auto *config = locator().find<PublicConfigController>();
    return config && config->webConfig() ? ((*config->webConfig()).*link).value_or(QString()) : QString();
}

void openWebPage(const QString &link, bool allowExternal)
{
    // The on-top check compares page names, not addresses, so while an in-app web page is on top a
    // call with a different link opens nothing.
    openMyPageHomePage(QString::fromLatin1(homepage::InAppWebPage),
                       {{QStringLiteral("url"), link},
                        {QStringLiteral("withSession"), true},
                        {QStringLiteral("allowExternal"), allowExternal}});
}

} // namespace

bool openMyPageRoute(const QString &route, const QVariantMap &arguments)
{
    // Only the route is compared: a call with other arguments for the current route is refused
    // too, and false is answered without the "StayTuned" message.
    if (AppNavigator::instance()->currentRoute() == route)
        return false;
    return openRouteOrStayTuned(route, arguments);
}

bool openMyPageHomePage(const QString &name, const QVariantMap &properties, bool evenOnTop)
{
    if (!evenOnTop && AppNavigator::instance()->currentRoute() == name)
        return false;
    return openHomePage(name, properties);
}

MyPageController *MyPages::controller()
{
    return findOrCreateMyPage();
}

QVariantMap MyPages::storedAccount() const
{
    const UserStore *users = locator().find<UserStore>();
    const auto text = [users](UserStoreKey key) {
        return users ? users->readUserValue<QString>(key).value_or(QString()) : QString();
    };
    // Hands a missing value on as nullopt instead of an empty text, leaving the choice of the
    // shown zero to countText.
    const auto count = [users](UserStoreKey key) {
        return AccountHeaderModel::countText(users ? users->readUserValue<QString>(key) : std::nullopt);
    };
    return {{QStringLiteral("userId"), text(UserStoreKey::id)},
            {QStringLiteral("avatar"), text(UserStoreKey::avatar)},
            {QStringLiteral("nickName"), text(UserStoreKey::nickName)},
            {QStringLiteral("shortId"), text(UserStoreKey::shortId)},
            {QStringLiteral("title"), text(UserStoreKey::title)},
            {QStringLiteral("titleIcon"), text(UserStoreKey::titleIcon)},
            {QStringLiteral("followCount"), count(UserStoreKey::focusNumber)},
            {QStringLiteral("fansCount"), count(UserStoreKey::fansNumber)},
            {QStringLiteral("articleCount"), count(UserStoreKey::articleNumber)}};
}

QString MyPages::inviteLink() const
{
    return currentInviteLink();
}

void MyPages::copyInviteLink() const
{
    copyWithSuccessToast(currentInviteLink());
}

void MyPages::openKyc() const
{
    openMyPageRoute(QStringLiteral("/kyc"));
}

void MyPages::openSettings() const
{
    openMyPageRoute(QString::fromLatin1(accountroute::Settings));
}

void MyPages::openRewards() const
{
    openMyPageRoute(QString::fromLatin1(mypageroute::Rewards));
}

void MyPages::openNoticeCenter() const
{
    openMyPageHomePage(QString::fromLatin1(homepage::NoticeCenterPage));
}

void MyPages::openConnections(bool fans) const
{
    const QString userId = storedAccount().value(QStringLiteral("userId")).toString();
    if (userId.isEmpty())
        return;
    // The final true skips the on-top check, because the followed list and the fans list share one
    // page name: opening fans from the followed list, or another user's page, would otherwise be
    // refused.
    openMyPageHomePage(QString::fromLatin1(homepage::UserConnectionsPage),
                       {{QStringLiteral("fans"), fans}, {QStringLiteral("userId"), userId}}, true);
}

void MyPages::openWallet() const
{
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (!status)
        return;
    // The desk is passed as an action for the gate to run, not opened here. The lambda captures
    // nothing, so it depends on no object of this call staying alive.
    runAccountGate(*status, [] {
        openMyPageHomePage(QString::fromLatin1(homepage::TradingAccountDesk), {{QStringLiteral("tradingForm"), false}});
    });
}

void MyPages::openBankCardBinding() const
{
    // The hook may be unset; testing it first avoids calling an empty function and shows the
    // stay-tuned message instead.
    if (const auto &open = accountGatePages().openBankCardBinding)
        open();
    else
        HomeController::showStayTuned();
}

void MyPages::openPilotRankings() const
{
    openMyPageRoute(QStringLiteral("/pilot/home"), {{QStringLiteral("embedded"), false}});
}

void MyPages::openTradeHistory() const
{
    openMyPageHomePage(QString::fromLatin1(homepage::TradeHistoryPage));
}

void MyPages::openTaskList() const
{
    // Differs from openSupport in the link field and in allowExternal, which is true here and
    // false there.
    openWebPage(webLink(&WebConfig::taskListPage), true);
}

void MyPages::openSupport() const
{
    openWebPage(webLink(&WebConfig::agentPage), false);
}

} // namespace quorvi
