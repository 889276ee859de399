#include "chatmodule.h"
#include "qmlmodule.h"

#include "chatpages.h"
#include "chatroompages.h"
#include "grouppages.h"
#include "voicemessageplayer.h"
#include "chatsyncservice.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"

// Generated with the QML module Quorvi.Chat.
void qml_register_types_Quorvi_Chat();

namespace quorvi {

namespace {

// The start load "chat sync": the registered service's run.
QCoro::Task<> runRegisteredChatSync()
{
    ChatSyncService *service = locator().find<ChatSyncService>();
    if (!service)
        co_return;
    // The run logs its own failure; it ends silently with the session.
    QUORVI_AWAIT_ALIVE_FOR(service, , const auto run, service->runChatSync());
    Q_UNUSED(run);
}

} // namespace

void registerChatModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Chat);
    addSessionService<ChatSyncService>(
        50, 40, [](const QString &) { return new ChatSyncService; },
        [] {
            // Before anything is removed: the run and every roster sync
            // stop, so nothing more reaches the closing database.
            if (auto *sync = locator().find<ChatSyncService>())
                sync->stop();
        });
    // The voice players of the session: one per source, ended at sign-out.
    addSessionService<VoicePlayerRegistry>(55, 45, [](const QString &) { return new VoicePlayerRegistry; });
    addSessionLoad({QStringLiteral("chat sync"), 20, runRegisteredChatSync});
    registerChatPages();
    registerChatRoomPages();
    registerGroupPages();
}

} // namespace quorvi
