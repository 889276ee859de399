/*
 * Turns the messages of one room into list rows. Nothing shown is cached: valueOf works out each
 * role on demand from the item, its row number, m_context and m_failed, so a change to one of
 * these reaches the view only through a model signal, mostly by way of touch. The changing methods
 * keep m_ids in step with m_items, which makes contains a set lookup. A change at one row can also
 * alter whether the next row ends its sender's run, so prepend, replaceAt and removeAt refresh
 * that neighbour too.
 */
#include "chatmessagesmodel.h"

#include "chatroomlogic.h"
#include "conversationview.h"
#include "timing.h"
#include "translationtable.h"
#include "webaddress.h"

#include <QUrl>

namespace quorvi {

namespace {

// The stored profile wins over the name carried by the message; a profile with an empty nickname
// counts as none.
QString senderNameOf(const ChatMessageItem &item)
{
    if (item.senderProfile && !item.senderProfile->nickName.isEmpty())
        return item.senderProfile->nickName;
    return item.message.nickName;
}

// A picture or source of a message: a server address as pages may load
// it; a file of this machine only where the message may name one (the own
// message before it reached the server).
QString mediaAddress(const QString &address, bool localAllowed)
{
    if (address.isEmpty())
        return {};
    // The server form is tried first, so an address that serverPictureUrl accepts is not read as a
    // local path, even in an own message.
    const QString server = serverPictureUrl(address);
    if (!server.isEmpty())
        return server;
    if (!localAllowed)
        return {};
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toString();
    if (address.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(address).toString();
    return {};
}

// Today's messages show the time alone, others the date too: at 00:10, a message of 23:50 the
// evening before already carries its date.
QString timeTextOf(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDateTime local = time.toLocalTime();
    // Both sides are turned to local time before the dates are compared. In a zone two hours ahead
    // of UTC, a message of 22:30 UTC belongs to the next day, at 00:30.
    if (local.date() == timing::now().toLocalTime().date())
        return local.toString(QStringLiteral("HH:mm"));
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString quotedTextOf(const ChatRecordData &message)
{
    // Asking for the quoted kind makes a system message an "error", so its quote shows the error
    // tip instead of its raw content.
    const QString kind = contentKindOf(message, true);
    if (kind == QLatin1String("text"))
        return mentionPreviewText(message.message);
    if (kind == QLatin1String("error"))
        return translate(QStringLiteral("chat_renderingErrorTip"));
    return messagePreviewText(message);
}

} // namespace

// The stored type alone does not decide: a sticker must be in stickerNames() and a card or post
// must parse, or the kind becomes "error". Callers that get "card" or "post" therefore know the
// text was readable. The quoted flag changes the answer for system messages only.
QString contentKindOf(const ChatRecordData &message, bool quoted)
{
    switch (messageKindOf(message)) {
    case MsgType::text: return QStringLiteral("text");
    case MsgType::image: return QStringLiteral("image");
    case MsgType::video: return QStringLiteral("video");
    case MsgType::voice: return QStringLiteral("voice");
    case MsgType::sticker:
        return stickerNames().contains(message.message) ? QStringLiteral("sticker") : QStringLiteral("error");
    case MsgType::privateCard:
    case MsgType::groupCard:
        return ContactCard::fromJsonText(message.message) ? QStringLiteral("card") : QStringLiteral("error");
    case MsgType::flash:
        return SharedPostCard::fromJsonText(message.message) ? QStringLiteral("post") : QStringLiteral("error");
    case MsgType::system: return quoted ? QStringLiteral("error") : QStringLiteral("system");
    default: return QStringLiteral("error");
    }
}

ChatMessagesModel::ChatMessagesModel(QObject *parent) : QAbstractListModel(parent) {}

int ChatMessagesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QHash<int, QByteArray> ChatMessagesModel::roleNames() const
{
    // These names are what QML delegates bind to and also the keys of rowAt's map, so renaming one
    // changes both.
    return {{MessageIdRole, "messageId"},       {ServerIdRole, "serverId"},
            {KindRole, "kind"},                 {TextRole, "text"},
            {SenderIdRole, "senderId"},         {SenderNameRole, "senderName"},
            {IsSelfRole, "isSelf"},             {AvatarUrlRole, "avatarUrl"},
            {ShowAvatarRole, "showAvatar"},     {SendStateRole, "sendState"},
            {HasErrorRole, "hasError"},         {IsReadRole, "isRead"},
            {TimeTextRole, "timeText"},         {UploadProgressRole, "uploadProgress"},
            {UploadingRole, "uploading"},       {PictureUrlRole, "pictureUrl"},
            {MediaUrlRole, "mediaUrl"},         {VoiceSecondsRole, "voiceSeconds"},
            {IsReadVoiceRole, "isReadVoice"},   {CardNameRole, "cardName"},
            {CardIdRole, "cardId"},             {CardIsGroupRole, "cardIsGroup"},
            {CardTextRole, "cardText"},         {CardCoverRole, "cardCover"},
            {HasReplyRole, "hasReply"},         {ReplyKindRole, "replyKind"},
            {ReplyTextRole, "replyText"},       {ReplySenderRole, "replySender"},
            {CanReplyRole, "canReply"}};
}

QVariant ChatMessagesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    return valueOf(m_items.at(index.row()), index.row(), role);
}

// Shared by data and rowAt. It trusts the row to be in range, as both callers check that first.
QVariant ChatMessagesModel::valueOf(const ChatMessageItem &item, int row, int role) const
{
    const ChatRecordData &m = item.message;
    // Without a signed-in user the id is empty; the first test keeps a message with an empty
    // sender from passing as the user's own.
    const bool self = !m_context.myUserId.isEmpty() && m.senderId == m_context.myUserId;
    const bool local = mayUseLocalMedia(m, m_context.myUserId);
    switch (role) {
    case MessageIdRole: return m.id;
    case ServerIdRole: return m.serverId;
    case KindRole: return contentKindOf(m);
    case TextRole:
        return contentKindOf(m) == QLatin1String("error") ? translate(QStringLiteral("chat_renderingErrorTip"))
                                                           : m.message;
    case SenderIdRole: return m.senderId;
    // In a private room the peer's name comes from the context, so a changed remark renames their
    // rows at once. Only a group looks at each sender.
    case SenderNameRole: return self ? m_context.myName : (m_context.isGroup ? senderNameOf(item) : m_context.contactName);
    case IsSelfRole: return self;
    case AvatarUrlRole: {
        QString address;
        if (self)
            address = m_context.myAvatar;
        else if (m_context.isGroup)
            address = item.senderProfile ? item.senderProfile->avatar : m.avatar;
        else
            address = m_context.contactAvatar;
        // In a group a loaded profile decides even when its avatar is empty; the message's own
        // avatar serves only when there is no profile.
        return serverPictureUrl(address);
    }
    case ShowAvatarRole: return endsSenderRun(m_items, row);
    case SendStateRole:
        // The server id outranks m_failed: a message judged failed that later gets a server id
        // reads "sent" although its id is still in the set.
        if (!m.serverId.isEmpty())
            return QStringLiteral("sent");
        return m_failed.contains(m.id) ? QStringLiteral("failed") : QStringLiteral("pending");
    // Independent of the send state: a sent message with an error text still reports an error.
    case HasErrorRole: return !m.errorMsg.isEmpty() || m_failed.contains(m.id);
    // Read marks belong to private rooms; in a group this stays false.
    case IsReadRole: return !m_context.isGroup && m.isRead;
    case TimeTextRole: return timeTextOf(m.createTime);
    case UploadProgressRole: return int(m.uploadProgress);
    case UploadingRole: {
        const MsgType kind = messageKindOf(m);
        // All four conditions must hold: an image at 40 with uploadStatue set and no server id is
        // uploading, and at 100 or once it has a server id it is not.
        return (kind == MsgType::image || kind == MsgType::video || kind == MsgType::voice) && m.uploadStatue
            && m.uploadProgress < 100 && m.serverId.isEmpty();
    }
    case PictureUrlRole:
        switch (messageKindOf(m)) {
        // Pictures are drawn from the server only: a local copy (an own
        // picture still uploading) shows its placeholder until uploaded.
        case MsgType::image: return serverPictureUrl(m.message);
        case MsgType::video: return serverPictureUrl(m.mediaCoverUrl);
        case MsgType::sticker: return stickerPictureUrl(m.message);
        case MsgType::privateCard:
        case MsgType::groupCard:
            // An unreadable card falls through to an empty address.
            if (const auto card = ContactCard::fromJsonText(m.message))
                return serverPictureUrl(card->avatar);
            return QString();
        case MsgType::flash:
            if (const auto post = SharedPostCard::fromJsonText(m.message))
                return serverPictureUrl(post->avatar);
            return QString();
        default: return QString();
        }
    case MediaUrlRole:
        switch (messageKindOf(m)) {
        // A video's address is normally its message text; mediaUrl steps in while that text is
        // empty.
        case MsgType::video: return mediaAddress(m.message.isEmpty() ? m.mediaUrl : m.message, local);
        case MsgType::voice: return mediaAddress(m.message, local);
        default: return QString();
        }
    // The seconds of a voice message are taken from the record's width field.
    case VoiceSecondsRole: return int(m.width);
    case IsReadVoiceRole: return m.isReadVoice;
    case CardNameRole:
        // Declared in the if, kind stays visible in the else branch too, so one call serves cards
        // and posts. The text is then parsed again because contentKindOf returns only the kind.
        if (const QString kind = contentKindOf(m); kind == QLatin1String("card")) {
            if (const auto card = ContactCard::fromJsonText(m.message))
                return card->nickname;
        } else if (kind == QLatin1String("post")) {
            if (const auto post = SharedPostCard::fromJsonText(m.message))
                return post->nickname;
        }
        return QString();
    case CardIdRole:
        if (contentKindOf(m) == QLatin1String("card"))
            if (const auto card = ContactCard::fromJsonText(m.message))
                return card->id;
        return QString();
    case CardIsGroupRole: return messageKindOf(m) == MsgType::groupCard;
    case CardTextRole:
        if (messageKindOf(m) == MsgType::flash)
            if (const auto post = SharedPostCard::fromJsonText(m.message))
                return post->content;
        return QString();
    case CardCoverRole:
        if (messageKindOf(m) == MsgType::flash)
            if (const auto post = SharedPostCard::fromJsonText(m.message))
                return serverPictureUrl(post->cover);
        return QString();
    case HasReplyRole: return item.reply.has_value();
    case ReplyKindRole: return item.reply ? contentKindOf(*item.reply, true) : QString();
    case ReplyTextRole: return item.reply ? quotedTextOf(*item.reply) : QString();
    case ReplySenderRole:
        if (!item.reply)
            return QString();
        // Empty for a quote of the user's own message as well as for no reply; HasReplyRole tells
        // the two apart.
        if (item.reply->senderId == m_context.myUserId)
            return QString();
        return m_context.isGroup ? item.reply->nickName : m_context.contactName;
    // A reply names its message by the server id: a message without one
    // cannot be named.
    case CanReplyRole: return !m.serverId.isEmpty();
    default: return {};
    }
}

QVariantMap ChatMessagesModel::rowAt(int row) const
{
    QVariantMap map;
    // An out-of-range row gives an empty map, without keys.
    if (row < 0 || row >= m_items.size())
        return map;
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), valueOf(m_items.at(row), row, it.key()));
    return map;
}

