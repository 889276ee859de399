/*
 * Turns a stored conversation row into the values the list shows. conversationViewOf() copies the
 * contact's and the conversation's fields, then works out the read state, failure mark and preview
 * from the latest message. A preview passes through kindOf(), which reads the message type, then
 * kindLabel(), which picks the message's text or a label, then mentionPreviewText(), which writes
 * mentions out. messagePreviewText() takes the same path for a single message. Nothing is kept
 * between calls.
 */
#include "conversationview.h"

#include "chatnames.h"
#include "enums.h"
#include "timehelpers.h"
#include "translationtable.h"
#include "webaddress.h"


namespace quorvi {

namespace {

// A message without a server id counts as failed from 6 s after its time
// (more than 5 whole seconds).
constexpr qint64 kFailedAfterMs = 6000;

QString kindLabel(MsgType kind, const ChatRecordData &message)
{
    switch (kind) {
    case MsgType::text:
    case MsgType::system: return message.message;
    case MsgType::image: return translate(QStringLiteral("chat_imgMsgTypeTip"));
    case MsgType::voice: return translate(QStringLiteral("chat_voiceMsgTypeTip"));
    case MsgType::video: return translate(QStringLiteral("chat_videoMsgTypeTip"));
    case MsgType::voiceCall: return translate(QStringLiteral("chat_voiceCallMsgTypeTip"));
    case MsgType::videoCall: return translate(QStringLiteral("chat_videoCallMsgTypeTip"));
    case MsgType::link: return translate(QStringLiteral("chat_linkMsgTypeTip"));
    case MsgType::mixMedia:
    case MsgType::unknown: return translate(QStringLiteral("chat_unknownMsgTypeTip"));
    case MsgType::sticker: return QStringLiteral("Sticker");
    case MsgType::groupCard: return translate(QStringLiteral("chat_groupCardMsgTypeTip"));
    case MsgType::privateCard: return translate(QStringLiteral("chat_personalCardMsgTypeTip"));
    case MsgType::location: return translate(QStringLiteral("chat_locationMsgTypeTip"));
    case MsgType::flash: return translate(QStringLiteral("chat_communityMsgTypeTip"));
    }
    // Reached only by a value that has no case above; the preview is then empty.
    return {};
}

MsgType kindOf(const ChatRecordData &message)
{
    // A type name that matches no enum value becomes `unknown`, so the message still gets a label
    // instead of an empty preview.
    return enumFromName<MsgType>(message.type).value_or(MsgType::unknown);
}

} // namespace

QString mentionPreviewText(const QString &text)
{
    // The markup @\[(.*?)-(\d+)\] written as "@\1 ", found as the regular
    // expression finds it (leftmost, the shortest name that no line break
    // ends, ASCII digits), without one: a list reload writes a thousand.
    const QStringView in(text);
    const qsizetype n = in.size();
    // Text without "@[" is handed back at once, with no scan and no new string built.
    qsizetype from = in.indexOf(u"@[");
    if (from < 0)
        return text;
    QString out;
    qsizetype copied = 0; // the text before this is in `out`
    while (from >= 0) {
        qsizetype dash = -1, closing = -1;
        // Tries each dash as the end of the name, so a name may hold dashes itself. In "Hi
        // @[Ann-Lee-42]" the dash at 8 has no digits after it and is passed over; the one at 12 is
        // followed by 42 and "]", so the name is "Ann-Lee".
        for (qsizetype e = from + 2; e < n && in[e] != u'\n'; ++e) {
            if (in[e] != u'-')
                continue;
            qsizetype k = e + 1;
            while (k < n && in[k] >= u'0' && in[k] <= u'9')
                ++k;
            // Needs at least one digit, and the "]" directly after the last one.
            if (k > e + 1 && k < n && in[k] == u']') {
                dash = e;
                closing = k;
                break;
            }
        }
        // No markup starts here. The search goes on one character further, so a later "@[" is
        // still found, as in "@[a", a line break, "@[Bo-7]".
        if (closing < 0) {
            from = in.indexOf(u"@[", from + 1);
            continue;
        }
        // A match sets copied to the position after its "]", which is above 0, so 0 means that
        // nothing has been replaced yet.
        if (copied == 0)
            out.reserve(n);
        out.append(in.sliced(copied, from - copied));
        out.append(u'@');
        out.append(in.sliced(from + 2, dash - from - 2));
        out.append(u' ');
        copied = closing + 1;
        from = in.indexOf(u"@[", copied);
    }
    if (copied == 0)
        return text;
    out.append(in.sliced(copied));
    return out;
}

QString messagePreviewText(const ChatRecordData &message)
{
    return mentionPreviewText(kindLabel(kindOf(message), message));
}

QString unreadBadgeText(int count)
{
    // Negative counts give no badge either.
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

ConversationView conversationViewOf(const ConversationRow &row, const QString &myUserId, qint64 nowMs)
{
    ConversationView v;
    const FriendInfoData &contact = row.contact;
    v.id = row.conversation.id;
    v.contactId = contact.id;
    v.displayName = contactDisplayName(contact);
    v.avatarUrl = serverPictureUrl(contact.friendAvatar.trimmed());
    v.initial = contactInitialOf(v.displayName);
    v.isGroup = contact.isGroup;
    v.pinned = row.conversation.isFixedTop;
    v.muted = row.conversation.isMute;

    const std::optional<ChatRecordData> &latest = row.latestMessage;
    v.timeText = formatRelativeTime(latest ? latest->createTime : row.conversation.createTime, TimeFormatMode::relative);
    if (latest) {
        // With no signed-in user id no message counts as one's own, even one whose sender id is
        // empty too.
        const bool mine = !myUserId.isEmpty() && latest->senderId == myUserId;
        if (mine)
            v.ownReadState = latest->isRead ? OwnReadState::read : OwnReadState::sent;
        // Judged once against nowMs: at 5999 ms the message is not failed, at 6000 ms it is. The
        // mark does not turn on by itself; the view has to be made again.
        v.failed = latest->serverId.isEmpty() && nowMs - instantMsOf(latest->createTime) >= kFailedAfterMs;

        const MsgType kind = kindOf(*latest);
        v.previewText = mentionPreviewText(kindLabel(kind, *latest));
        if (contact.isGroup && !mine) {
            // A group's latest message from another member: the sender's
            // name first, as the roster knows it, else as the message carries it.
            const QString sender = row.latestSenderProfile ? row.latestSenderProfile->nickName : latest->nickName;
            // Only the name is converted here, as the preview already was. Converting the joined
            // text could find a markup that begins in the name and ends in the message.
            v.previewText = mentionPreviewText(sender) + QStringLiteral(": ") + v.previewText;
        } else if (kind == MsgType::image) {
            // Not reached for another member's message in a group, so a picture there keeps an
            // empty previewKind and shows the sender's name instead.
            v.previewKind = QStringLiteral("image");
        } else if (kind == MsgType::video) {
            v.previewKind = QStringLiteral("video");
        }
    }
    // Failure is tested first and so hides the read state.
    if (v.failed)
        v.deliveryLabel = QStringLiteral("Failed");
    else if (v.ownReadState == OwnReadState::none)
        v.deliveryLabel = QStringLiteral("Incoming");
    else
        v.deliveryLabel = v.ownReadState == OwnReadState::read ? QStringLiteral("Read") : QStringLiteral("Sent");
    return v;
}

} // namespace quorvi
