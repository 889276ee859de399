#include "pilotrankingmodule.h"

#include "homepages.h"
#include "pilotnavigation.h"
#include "pilotrankinghomecontroller.h"
#include "pilotrankinglistcontroller.h"
#include "pilotsearchcontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.PilotRanking.
void qml_register_types_Quorvi_PilotRanking();

namespace quorvi {

namespace {

QUrl pilotPage(const char *file)
{
    return moduleQmlUrl(u"Quorvi.PilotRanking", QString::fromLatin1(file));
}

} // namespace

void registerPilotRankingModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_PilotRanking);
    auto &routes = RouteTable::instance();
    // The route's ranking home goes with its page (each opening loads it
    // afresh); the frame's is apart (below).
    routes.add({QString::fromLatin1(pilotroute::Home), pilotPage("PilotRankingHomePage.qml"),
                RouteBinding::lazyRecreatable<PilotRankingHomeController>()});
    // Each opening with other arguments has a controller of its own, made
    // with them: a second ranking page never rebuilds the first one's.
    routes.add({QString::fromLatin1(pilotroute::RankingList), pilotPage("PilotRankingListPage.qml"),
                RouteBinding::lazy<PilotRankingListController>(
                    [](const QVariantMap &arguments) { return new PilotRankingListController(arguments); })});
    // Each opening of the detail makes its own tagged controller (the page
    // does), so the route binds none.
    routes.add({QString::fromLatin1(pilotroute::Detail), pilotPage("PilotDetailPage.qml"), RouteBinding{}});
    routes.add({QString::fromLatin1(pilotroute::Search), pilotPage("PilotSearchPage.qml"),
                RouteBinding::lazyRecreatable<PilotSearchController>()});

    // The Copy Trade section of the home frame: the ranking home, embedded.
    // Its controller belongs to the signed-in user's session, under a tag of
    // its own, so a sign-out takes it (and the next user gets a fresh one).
    HomePages::instance().add({QString::fromLatin1(homepage::PilotRankingHomePage), pilotPage("PilotRankingHomePage.qml"), [] {
        const QString tag = QString::fromLatin1(kFrameRankingHomeTag);
        if (!locator().isRegistered<PilotRankingHomeController>(tag))
            locator().lazyPut<PilotRankingHomeController>([] { return new PilotRankingHomeController; },
                                                          Registration{tag, false, Scope::Session});
    }});
}

} // namespace quorvi
