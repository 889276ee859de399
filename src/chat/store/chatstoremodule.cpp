#include "chatstoremodule.h"

#include "chatdatabase.h"
#include "sessionservices.h"

namespace quorvi {

void registerChatStoreModule()
{
    addSessionService<ChatDatabase>(
        20, 50, [](const QString &userId) { return new ChatDatabase(userId); },
        [] {
            // Start closing without waiting for it; the object goes with the
            // removals that follow.
            if (auto *db = locator().find<ChatDatabase>())
                startInBackground(db->closeChatDatabase(), QStringLiteral("closing the chat database"));
        });
}

} // namespace quorvi
