#include "sessionservices.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "publicconfigcontroller.h"
#include "uploadtaskmanager.h"
#include "userstatuscontroller.h"
#include "websocketservice.h"

namespace quorvi {

namespace {
QCoro::Task<> guarded(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcCore).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcCore).noquote() << what << "failed";
    }
}
} // namespace

void startInBackground(QCoro::Task<> task, const QString &what)
{
    guarded(std::move(task), what);
}

void registerSessionServices(const QString &userId)
{
    // Each service is registered permanent in the session scope and started
    // at once, in this order. Add each one on its line:
    locator().put(new UploadTaskManager, sessionPermanent()); // 1.
    locator().put(new ChatDatabase(userId), sessionPermanent()); // opens nothing until its first statement
    // 3. locator().put(new UnreadCountService, sessionPermanent());
    locator().put(new UserStatusController, sessionPermanent()); // 4.
    // 5. locator().put(new ChatSyncService, sessionPermanent());
    locator().put(new WebSocketService, sessionPermanent()); // its start hook connects
}

void startSessionLoads()
{
    // In this order, none awaited:
    if (auto *c = locator().find<PublicConfigController>())
        startInBackground(c->loadPublicConfig(), QStringLiteral("public config load"));
    // if (auto *s = locator().find<ChatSyncService>())
    //     startInBackground(s->startChatSync(), QStringLiteral("chat sync"));
    if (auto *u = locator().find<UserStatusController>())
        startInBackground(u->refreshUserStatus(false), QStringLiteral("user status refresh"));
}

void removeSessionServices()
{
    // Start closing the chat database without waiting for it.
    if (auto *db = locator().find<ChatDatabase>())
        startInBackground(db->closeChatDatabase(), QStringLiteral("closing the chat database"));
    //
    // Then remove, in this order, each only when registered (forced, since
    // they are permanent):
    locator().remove<UploadTaskManager>({}, true);
    // locator().remove<UnreadCountService>({}, true);
    locator().remove<WebSocketService>({}, true); // its end hook closes the socket
    // locator().remove<ChatSyncService>({}, true);
    locator().remove<ChatDatabase>({}, true);
    locator().remove<UserStatusController>({}, true);

    // Whatever else of the signed-in user is left goes with the session scope.
    locator().clearSession();
}

} // namespace quorvi
