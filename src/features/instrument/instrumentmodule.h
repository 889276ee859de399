#pragma once

namespace quorvi {

// Registers the instrument module: its QML types (Quorvi.Instrument).
void registerInstrumentModule();

} // namespace quorvi
