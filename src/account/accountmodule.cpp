#include "accountmodule.h"

#include "accountpages.h"
#include "homesources.h"
#include "profilesettingscontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Account.
void qml_register_types_Quorvi_Account();

namespace quorvi {

void registerAccountModule()
{
    qml_register_types_Quorvi_Account();
    // The profile belongs to the signed-in user, not to the page: the page
    // finds the session's controller or registers one, and sign-out takes
    // it away with the session. The route binds nothing.
    RouteTable::instance().add({QString::fromLatin1(accountroute::Settings),
                                moduleQmlUrl(u"Quorvi.Account", QStringLiteral("settings/SettingsPage.qml")), RouteBinding{}});
    homesources::setProfile([]() -> QObject * { return findOrCreateProfileSettings(); });
}

} // namespace quorvi
