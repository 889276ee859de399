/*
 * Opens pilot pages by route and gives QML the controllers behind them. Page openings go through
 * openPilotPage, which asks the navigator whether the route is registered before pushing it. The
 * home and ranking list controllers are looked up from the page's own route first and from the
 * service locator after that. What the locator or the detail registration supplies is marked as
 * owned by C++ before QML receives it.
 */
#include "pilotnavigation.h"

#include "appnavigator.h"
#include "appstatecontroller.h"
#include "pilotapi.h"
#include "pilotmodels.h"
#include "pilotrankinghomecontroller.h"
#include "pilotrankinglistcontroller.h"
#include "pilotsearchcontroller.h"
#include "routetable.h"
#include "servicelocator.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QJSEngine>

namespace quorvi {

namespace {

// Qt may hand a parentless QObject returned from an invokable to the JavaScript engine, whose
// garbage collector could then delete it while the locator still holds it. Setting the ownership
// explicitly prevents that.
template <typename T>
T *registered(const QString &tag = {})
{
    T *c = locator().find<T>(tag);
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

// Copies just these four keys, so nothing else in a row reaches the route. A missing text becomes
// "" and a missing rank 0: {userId: "7"} gives userName "", avatarUrl "" and rank 0.
QVariantMap pilotArguments(const QVariantMap &row)
{
    return QVariantMap{{QStringLiteral("userId"), row.value(QStringLiteral("userId")).toString()},
                       {QStringLiteral("userName"), row.value(QStringLiteral("userName")).toString()},
                       {QStringLiteral("avatarUrl"), row.value(QStringLiteral("avatarUrl")).toString()},
                       {QStringLiteral("rank"), row.value(QStringLiteral("rank")).toInt()}};
}

} // namespace

bool openPilotPage(const QString &route, const QVariantMap &arguments)
{
    AppNavigator *nav = AppNavigator::instance();
    if (!nav->isRouteRegistered(route)) {
        showErrorToast(translate(QStringLiteral("StayTuned")), 3000);
        return false;
    }
    return nav->push(route, arguments);
}

PilotRankingHomeController *PilotPages::homeController(QObject *page)
{
    if (auto *own = routeController<PilotRankingHomeController>(page))
        return own;
    const QString frame = QString::fromLatin1(kFrameRankingHomeTag);
    if (!locator().isRegistered<PilotRankingHomeController>(frame))
        return registered<PilotRankingHomeController>();
    // A home started for another user (before a sign-out) is made again.
    auto *app = locator().find<AppStateController>();
    const QString user = app ? app->userId() : QString();
    // Asked before find, which would build a home that is registered but not yet made, merely to
    // compare its user.
    if (locator().isCreated<PilotRankingHomeController>(frame)) {
        if (PilotRankingHomeController *c = locator().find<PilotRankingHomeController>(frame); c && c->startedForUser() != user) {
            // The old registration goes first, then a factory takes its tag. The new home is built
            // by the lookup in the return below, so it starts for the current user.
            locator().remove<PilotRankingHomeController>(frame);
            locator().lazyPut<PilotRankingHomeController>([] { return new PilotRankingHomeController; },
                                                          Registration{frame, false, Scope::Session});
        }
    }
    return registered<PilotRankingHomeController>(frame);
}

PilotRankingListController *PilotPages::rankingListController(QObject *page)
{
    if (auto *own = routeController<PilotRankingListController>(page))
        return own;
    return registered<PilotRankingListController>();
}

PilotSearchController *PilotPages::searchController()
{
    return registered<PilotSearchController>();
}

PilotDetailController *PilotPages::createDetailController(const QVariantMap &arguments)
{
    PilotDetailController *c = registerPilotDetailController(arguments);
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

// The tag is captured by value because the queued call runs from the event loop, after this method
// has returned.
void PilotPages::releaseDetailController(const QString &tag)
{
    // After the page's bindings are gone with the page.
    QMetaObject::invokeMethod(this, [tag] { removePilotDetailController(tag); }, Qt::QueuedConnection);
}

bool PilotPages::open(const QString &route, const QVariantMap &arguments)
{
    return openPilotPage(route, arguments);
}

void PilotPages::openDetail(const QVariantMap &row)
{
    openPilotPage(QString::fromLatin1(pilotroute::Detail), pilotArguments(row));
}

void PilotPages::openCopyTrade(const QVariantMap &row)
{
    // Users cannot copy themselves, so their own row opens nothing here; openDetail has no such
    // limit.
    if (isSelfUserId(row.value(QStringLiteral("userId")).toString()))
        return;
    openPilotPage(QString::fromLatin1(pilotroute::CopyTrade), pilotArguments(row));
}

void PilotPages::openFollowCentre()
{
    openPilotPage(QString::fromLatin1(pilotroute::FollowCentre));
}

void PilotPages::openSearch()
{
    openPilotPage(QString::fromLatin1(pilotroute::Search));
}

bool PilotPages::isSelf(const QString &userId) const
{
    return isSelfUserId(userId);
}

QString PilotPages::pictureUrl(const QString &address) const
{
    return pilotPictureUrl(address);
}

QString PilotPages::tabSymbol(int code) const
{
    const auto tab = parsePilotRankingTab(code);
    return tab ? pilotRankingTabSymbol(*tab) : QString();
}

QString PilotPages::tabTitleKey(int code) const
{
    const auto tab = parsePilotRankingTab(code);
    return tab ? pilotRankingTabTitleKey(*tab) : QString();
}

QString PilotPages::rankBadgeSource(int rank) const
{
    // Ranks 1 to 3 have a badge each; any other number, including the 0 of a row without a rank,
    // shares badges_other. Rank 2 gives qrc:/assets/images/rank/badges_2.svg.
    const char *name = rank == 1 ? "badges_1" : rank == 2 ? "badges_2" : rank == 3 ? "badges_3" : "badges_other";
    return QStringLiteral("qrc:/assets/images/rank/%1.svg").arg(QLatin1String(name));
}

} // namespace quorvi
