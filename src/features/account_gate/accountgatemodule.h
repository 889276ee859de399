#pragma once

namespace quorvi {

// The registration entry point of the account gate: the QML types of
// Quorvi.AccountGate (its prompt and web-form overlays).
void registerAccountGateModule();

} // namespace quorvi
