#pragma once

namespace quorvi {

// The registration entry point of core (the app library calls it once at
// start-up): the QML types of Quorvi.Core, the
// per-user UserStatusController, and the public-config load and the
// user-status refresh of every sign-in.
void registerCoreModule();

} // namespace quorvi
