#pragma once

#include "servicelocator.h"

#include <QString>

#include <QCoroTask>

namespace quorvi {

// Registration of a per-user service: permanent, in the session scope.
inline Registration sessionPermanent(const QString &tag = {})
{
    return Registration{tag, true, Scope::Session};
}

// Registers the per-user services of a sign-in, in their fixed order, each
// started at once: UploadTaskManager, ChatDatabase (file: userId + ".sqlite"),
// UnreadCountService, UserStatusController, ChatSyncService, WebSocketService.
void registerSessionServices(const QString &userId);

// Starts, without waiting and each with its failure caught and logged, the
// public-config load, the chat sync and the user-status refresh.
void startSessionLoads();

// The sign-out clean-up: starts closing the chat database, removes the
// per-user services in their order (the socket closes), then every other
// entry of the session scope.
void removeSessionServices();

// Runs a task to its end without anyone awaiting it; an exception is caught
// and logged with what, never reaching the event loop.
void startInBackground(QCoro::Task<> task, const QString &what);

} // namespace quorvi
