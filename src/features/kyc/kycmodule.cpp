/*
 * Makes the KYC page reachable at startup: references the generated QML type registration and adds
 * the page's route with a lazy binding for its controller.
 */
#include "kycmodule.h"

#include "kycpagecontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Kyc.
void qml_register_types_Quorvi_Kyc();

namespace quorvi {

void registerKycModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Kyc);
    RouteTable::instance().add({QString::fromLatin1(KycPageController::kRoute),
                                moduleQmlUrl(u"Quorvi.Kyc", QStringLiteral("KycPage.qml")),
                                RouteBinding::lazy<KycPageController>()});
}

} // namespace quorvi
