#include "copytrademodule.h"

#include "pilotnavigation.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.CopyTrade.
void qml_register_types_Quorvi_CopyTrade();

namespace quorvi {

void registerCopyTradeModule()
{
    qml_register_types_Quorvi_CopyTrade();
    // Each opening of the settings makes its own tagged controller (the
    // page does), so the route binds none.
    RouteTable::instance().add({QString::fromLatin1(pilotroute::CopyTrade),
                                moduleQmlUrl(u"Quorvi.CopyTrade", QStringLiteral("CopyTradeSettingsPage.qml")), RouteBinding{}});
}

} // namespace quorvi
