#pragma once

namespace quorvi {

// The registration entry point of the socket module: WebSocketService as a
// per-user service (its start hook connects, its end hook closes).
void registerSocketModule();

} // namespace quorvi
