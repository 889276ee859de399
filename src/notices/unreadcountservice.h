#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ChatDatabase;

// The signed-in user's unread counts behind the badges: unread system
// notices and unread friend messages as the server counts them, and unread
// chat messages from others as the chat database counts them (in total,
// per conversation, and the conversations that mention the user).
//
// A per-user service: sign-in registers it (after ChatDatabase, whose
// object it keeps), sign-out removes it, and the next user gets a new one
// with every count at 0. Find it with locator().find<UnreadCountService>()
// while locator().isRegistered<UnreadCountService>(); QML reads the same
// object's properties, each with its change signal.
//
// Nothing is stored: every count is recomputed when asked. An unread
// message from others is a chat record with isRead 0 whose senderId is not
// the user's; hidden and muted conversations count like any other.
//
// Start: observes the app's resume, then starts, none awaited and in this
// order, the chat counts, the friend count and the system count. On every
// resume: the friend count, then the system count (the chat counts are
// not recomputed). Each refresh replaces its values when it answers; an
// answer of a refresh that a later refresh of the same counts superseded is
// dropped, so the newest request's answer stands.
class UnreadCountService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a per-user service; find it in the locator")
    Q_PROPERTY(int systemUnreadCount READ systemUnreadCount NOTIFY systemUnreadCountChanged)
    Q_PROPERTY(int friendUnreadCount READ friendUnreadCount NOTIFY friendUnreadCountChanged)
    Q_PROPERTY(int chatUnreadCount READ chatUnreadCount NOTIFY chatUnreadCountChanged)
    // friendUnreadCount + chatUnreadCount; readers that show a total add
    // systemUnreadCount themselves.
    Q_PROPERTY(int unreadSubtotal READ unreadSubtotal NOTIFY unreadSubtotalChanged)
    // Conversation id -> unread messages from others in it (ints); only
    // conversations with at least one.
    Q_PROPERTY(QVariantMap unreadByChannel READ unreadByChannel NOTIFY unreadByChannelChanged)
    // Conversations with an unread message from others that mentions the user.
    Q_PROPERTY(QStringList mentionChannelIds READ mentionChannelIds NOTIFY mentionChannelIdsChanged)

public:
    // Finds the registered ChatDatabase (none: the chat counts fail and keep 0).
    explicit UnreadCountService(QObject *parent = nullptr);
    ~UnreadCountService() override;

    // Start hook (the locator runs it when the service is registered).
    void onInit();
    // End hook: no resume, no refresh reaches it any more.
    void onClose();

    int systemUnreadCount() const { return m_system; }
    int friendUnreadCount() const { return m_friend; }
    int chatUnreadCount() const { return m_chat; }
    int unreadSubtotal() const { return m_friend + m_chat; }
    QVariantMap unreadByChannel() const;
    QStringList mentionChannelIds() const { return m_mentions; }

    // The unread count of one conversation (0 when it has none), and
    // whether it holds an unread mention.
    Q_INVOKABLE int unreadCountOf(const QString &channelId) const { return m_byChannel.value(channelId); }
    Q_INVOKABLE bool hasUnreadMention(const QString &channelId) const { return m_mentions.contains(channelId); }

    // Recomputes the three chat values from the chat database: the counts
    // per conversation, the total, the mentioned conversations, one query
    // after the other, and assigns them only when all three answered
    // (total first). Without a stored user id nothing changes. A failing
    // query (or a closed database) fails the call with its error and
    // changes nothing. The chat room calls it after marking messages read.
    QCoro::Task<> refreshChatUnreadCounts();

    // Fetch the server's count silently (no toast) and store it; a text
    // that is not an integer stores 0. A failure (transport, envelope code,
    // data missing or not a JSON text) fails the call and keeps the count.
    QCoro::Task<> refreshSystemUnreadCount();
    QCoro::Task<> refreshFriendUnreadCount();

    // The same, started without waiting; a failure is logged and dropped.
    Q_INVOKABLE void startChatRefresh();
    Q_INVOKABLE void startSystemRefresh();

    // The count a reply's text stands for: its integer value (surrounding
    // blanks allowed, never below 0), else 0.
    static int countFromText(const QString &text);

Q_SIGNALS:
    void systemUnreadCountChanged();
    void friendUnreadCountChanged();
    void chatUnreadCountChanged();
    void unreadSubtotalChanged();
    void unreadByChannelChanged();
    void mentionChannelIdsChanged();

private:
    enum class ServerCount { system, friends };
    QCoro::Task<> refreshServerCount(ServerCount which);
    void onAppResumed();
    QCoro::Task<> refreshAfterResume();
    void setServerCount(ServerCount which, int value);
    void setChatCounts(int total, QHash<QString, int> byChannel, QStringList mentions);

    QPointer<ChatDatabase> m_db;
    bool m_closed = false;
    int m_system = 0;
    int m_friend = 0;
    int m_chat = 0;
    QHash<QString, int> m_byChannel;
    QStringList m_mentions;
    // Request counters: only the newest refresh of each kind may store.
    quint64 m_systemRequest = 0;
    quint64 m_friendRequest = 0;
    quint64 m_chatRequest = 0;
};

} // namespace quorvi
