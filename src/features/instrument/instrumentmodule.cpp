#include "instrumentmodule.h"

// Generated with the QML module Quorvi.Instrument.
void qml_register_types_Quorvi_Instrument();

namespace quorvi {

void registerInstrumentModule()
{
    qml_register_types_Quorvi_Instrument();
}

} // namespace quorvi
