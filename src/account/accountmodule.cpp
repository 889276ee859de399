#include "accountmodule.h"

#include "accountclosurecontroller.h"
#include "accountpages.h"
#include "developergatetaps.h"
#include "developermode.h"
#include "homepages.h"
#include "homesources.h"
#include "mypagecontroller.h"
#include "mypages.h"
#include "profilesettingscontroller.h"
#include "qmlmodule.h"
#include "rewardscontroller.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Account.
void qml_register_types_Quorvi_Account();

namespace quorvi {

void registerAccountModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Account);
    // The profile belongs to the signed-in user, not to the page: the page
    // finds the session's controller or registers one, and sign-out takes
    // it away with the session. The route binds nothing.
    RouteTable::instance().add({QString::fromLatin1(accountroute::Settings),
                                moduleQmlUrl(u"Quorvi.Account", QStringLiteral("settings/SettingsPage.qml")), RouteBinding{}});
    // The developer gate's fifth tap (login logo, compact settings title).
    DeveloperGateTaps::setOpener([](QObject *gate) { openDeveloperMode(gate); });
    // The desktop account card works before the my page was ever shown: it
    // registers the session's profile and my-page controllers when missing.
    homesources::setProfile([]() -> QObject * {
        findOrCreateMyPage();
        return findOrCreateProfileSettings();
    });

    // The my page: the home frame's My section and compact My tab. Both
    // layouts and the account card share the session's controllers.
    HomePages::instance().add({QString::fromLatin1(homepage::MyInfoPage),
                               moduleQmlUrl(u"Quorvi.Account", QStringLiteral("mypage/MyInfoPage.qml")), [] {
                                   findOrCreateMyPage();
                                   findOrCreateProfileSettings();
                               },
                               {}});
    // The invite's QR code, shown by the account card in its dialog or sheet.
    HomePages::instance().add({QString::fromLatin1(homepage::ShareInviteDialog),
                               moduleQmlUrl(u"Quorvi.Account", QStringLiteral("mypage/ShareInviteDialog.qml")), {}, {}});
    // The rewards: a controller per opening, gone with the page.
    RouteTable::instance().add({QString::fromLatin1(mypageroute::Rewards),
                                moduleQmlUrl(u"Quorvi.Account", QStringLiteral("rewards/RewardsPage.qml")),
                                RouteBinding::lazy<RewardsController>()});
    // Account closure: the first page of each flow by name. Both take the
    // session's closure controller (ClosurePages.controller()), which
    // outlives the flow's pages; the routes bind nothing.
    RouteTable::instance().add({QString::fromLatin1(accountroute::ClosureReason),
                                moduleQmlUrl(u"Quorvi.Account", QStringLiteral("closure/AccountClosureReasonPage.qml")),
                                RouteBinding{}});
    RouteTable::instance().add({QString::fromLatin1(accountroute::ClosureAccount),
                                moduleQmlUrl(u"Quorvi.Account", QStringLiteral("closure/AccountClosureAccountPage.qml")),
                                RouteBinding{}});
}

} // namespace quorvi
