#pragma once

#include "chatrows.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// What every message row of a room needs beyond its own item.
struct ChatRoomContext {
    QString myUserId;
    bool isGroup = false;
    QString contactAvatar; // a private room's peer picture
    QString myAvatar;      // the signed-in user's picture, beside their own messages
    QString myName;
    QString contactName;
};

// The messages of one chat room for its list, newest first (row 0 the
// newest). Each row is read from its item and the room's context: the
// delivery state (sent, pending, failed), the avatar and sender, the
// content by kind, the quoted reply. The controller changes the items; the
// model tells the view which rows changed.
class ChatMessagesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat room")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        ServerIdRole,
        KindRole,        // the content view: text, image, video, sticker, voice, card, post, error
        TextRole,        // a text message's text (also the error tip of an unreadable one)
        SenderIdRole,
        SenderNameRole,
        IsSelfRole,
        AvatarUrlRole,
        ShowAvatarRole,  // the item ends its sender's run
        SendStateRole,   // "sent", "pending", "failed"
        HasErrorRole,
        IsReadRole,
        TimeTextRole,
        UploadProgressRole,
        UploadingRole,
        PictureUrlRole,  // an image's picture, a video's cover, a sticker's picture, a card's or post author's avatar
        MediaUrlRole,    // a video's or a voice message's source
        VoiceSecondsRole,
        IsReadVoiceRole,
        CardNameRole,
        CardIdRole,
        CardIsGroupRole,
        CardTextRole,    // a shared post's text
        CardCoverRole,   // a shared post's cover picture
        HasReplyRole,
        ReplyKindRole,
        ReplyTextRole,
        ReplySenderRole,
        CanReplyRole,
    };
    Q_ENUM(Role)

    explicit ChatMessagesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_items.size()); }

    const QList<ChatMessageItem> &items() const { return m_items; }
    void setContext(const ChatRoomContext &context);
    void setFailedIds(const QStringList &failedIds);

    void replaceAll(QList<ChatMessageItem> items);
    void prepend(ChatMessageItem item);
    void append(const QList<ChatMessageItem> &items);
    void replaceAt(qsizetype index, ChatMessageItem item);
    void removeAt(qsizetype index);
    void clear();
    // Whether a message with this local id is shown.
    bool contains(const QString &messageId) const { return m_ids.contains(messageId); }

    // One row as a map of its roles (tests, the reply preview).
    Q_INVOKABLE QVariantMap rowAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QVariant valueOf(const ChatMessageItem &item, int row, int role) const;
    void touch(qsizetype from, qsizetype to);

    QList<ChatMessageItem> m_items;
    ChatRoomContext m_context;
    QSet<QString> m_failed;
    QSet<QString> m_ids; // the local ids of m_items
};

// The content view of a message's kind, and of a quoted one: "text",
// "image", "video", "sticker", "voice", "card", "post" or "error" (any other
// kind, an unreadable card or post, an unlisted sticker).
QString contentKindOf(const ChatRecordData &message, bool quoted = false);

} // namespace quorvi
