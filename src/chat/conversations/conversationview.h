#pragma once

// What the conversation list shows of one conversation: the values of a
// row, made from the stored row, the signed-in user's id and the time now.
// The unread count and the mention mark come from the unread counts
// (UnreadCountService) and are set on the view by the list.

#include "chatrows.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

// The latest message as the sender's own message is known: none when the
// latest message is not the signed-in user's (or there is none).
enum class OwnReadState { none = -1, sent = 0, read = 1 };

struct ConversationView {
    QString id;          // the conversation id
    QString contactId;   // the friendInfo id: the peer user or the group
    QString displayName; // the remark when not empty, else the name
    QString avatarUrl;   // the contact's picture as the page may load it ("" when none)
    QString initial;     // the display name's first character in capitals, "?" for none
    bool isGroup = false;
    bool pinned = false;
    bool muted = false;
    QString timeText;    // relative form of the latest message's time, or the conversation's
    QString previewText; // the latest message's preview, mentions written out
    // "image" or "video" when the compact row puts that kind's icon before
    // the preview; "" otherwise.
    QString previewKind;
    OwnReadState ownReadState = OwnReadState::none;
    bool failed = false; // the latest message has no server id 6 s or more after its time
    QString deliveryLabel; // "Failed", "Incoming", "Read" or "Sent"
    int unreadCount = 0;
    bool mentionPending = false;

    bool operator==(const ConversationView &) const = default;
};

// The view of one stored row. nowMs is the time of the reload (the app
// clock's now in the list).
ConversationView conversationViewOf(const ConversationRow &row, const QString &myUserId, qint64 nowMs);

// Every mention markup "@[" + nickName + "-" + digits + "]" written as "@",
// the nickName and one blank.
QString mentionPreviewText(const QString &text);

// The preview of a message of any kind (the translated kind label for the
// kinds without text), without the group sender's name.
QString messagePreviewText(const ChatRecordData &message);

// The badge of an unread count: "" for 0 (no badge), the count up to 99,
// "99+" from 100 on.
QString unreadBadgeText(int count);

} // namespace quorvi
