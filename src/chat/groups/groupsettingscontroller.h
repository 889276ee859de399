#pragma once

#include "chatrows.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ChatDatabase;

// A group's settings page for its owner and administrators: the stored
// group (avatar, name, introduction, member count), the user's membership
// (the owner dissolves, everyone else quits), the number of administrators
// and of blacklisted members; the name, introduction and avatar edits; quit
// and dissolve.
//
// The route "/chat/group/settings" {groupId} binds one per opening; start()
// reads the stored rows ("empty" without the group or the user's
// membership).
//
// An edit asks the server first and changes the stored group only once the
// server took it (then ContactInfoChangedEvent); a refusal or a failed
// request changes nothing and shows the server's or the transport's
// message. One edit at a time (saving). Quit and dissolve are sent once per
// confirmation (leaving while the request runs); their answer is not shown.
class GroupSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group settings' route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // "loading", "empty" or "success".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString groupName READ groupName NOTIFY changed)
    Q_PROPERTY(QString groupAvatar READ groupAvatar NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(int adminCount READ adminCount NOTIFY changed)
    Q_PROPERTY(int blacklistCount READ blacklistCount NOTIFY changed)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool leaving READ leaving NOTIFY leavingChanged)

public:
    explicit GroupSettingsController(QString groupId, QObject *parent = nullptr);

    void start();
    QCoro::Task<> loadGroupSettings();
    Q_INVOKABLE void reload();

    const QString &groupId() const { return m_groupId; }
    QString status() const { return m_status; }
    QString groupName() const { return m_group ? m_group->friendName : QString(); }
    QString groupAvatar() const;
    QString description() const { return m_group ? m_group->friendDescription : QString(); }
    int memberCount() const { return m_group ? int(m_group->groupCount) : 0; }
    int adminCount() const { return int(m_adminCount); }
    int blacklistCount() const { return int(m_blacklistCount); }
    bool isOwner() const { return m_membership && m_membership->userRole == 9; }
    bool saving() const { return m_saving; }
    bool leaving() const { return m_leaving; }
    const std::optional<FriendInfoData> &groupRow() const { return m_group; }

    // The edits: true when the server took it and the stored group changed.
    QCoro::Task<bool> renameGroup(QString name);
    QCoro::Task<bool> editGroupIntroduction(QString text);
    QCoro::Task<bool> changeGroupAvatar(QString url);
    Q_INVOKABLE void startRename(const QString &name);
    Q_INVOKABLE void startEditIntroduction(const QString &text);
    Q_INVOKABLE void startChangeAvatar(const QString &url);
    // The avatar: one picture picked (avatarFilePicked), which the page hands
    // to the image editor; its uploaded address goes to changeGroupAvatar.
    QCoro::Task<> pickAvatar();
    Q_INVOKABLE void startPickAvatar();
    // Quit (a member) or dissolve (the owner), once confirmed.
    QCoro::Task<> leaveGroup();
    Q_INVOKABLE void startLeave();

Q_SIGNALS:
    void changed();
    void savingChanged();
    void leavingChanged();
    void avatarFilePicked(const QString &path);

private:
    enum class Field { name, description, avatar };
    QCoro::Task<bool> saveProfile(Field field, QString value);
    void setSaving(bool saving);
    void setLeaving(bool leaving);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_started = false;
    QString m_status = QStringLiteral("loading");
    std::optional<FriendInfoData> m_group;
    std::optional<GroupAndUserData> m_membership;
    qint64 m_adminCount = 0;
    qint64 m_blacklistCount = 0;
    quint64 m_loadTicket = 0;
    bool m_saving = false;
    bool m_leaving = false;
};

} // namespace quorvi
