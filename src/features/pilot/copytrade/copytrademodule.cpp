#include "copytrademodule.h"

#include "followcentrecontroller.h"
#include "pilotapplicationcontroller.h"
#include "pilotnavigation.h"
#include "pilotsettingscontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.CopyTrade.
void qml_register_types_Quorvi_CopyTrade();

namespace quorvi {

void registerCopyTradeModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_CopyTrade);
    // Each opening of the settings makes its own tagged controller (the
    // page does), so the route binds none.
    RouteTable::instance().add({QString::fromLatin1(pilotroute::CopyTrade),
                                moduleQmlUrl(u"Quorvi.CopyTrade", QStringLiteral("CopyTradeSettingsPage.qml")), RouteBinding{}});
    // The follow centre's controller goes with its page: opened again, the
    // centre loads both lists afresh (a copy setting made meanwhile shows).
    RouteTable::instance().add({QString::fromLatin1(pilotroute::FollowCentre),
                                moduleQmlUrl(u"Quorvi.CopyTrade", QStringLiteral("FollowCentrePage.qml")),
                                RouteBinding::lazy<FollowCentreController>()});
    // The pilot application and the pilot settings: each controller is its
    // route's and goes with its page.
    RouteTable::instance().add({QString::fromLatin1(pilotroute::Application),
                                moduleQmlUrl(u"Quorvi.CopyTrade", QStringLiteral("ApplyPilotPage.qml")),
                                RouteBinding::lazyRecreatable<PilotApplicationController>()});
    RouteTable::instance().add({QString::fromLatin1(pilotroute::Settings),
                                moduleQmlUrl(u"Quorvi.CopyTrade", QStringLiteral("PilotSettingsPage.qml")),
                                RouteBinding::lazyRecreatable<PilotSettingsController>()});
}

} // namespace quorvi