void ChatMessagesModel::setContext(const ChatRoomContext &context)
{
    m_context = context;
    // Each row reads the context for names, avatars and sides, so all are refreshed. On an empty
    // list the range is 0 to -1 and touch drops it.
    touch(0, m_items.size() - 1);
}

void ChatMessagesModel::setFailedIds(const QStringList &failedIds)
{
    // The list replaces the old set, it is not added to it. Only rows whose state differs are
    // refreshed: going from {a} to {a, b} touches b's row alone.
    QSet<QString> next(failedIds.cbegin(), failedIds.cend());
    if (next == m_failed)
        return;
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const QString &id = m_items.at(i).message.id;
        if (next.contains(id) != m_failed.contains(id))
            changed.append(i);
    }
    // The changed rows are found while the old set is still there, but the new one must be in
    // place before touch, since views may read the rows again during the signal.
    m_failed = std::move(next);
    for (qsizetype i : std::as_const(changed))
        touch(i, i);
}

void ChatMessagesModel::replaceAll(QList<ChatMessageItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    m_ids.clear();
    // The ids are collected from m_items because the argument has already been moved from.
    // m_failed is left as it was; the caller sets it afterwards.
    for (const ChatMessageItem &item : std::as_const(m_items))
        m_ids.insert(item.message.id);
    endResetModel();
    Q_EMIT countChanged();
}

