#pragma once

#include "chatrows.h"
#include "chatsyncrecords.h"
#include "mediagridmodel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ChatDatabase;

// One group's home page: the homepage fetched from the server, the local
// copy of the group (its contact row and its conversation row) kept in
// step with it, and the header's actions (join, pin, mute, message).
//
// The route "/chat/group/home" {groupId, openedFromChat} binds one per
// opening (two pages of one group, or of two groups, each have their own);
// start() (the binding calls it) runs the load. The load, in order: the
// homepage (none: empty; a failed call, a refusal or a homepage with a
// key missing or mistyped: error), the stored group row, the conversation
// row (made for a stored group that has none), then for a stored group the
// roster pull (not awaited), the newest three pictures and videos and
// their count, the group row updated from the homepage and read again.
// A later load's answer replaces an earlier one; an earlier load's late
// answer is dropped.
//
// Pin and mute flip the conversation's stored switch (mute also tells the
// server, not awaited, its answer not shown). Joining sends the request
// once per press (busy until it is answered), with the entered message
// when the group asks for approval; its answer is not shown.
class GroupHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group home page's route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool openedFromChat READ openedFromChat CONSTANT)
    // "loading", "empty", "error" or "success".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    // The remark of the stored group, else the homepage's name.
    Q_PROPERTY(QString displayName READ displayName NOTIFY homepageChanged)
    Q_PROPERTY(QString groupAvatar READ groupAvatar NOTIFY homepageChanged)
    Q_PROPERTY(QString description READ description NOTIFY homepageChanged)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY homepageChanged)
    // The first four members' avatar addresses, and how many more there are.
    Q_PROPERTY(QVariantList memberPreview READ memberPreview NOTIFY homepageChanged)
    Q_PROPERTY(int moreMembers READ moreMembers NOTIFY homepageChanged)
    Q_PROPERTY(bool isInGroup READ isInGroup NOTIFY homepageChanged)
    Q_PROPERTY(bool canJoin READ canJoin NOTIFY homepageChanged)
    Q_PROPERTY(bool joinApproval READ joinApproval NOTIFY homepageChanged)
    Q_PROPERTY(bool privateChatApproval READ privateChatApproval NOTIFY homepageChanged)
    // Owners and administrators who are in the group reach the settings.
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY homepageChanged)
    // The four conversation actions (else the join button).
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY conversationChanged)
    Q_PROPERTY(bool isFixedTop READ isFixedTop NOTIFY conversationChanged)
    Q_PROPERTY(bool isMute READ isMute NOTIFY conversationChanged)
    Q_PROPERTY(bool joinBusy READ joinBusy NOTIFY joinBusyChanged)
    // Up to three [{id, type, url, thumbnailUrl}], newest first; the count of all.
    Q_PROPERTY(QVariantList latestMedia READ latestMedia NOTIFY mediaChanged)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY mediaChanged)
    Q_PROPERTY(bool showsMedia READ showsMedia NOTIFY mediaChanged)

public:
    static const QStringList &mediaTypes(); // "video", "image"

    GroupHomeController(QString groupId, bool openedFromChat, QObject *parent = nullptr);

    // Runs the first load once (the route's binding calls it).
    void start();
    QCoro::Task<> loadGroupHome();
    Q_INVOKABLE void reload();

    const QString &groupId() const { return m_groupId; }
    bool openedFromChat() const { return m_openedFromChat; }
    QString status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    QString displayName() const;
    QString groupAvatar() const;
    QString description() const;
    int memberCount() const;
    QVariantList memberPreview() const;
    int moreMembers() const;
    bool isInGroup() const { return m_homepage && m_homepage->isInGroup; }
    bool canJoin() const { return m_homepage && m_homepage->canJoin; }
    bool joinApproval() const { return m_homepage && m_homepage->joinApproval; }
    bool privateChatApproval() const { return m_homepage && m_homepage->privateChatApproval; }
    bool showsSettings() const { return m_homepage && m_homepage->isInGroup && m_homepage->level >= 0; }
    bool showsActions() const { return isInGroup() && m_conversation.has_value(); }
    bool isFixedTop() const { return m_conversation && m_conversation->isFixedTop; }
    bool isMute() const { return m_conversation && m_conversation->isMute; }
    bool joinBusy() const { return m_joinBusy; }
    QVariantList latestMedia() const;
    int mediaCount() const { return int(m_mediaCount); }
    bool showsMedia() const { return isInGroup() && !m_latestMedia.isEmpty(); }

    const std::optional<GroupHomepage> &homepage() const { return m_homepage; }
    const std::optional<FriendInfoData> &groupRow() const { return m_groupRow; }
    const std::optional<ChatSnapInfoData> &conversation() const { return m_conversation; }
    const QString &conversationId() const { return m_conversationId; }

    // The join button: without approval the request goes at once (empty
    // message); with approval the page asks for a message first
    // (joinMessageRequested), then calls joinGroup. Nothing while busy.
    Q_INVOKABLE void applyToJoinGroup();
    QCoro::Task<> joinGroup(QString message);
    Q_INVOKABLE void startJoinGroup(const QString &message);
    QCoro::Task<> toggleGroupPin();
    QCoro::Task<> toggleGroupMute();
    Q_INVOKABLE void startTogglePin();
    Q_INVOKABLE void startToggleMute();
    // Opens the group's conversation, also a hidden one (it stays hidden).
    QCoro::Task<> openGroupChat();
    Q_INVOKABLE void startOpenGroupChat();
    // The gallery's model: pages of 20, older ones by time.
    Q_INVOKABLE quorvi::MediaGridModel *makeMediaGridModel();
    QCoro::Task<QList<MediaItem>> loadGroupMediaFirstPage();
    QCoro::Task<QList<MediaItem>> loadGroupMediaBefore(QString messageId);

Q_SIGNALS:
    void statusChanged();
    void homepageChanged();
    void conversationChanged();
    void mediaChanged();
    void joinBusyChanged();
    // The group asks for approval: the page opens the message dialog.
    void joinMessageRequested();

private:
    void setStatus(const QString &status, const QString &error = {});
    void setJoinBusy(bool busy);
    QCoro::Task<> flipConversation(bool pin);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_openedFromChat = false;
    bool m_started = false;
    QString m_status = QStringLiteral("loading");
    QString m_errorText;
    QString m_conversationId;
    std::optional<GroupHomepage> m_homepage;
    std::optional<FriendInfoData> m_groupRow;
    std::optional<ChatSnapInfoData> m_conversation;
    QList<ChatRecordData> m_latestMedia;
    qint64 m_mediaCount = 0;
    quint64 m_loadTicket = 0;
    bool m_joinBusy = false;
};

// A stored picture or video message as the gallery shows it.
MediaItem groupMediaItem(const ChatRecordData &message);

} // namespace quorvi
