/*
 * Makes the Quorvi.Auth QML types known and adds the login page's route to the shared route table,
 * bound lazily to LoginController; run it before navigating there.
 */
#include "authmodule.h"

#include "logincontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Auth.
void qml_register_types_Quorvi_Auth();

namespace quorvi {

void registerAuthModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Auth);
    RouteTable::instance().add({QString::fromLatin1(LoginController::kRoute),
                                moduleQmlUrl(u"Quorvi.Auth", QStringLiteral("LoginPage.qml")),
                                RouteBinding::lazy<LoginController>()});
}

} // namespace quorvi