void ChatMessagesModel::prepend(ChatMessageItem item)
{
    beginInsertRows({}, 0, 0);
    // The id is read before the next line moves the item away.
    m_ids.insert(item.message.id);
    m_items.prepend(std::move(item));
    endInsertRows();
    // The row below may no longer end its sender's run.
    touch(1, 1);
    Q_EMIT countChanged();
}

void ChatMessagesModel::append(const QList<ChatMessageItem> &items)
{
    // An empty range would give beginInsertRows a last row before its first.
    if (items.isEmpty())
        return;
    // Older messages go to the end: with 50 rows shown and 20 added, the new rows are 50 to 69.
    const int first = int(m_items.size());
    beginInsertRows({}, first, first + int(items.size()) - 1);
    m_items.append(items);
    for (const ChatMessageItem &item : items)
        m_ids.insert(item.message.id);
    endInsertRows();
    Q_EMIT countChanged();
}

void ChatMessagesModel::replaceAt(qsizetype index, ChatMessageItem item)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The old id must go first: a replacement mostly keeps its id, and the reverse order would
    // insert it and then remove it again.
    m_ids.remove(m_items.at(index).message.id);
    m_ids.insert(item.message.id);
    m_items[index] = std::move(item);
    touch(index, index + 1);
}

void ChatMessagesModel::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_items.size())
        return;
    beginRemoveRows({}, int(index), int(index));
    m_ids.remove(m_items.at(index).message.id);
    m_items.removeAt(index);
    endRemoveRows();
    // The index now names the row that moved up into the gap. When the last row was removed, the
    // range is empty and touch does nothing.
    touch(index, index);
    Q_EMIT countChanged();
}

void ChatMessagesModel::clear()
{
    replaceAll({});
}

// Clips the range to the existing rows, so callers may pass a neighbour that is not there: 3 to 4
// in a list of four rows becomes 3 to 3. No roles are named in the signal, so views take all of
// them as changed.
void ChatMessagesModel::touch(qsizetype from, qsizetype to)
{
    from = std::max<qsizetype>(from, 0);
    to = std::min<qsizetype>(to, m_items.size() - 1);
    if (from > to)
        return;
    Q_EMIT dataChanged(index(int(from)), index(int(to)));
}

} // namespace quorvi
