// The socket API: the one-time ticket a signed-in client opens the WebSocket with.
#include "accountdata.h"
#include "sandbox.h"

namespace quorvi::sandbox {

QUORVI_SANDBOX_ROUTES(socketRoutes)
{
    routes.post(SocketServer::ticketPath(), [](Sandbox &sb, const RecordedRequest &req) {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? Reply::ok(sb.sockets().issueTicket(user->id)) : sessionExpired();
    });
}

} // namespace quorvi::sandbox
