#include "klineviewmodule.h"

#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.KlineChart.
void qml_register_types_Quorvi_KlineChart();

namespace quorvi {

void registerKlineViewModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_KlineChart);
#ifdef QUORVI_DEV_BUILD
    // The chart of one instrument on a page of its own (scripts/demo --open /dev/kline-chart).
    RouteTable::instance().add({QStringLiteral("/dev/kline-chart"),
                                moduleQmlUrl(u"Quorvi.KlineChart", QStringLiteral("KlineChartDevPage.qml")), {}});
#endif
}

} // namespace quorvi
