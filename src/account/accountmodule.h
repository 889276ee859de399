#pragma once

namespace quorvi {

// The registration entry point of my account and settings: the QML types of
// Quorvi.Account, the route "/settings" and the profile source of the home
// frame's account header.
void registerAccountModule();

} // namespace quorvi
