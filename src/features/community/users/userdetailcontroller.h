#pragma once

#include "chatrows.h"
#include "socialmodels.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;
class ChatDatabase;
class MediaGridModel;

// The state behind another user's page (both layouts): the profile fetched
// by the user's id and, between friends, the friend's contact row, the
// private conversation (made when the contact has none yet) and its newest
// pictures and videos. One per opening of the route "/community/user".
//
// Until the first answer there is no profile (the page shows its loading
// shape); a first load that fails (its toast shown) leaves the error and a
// retry. Only the newest load's answer is taken. Every action runs once at
// a time: follow (followBusy), the friend request, remove and remark
// (friendBusy), pin and mute (conversationBusy); a press while its action
// runs does nothing. Every change the page shows is announced by
// `changed` (the contact row, the media and the conversation included).
class UserDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound by the user page's route")
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(bool openedFromChat READ openedFromChat CONSTANT)
    Q_PROPERTY(bool viewingSelf READ viewingSelf CONSTANT)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    // SocialUserInfo's JSON form plus titleIcon; empty without a profile.
    Q_PROPERTY(QVariantMap profile READ profileView NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(bool following READ following NOTIFY changed)
    Q_PROPERTY(bool friendActionsShown READ friendActionsShown NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool hasFriendRow READ hasFriendRow NOTIFY changed)
    Q_PROPERTY(QString friendAvatar READ friendAvatar NOTIFY changed)
    Q_PROPERTY(QString currentRemark READ currentRemark NOTIFY changed)
    Q_PROPERTY(bool mediaShown READ mediaShown NOTIFY changed)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY changed)
    // Up to three tiles: {id, source, url, type, more} (more: the "+n" of a
    // last tile standing for the rest, 0 on a plain tile).
    Q_PROPERTY(QVariantList mediaTiles READ mediaTiles NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool followBusy READ followBusy NOTIFY busyChanged)
    Q_PROPERTY(bool friendBusy READ friendBusy NOTIFY busyChanged)
    Q_PROPERTY(bool conversationBusy READ conversationBusy NOTIFY busyChanged)

public:
    enum class LoadStatus { none, loading, success };

    explicit UserDetailController(QString userId, bool openedFromChat = false, QObject *parent = nullptr);

    // The route's start hook: the first load.
    void onInit();

    const QString &userId() const { return m_userId; }
    bool openedFromChat() const { return m_openedFromChat; }
    bool viewingSelf() const { return m_viewingSelf; }
    const QString &channelId() const { return m_channelId; }
    bool hasProfile() const { return m_profile.has_value(); }
    const std::optional<SocialUserInfo> &profile() const { return m_profile; }
    QVariantMap profileView() const;
    const std::optional<FriendInfoData> &friendRow() const { return m_friendRow; }
    const std::optional<ChatSnapInfoData> &chatSnapshot() const { return m_chatSnapshot; }
    const QList<ChatRecordData> &recentMedia() const { return m_recentMedia; }
    QString displayName() const;
    bool following() const { return m_profile && m_profile->isFocus; }
    bool friendActionsShown() const { return m_profile && m_profile->isFriend && m_chatSnapshot; }
    bool pinned() const { return m_chatSnapshot && m_chatSnapshot->isFixedTop; }
    bool muted() const { return m_chatSnapshot && m_chatSnapshot->isMute; }
    bool hasFriendRow() const { return m_friendRow.has_value(); }
    QString friendAvatar() const { return m_friendRow ? m_friendRow->friendAvatar : QString(); }
    QString currentRemark() const { return m_friendRow ? m_friendRow->remark : QString(); }
    bool mediaShown() const { return m_profile && m_profile->isFriend && !m_recentMedia.isEmpty(); }
    int mediaCount() const { return int(m_mediaCount); }
    QVariantList mediaTiles() const;
    bool loading() const { return m_loading; }
    bool failed() const { return !m_profile && !m_errorText.isEmpty(); }
    QString errorText() const { return failed() ? m_errorText : QString(); }
    LoadStatus loadStatus() const { return m_status; }
    bool followBusy() const { return m_followBusy; }
    bool friendBusy() const { return m_friendBusy; }
    bool conversationBusy() const { return m_conversationBusy; }

    // The profile and, for a friend, the local data.
    QCoro::Task<> loadUserDetail();
    // The gallery's pages: the 20 newest synced pictures and videos, and the
    // 20 older than the item shown last.
    QCoro::Task<QList<MediaItem>> loadRecentUserMedia();
    QCoro::Task<QList<MediaItem>> loadOlderUserMedia(QString lastId);
    // The new follow state, or none when one is running or it failed.
    QCoro::Task<std::optional<bool>> toggleUserFollow();
    // The friend request with its message ("" without one); then the profile again.
    QCoro::Task<bool> sendFriendRequest(QString message);
    QCoro::Task<bool> removeFriend();
    QCoro::Task<bool> saveFriendRemark(QString remark);
    QCoro::Task<bool> toggleUserChatMute();
    QCoro::Task<bool> toggleUserChatPin();
    QCoro::Task<bool> openUserChat();

    // From QML, not awaited.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleFollow();
    // A request to a user who wants a message asks the page for it first
    // (friendMessageWanted); otherwise it is sent at once.
    Q_INVOKABLE void requestFriendship();
    Q_INVOKABLE void startFriendRequest(const QString &message);
    Q_INVOKABLE void startRemoveFriend();
    Q_INVOKABLE void startSaveRemark(const QString &remark);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void openChat();
    Q_INVOKABLE void openConnections(bool fans) const;
    Q_INVOKABLE void openFlashFeed() const;
    Q_INVOKABLE void openMediaGallery();
    // A tile: a picture in the viewer, a video in the player; a "+n" tile nothing.
    Q_INVOKABLE void openMediaTile(int index) const;

Q_SIGNALS:
    void changed();
    void busyChanged();
    void friendMessageWanted();

private:
    void setLoading(bool on);
    QCoro::Task<bool> toggleConversation(bool pin);
    QCoro::Task<> readLocalFriendData(quint64 request);
    void setBusy(bool &flag, bool on);

    const ApiProvider *m_api;
    QPointer<ChatDatabase> m_db;
    QString m_userId;
    bool m_openedFromChat = false;
    QString m_myUserId;
    bool m_viewingSelf = false;
    QString m_channelId;
    std::optional<SocialUserInfo> m_profile;
    std::optional<FriendInfoData> m_friendRow;
    std::optional<ChatSnapInfoData> m_chatSnapshot;
    QList<ChatRecordData> m_recentMedia;
    qint64 m_mediaCount = 0;
    LoadStatus m_status = LoadStatus::none;
    bool m_loading = false;
    QString m_errorText;
    quint64 m_request = 0;
    bool m_followBusy = false;
    bool m_friendBusy = false;
    bool m_conversationBusy = false;
};

} // namespace quorvi
