#include "accountgatemodule.h"
#include "qmlmodule.h"

// Generated with the QML module Quorvi.AccountGate.
void qml_register_types_Quorvi_AccountGate();

namespace quorvi {

void registerAccountGateModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_AccountGate);
}

} // namespace quorvi
