#include "tradingmodule.h"

// Generated with the QML module Quorvi.Trading.
void qml_register_types_Quorvi_Trading();

namespace quorvi {

void registerTradingModule()
{
    qml_register_types_Quorvi_Trading();
}

} // namespace quorvi
