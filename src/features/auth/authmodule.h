#pragma once

namespace quorvi {

// The registration entry point of sign-in and registration: the QML types of
// Quorvi.Auth and the route "/login".
void registerAuthModule();

} // namespace quorvi
