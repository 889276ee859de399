/*
 * Connects the notice pages in QML with the notice data and the rest of the app. A notice arrives
 * as a variant map, is turned back into a NoticeItem and goes either to the template builders,
 * which return the detail as another map, or to a page of its own. Link actions arrive as plain
 * strings and end in a named home page, a route or a web page. They pass through the replaceable
 * openers, except the account form, which calls openPlatformWebPage directly.
 */
#include "noticepages.h"

#include "accountgate.h"
#include "appnavigator.h"
#include "applogger.h"
#include "homepages.h"
#include "noticetemplates.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "timing.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

namespace quorvi {

namespace {

NoticePages::Openers &openers()
{
    // One shared set, created on first use. With a function left empty, openPage or openRoute
    // takes its normal way, so each can be replaced alone.
    static NoticePages::Openers o;
    return o;
}

bool openPage(const QString &name, const QVariantMap &properties)
{
    return openers().page ? openers().page(name, properties) : openHomePage(name, properties);
}

bool openRoute(const QString &route)
{
    return openers().route ? openers().route(route) : openRouteOrStayTuned(route);
}

UserStatusController *userStatus()
{
    return locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
}

} // namespace

void NoticePages::setOpenersForTesting(Openers o)
{
    openers() = std::move(o);
}

NoticeCenterController *NoticePages::controller()
{
    return noticeCenterController();
}

QVariantMap NoticePages::detail(const QVariantMap &notice, const QString &, const QString &kind) const
{
    const NoticeItem item = NoticeItem::fromVariantMap(notice);
    const UserStore *users = locator().find<UserStore>();
    const QString email = users ? users->readUserValue<QString>(UserStoreKey::email).value_or(QString()) : QString();
    // This kind has no number in the template table, so it is chosen by name; any other kind text
    // falls through to the lookup by styleType.
    const NoticeDetail d = kind == QLatin1String("limitOrderSuccessful")
        ? limitOrderSuccessfulDetail(item, email, timing::now())
        : noticeDetail(item, email, timing::now());
    return d.toVariantMap();
}

bool NoticePages::openDetailPage(const QVariantMap &notice)
{
    const NoticeItem item = NoticeItem::fromVariantMap(notice);
    // A trade notice is refused even when its template exists, so number 5 with type 2 opens
    // nothing. The template check keeps a number such as 6 from opening an empty page.
    if (item.type == int(NotificationType::trade) || !hasNoticeTemplate(item.styleType))
        return false;
    // Template 16 has an empty body, so the address in its content is opened instead of the detail
    // page.
    if (item.styleType == 16)
        return openWebPage(noticeContentText(item.content, QStringLiteral("url")));
    return AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Notices", QStringLiteral("NoticeDetailPage.qml")),
                                              {{QStringLiteral("notice"), notice}})
        != 0;
}

bool NoticePages::openWebPage(const QString &url)
{
    // The page hands the session only to the platform's own pages; any
    // other host, and any scheme but http(s), gets nothing.
    return openPage(QString::fromLatin1(homepage::InAppWebPage),
                    {{QStringLiteral("url"), url}, {QStringLiteral("withSession"), true}, {QStringLiteral("allowExternal"), false}});
}

void NoticePages::runAction(const QString &action, const QString &argument)
{
    if (action == QLatin1String("tradeHistory")) {
        openPage(QString::fromLatin1(homepage::TradeHistoryPage), {});
    } else if (action == QLatin1String("deposit")) {
        openRoute(QString::fromLatin1(noticelink::FundingEntryRoute));
    } else if (action == QLatin1String("accountHistory")) {
        openRoute(QString::fromLatin1(noticelink::AccountHistoryRoute));
    } else if (action == QLatin1String("openAccount")) {
        // Only an account that has not started opening goes to the KYC page.
        UserStatusController *status = userStatus();
        // Without a status service the account state is unknown and nothing opens, unlike
        // completeInformation below, which then goes on to the form.
        if (!status || accountGateState(*status) != GetWayOpenAccountStatus::unopen)
            return;
        if (AppNavigator::instance()->currentRoute() == QLatin1String(noticelink::KycRoute))
            return;
        openRoute(QString::fromLatin1(noticelink::KycRoute));
    } else if (action == QLatin1String("completeInformation")) {
        UserStatusController *status = userStatus();
        if (status && accountGateState(*status) == GetWayOpenAccountStatus::opened)
            return;
        startInBackground(openPlatformWebPage(editOpenAccountUrl()), QStringLiteral("account information form"));
    } else if (action == QLatin1String("explorer")) {
        openWebPage(argument);
    } else {
        qCWarning(lcNotices) << "notices: no such link action" << action;
    }
}

QString NoticePages::categoryLabel(int type) const
{
    switch (type) {
    case 1: return QStringLiteral("System");
    case 2: return QStringLiteral("Trade");
    case 3: return QStringLiteral("Social");
    case 4: return QStringLiteral("Event");
    default: return QStringLiteral("Inbox");
    }
}

QString NoticePages::categoryTabKey(int index) const
{
    // Indexes 1 to 4 equal the NotificationType codes, so the chips must keep the order of the
    // enum.
    switch (index) {
    case 1: return QStringLiteral("noticeCenter_menus_system");
    case 2: return QStringLiteral("noticeCenter_menus_trade");
    case 3: return QStringLiteral("noticeCenter_menus_social");
    case 4: return QStringLiteral("noticeCenter_menus_event");
    default: return QStringLiteral("all");
    }
}

} // namespace quorvi
