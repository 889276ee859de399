/*
 * Hands addSessionService a factory that creates a new WebSocketService on each call.
 */
#include "socketmodule.h"

#include "sessionservices.h"
#include "websocketservice.h"

namespace quorvi {

void registerSocketModule()
{
    addSessionService<WebSocketService>(60, 30, [](const QString &) { return new WebSocketService; });
}

} // namespace quorvi
