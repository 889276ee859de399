#include "instrumentmodule.h"

#include "instrumentpages.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Instrument.
void qml_register_types_Quorvi_Instrument();

namespace quorvi {

void registerInstrumentModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Instrument);
    // The page finds or makes its controller itself (InstrumentPages), one
    // per instrument, so the route has no binding.
    RouteTable::instance().add({QString::fromLatin1(kInstrumentRoute),
                                moduleQmlUrl(u"Quorvi.Instrument", QStringLiteral("InstrumentDetailPage.qml")), RouteBinding{}});
}

} // namespace quorvi
