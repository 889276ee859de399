/*
 * Keeps the state behind the home frame: the selected section, the pager page, the unread total
 * and the maker header. onInit must run first, because it finds the services and connects their
 * signals; findSessionServices then runs again whenever the signed-in state changes. The setters
 * return early on an unchanged value, so a view that answers a change signal with the same value
 * ends the exchange there. Maker values are worked out on reading, by static functions that take
 * plain inputs.
 */
#include "homecontroller.h"

#include "appnavigator.h"
#include "appstatecontroller.h"
#include "enums.h"
#include "homepages.h"
#include "homesources.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <algorithm>
#include <chrono>

namespace quorvi {

void HomeController::showStayTuned()
{
    showToast(translate(QStringLiteral("StayTuned")), std::chrono::milliseconds(3000));
}

HomeController::HomeController(QObject *parent) : QObject(parent) {}

HomeController::~HomeController()
{
    // ~QObject would drop these connections only after the members are destroyed; cutting them
    // here keeps a late signal from reaching refreshUnreadCount when m_unread is already gone.
    for (const auto &c : std::as_const(m_unreadWatch))
        disconnect(c);
}

void HomeController::onInit()
{
    if (auto *app = locator().find<AppStateController>()) {
        connect(app, &AppStateController::appVersionChanged, this, &HomeController::versionTextChanged);
        // The per-user services come and go with the signed-in state.
        connect(app, &AppStateController::isSignedInChanged, this, &HomeController::findSessionServices);
    }
    // One signal covers both sources, because the market kinds and the maker info feed the same
    // group of properties. m_config is a QPointer, so it turns null if the configuration
    // controller goes away, and the getters test it.
    if ((m_config = locator().find<PublicConfigController>())) {
        connect(m_config, &PublicConfigController::enabledMarketKindsChanged, this, &HomeController::makerChanged);
        connect(m_config, &PublicConfigController::makerInfoChanged, this, &HomeController::makerChanged);
    }
    // isSignedInChanged reports only later changes, so a user who is already signed in is picked
    // up here.
    findSessionServices();
#ifdef QUORVI_DEV_BUILD
    // Development tool (scripts/demo --open ROUTE): one route opened on top
    // of the home frame, once per run, so a page that no control leads to
    // yet can be tried.
    static bool demoRouteOpened = false;
    const QString demoRoute = qEnvironmentVariable("QUORVI_DEMO_ROUTE");
    if (!demoRouteOpened && !demoRoute.isEmpty()) {
        demoRouteOpened = true;
        // Queued, so the push happens from the event loop after onInit has returned. With this as
        // context, the call is dropped if the controller is destroyed first.
        QMetaObject::invokeMethod(
            this, [demoRoute] { AppNavigator::instance()->push(demoRoute); }, Qt::QueuedConnection);
    }
#endif
}

void HomeController::findSessionServices()
{
    // Unread counts: only when the service is registered.
    QObject *unread = homesources::findUnreadCounts();
    if (unread != m_unread) {
        for (const auto &c : std::as_const(m_unreadWatch))
            disconnect(c);
        m_unreadWatch.clear();
        m_unread = unread;
        if (unread) {
            // The slot is named as text: renaming refreshUnreadCount would still compile but break
            // this watch at run time.
            m_unreadWatch = homesources::watchProperties(unread, this, "refreshUnreadCount()");
            // Queued, so the recount runs after the service is destroyed, when m_unread reads
            // null.
            m_unreadWatch << connect(unread, &QObject::destroyed, this, &HomeController::refreshUnreadCount,
                                     Qt::QueuedConnection);
        }
    }
    refreshUnreadCount();

    UserStatusController *status =
        locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (status != m_status) {
        disconnect(m_pilotWatch);
        m_status = status;
        if (status)
            m_pilotWatch = connect(status, &UserStatusController::openPilotStatusChanged, this,
                                   &HomeController::isPilotChanged);
        Q_EMIT isPilotChanged();
    }
}

void HomeController::refreshUnreadCount()
{
    const int total = homesources::unreadTotal(m_unread);
    if (total == m_totalUnread)
        return;
    m_totalUnread = total;
    Q_EMIT totalUnreadCountChanged();
}

void HomeController::setTabIndex(int index)
{
    if (m_tabIndex == index)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
}

// The index is stored unchecked; selectedMarketKindOf brings it into range on reading. The
// selected kind depends on it, hence makerChanged as well.
void HomeController::setMarketIndex(int index)
{
    if (m_marketIndex == index)
        return;
    m_marketIndex = index;
    Q_EMIT marketIndexChanged();
    Q_EMIT makerChanged();
}

void HomeController::setPagerPage(int page)
{
    if (m_pagerPage == page)
        return;
    m_pagerPage = page;
    Q_EMIT pagerPageChanged();
}

// With the pager attached, going from 0 to index 5 first sets tabIndex to 5, then clamps to page
// 3, and pagerSettled sets tabIndex to 3, so tabIndexChanged fires twice. Detached, tabIndex stays
// 5 and the pager page is untouched.
void HomeController::switchHomeTab(int index)
{
    setTabIndex(index);
    if (m_pagerAttached)
        pagerSettled(std::clamp(index, 0, kCompactPageCount - 1));
}

// The page is set before the attached signal, so a view reacting to that signal reads the right
// page. With tabIndex 5 the old page stays, and tabIndex remains 5 until the pager settles.
void HomeController::attachPager()
{
    if (m_tabIndex >= 0 && m_tabIndex < kCompactPageCount)
        setPagerPage(m_tabIndex);
    if (!m_pagerAttached) {
        m_pagerAttached = true;
        Q_EMIT pagerAttachedChanged();
    }
}

void HomeController::detachPager()
{
    if (!m_pagerAttached)
        return;
    m_pagerAttached = false;
    Q_EMIT pagerAttachedChanged();
}

void HomeController::pagerSettled(int page)
{
    if (page < 0 || page >= kCompactPageCount)
        return;
    setPagerPage(page);
    setTabIndex(page);
}

// Two kinds of absence: a null pointer without the configuration controller, an empty optional
// while it holds no info. The pointer leads into that controller, so use it at once and do not
// store it.
const std::optional<MakerInfo> *HomeController::makerInfo() const
{
    return m_config ? &m_config->makerInfo() : nullptr;
}

QStringList HomeController::marketKinds() const
{
    return m_config ? m_config->enabledMarketKindsOrEmpty() : QStringList();
}

QString HomeController::selectedMarketKind() const
{
    return selectedMarketKindOf(marketKinds(), m_marketIndex);
}

QString HomeController::makerName() const
{
    const auto *info = makerInfo();
    return makerDisplayNameOf(selectedMarketKind(), info ? *info : std::nullopt);
}

QUrl HomeController::makerLogo() const
{
    const auto *info = makerInfo();
    return makerLogoOf(selectedMarketKind(), info ? *info : std::nullopt);
}

QString HomeController::makerInitials() const
{
    return makerInitialsOf(makerName());
}

QString HomeController::versionText() const
{
    const auto *app = locator().find<AppStateController>();
    return versionTextOf(app ? app->appVersion() : QString());
}

bool HomeController::isPilot() const
{
    return m_status && m_status->openPilotStatus() == OpenPilotStatusEnum::opened;
}

// With two kinds, index 1 gives the second, 7 the last and -1 the first; with no kinds the answer
// is "stock".
QString HomeController::selectedMarketKindOf(const QStringList &kinds, int marketIndex)
{
    if (kinds.isEmpty())
        return QStringLiteral("stock");
    if (marketIndex < 0)
        return kinds.first();
    return marketIndex < kinds.size() ? kinds.at(marketIndex) : kinds.last();
}

// For "stock" the info is ignored. Otherwise each level of the optional chain is tested before
// use, and an empty short name counts as missing.
QString HomeController::makerDisplayNameOf(const QString &kind, const std::optional<MakerInfo> &info)
{
    if (kind == QLatin1String("stock"))
        return QStringLiteral("Charles Schwab");
    if (info && info->makerInfo && info->makerInfo->shortName && !info->makerInfo->shortName->isEmpty())
        return *info->makerInfo->shortName;
    return QStringLiteral("Market Maker");
}

QUrl HomeController::makerLogoOf(const QString &kind, const std::optional<MakerInfo> &info)
{
    if (kind == QLatin1String("stock"))
        return QUrl(QStringLiteral("qrc:/assets/images/maker_logo.png"));
    if (info && info->makerInfo && info->makerInfo->logo && !info->makerInfo->logo->isEmpty())
        return QUrl(*info->makerInfo->logo);
    return QUrl();
}

// " acme " gives "AC"; a blank name gives "MK".
QString HomeController::makerInitialsOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("MK");
    return trimmed.left(2).toUpper();
}

QString HomeController::versionTextOf(const QString &appVersion)
{
    const QString v = appVersion.trimmed();
    return QStringLiteral("Version ") + (v.isEmpty() ? QStringLiteral("--") : v);
}

bool HomeController::openPage(const QString &name, const QVariantMap &properties)
{
    return openHomePage(name, properties);
}

bool HomeController::openRoute(const QString &route)
{
    return openRouteOrStayTuned(route);
}

void HomeController::openSupportPage()
{
    QString link;
    if (m_config && m_config->webConfig())
        link = m_config->webConfig()->agentPage.value_or(QString());
    openPage(QString::fromLatin1(homepage::InAppWebPage),
             {{QStringLiteral("url"), link}, {QStringLiteral("withSession"), true}, {QStringLiteral("allowExternal"), false}});
}

void HomeController::signOutFromRail()
{
    if (auto *app = locator().find<AppStateController>())
        app->setIsSignedIn(false);
}

// isPilot is false without a status service, so that case leads to the application.
void HomeController::openPilotProgramme()
{
    openRoute(isPilot() ? QStringLiteral("/pilot/settings") : QStringLiteral("/pilot/apply"));
}

} // namespace quorvi
