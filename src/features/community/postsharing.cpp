/*
 * Stores a shared post in the local chat database as a "flash" message from the signed-in user to
 * a friend, then passes it on for sending. The order matters: the message row comes first, then a
 * conversation row if there is none, and last the send, which gets only the message's id.
 */
#include "postsharing.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "chatids.h"
#include "chatroomcontroller.h"
#include "chatrows.h"
#include "chatsyncstorage.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "timing.h"
#include "userstore.h"

#include <QObject>

namespace quorvi {

// post and friendId are taken by value, so the coroutine owns them across its awaits, when a
// caller's own objects may be gone.
QCoro::Task<> storeSharedPost(QObject *owner, CommunityPost post, QString friendId)
{
    auto *users = locator().find<UserStore>();
    const QString me = users ? users->readUserValueOrSignOut(userStoreKeyText(UserStoreKey::id)) : QString();
    if (me.isEmpty()) {
        qCWarning(lcCommunity) << "post share: no signed-in user, nothing stored";
        co_return;
    }
    if (!locator().isRegistered<ChatDatabase>())
        co_return;
    ChatDatabase *db = locator().find<ChatDatabase>();
    const QString channelId = buildChannelId(friendId, me);
    const QDateTime now = timing::now();
    ChatRecordCompanion row = chatRecordInsertCompanion(
        newMessageId(), QString(), me, friendId, QStringLiteral("flash"), sharedPostCardText(post), 100, QString(),
        QString(), 0, 0, false, channelId, QStringLiteral("none"), now, QString(), QString(), QString(), QString(), 1,
        false);
    // Copied before the row is moved into the insert, since the conversation row and the send both
    // need it afterwards.
    const QString messageId = *row.id;
    QUORVI_AWAIT_ALIVE_FOR(owner, , const auto inserted, db->insertTableRow(std::move(row)));
    if (!inserted) {
        qCWarning(lcCommunity) << "post share: storing the message failed:" << inserted.errorText();
        co_return;
    }
    // The conversation list shows a conversation by its row: made when the
    // two have none yet.
    QUORVI_AWAIT_ALIVE_FOR(owner, , const auto snapshot, db->getConversationById(channelId));
    // The first test is that the lookup worked, the second that it found no row; a failed lookup
    // makes no conversation.
    if (snapshot && !*snapshot) {
        QUORVI_AWAIT_ALIVE_FOR(owner, , const auto made,
                           db->insertTableRow(chatSnapInfoInsertCompanion(channelId, friendId, messageId, now)));
        if (!made)
            qCWarning(lcCommunity) << "post share: making the conversation failed:" << made.errorText();
    }
    // Reached even when the conversation row could not be made, because the message itself is
    // stored by then.
    sendPrivateChatMessage(messageId);
}

} // namespace quorvi
