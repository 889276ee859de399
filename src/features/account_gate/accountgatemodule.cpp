#include "accountgatemodule.h"

// Generated with the QML module Quorvi.AccountGate.
void qml_register_types_Quorvi_AccountGate();

namespace quorvi {

void registerAccountGateModule()
{
    qml_register_types_Quorvi_AccountGate();
}

} // namespace quorvi
