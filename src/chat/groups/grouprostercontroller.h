#pragma once

#include "chatrows.h"
#include "grouproster.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ChatDatabase;

// One group's roster page: the stored roster split into the owner, the
// administrators and the ordinary members, the invitation of a contact and,
// in manage mode, the removal of ordinary members.
//
// The route "/chat/group/roster" {groupId, privateChatRestricted,
// manageMode} binds one per opening; start() reads the roster.
//
// A removal deletes the member locally and reads the roster again while
// the server is asked; one removal at a time (removing). When the server
// refuses it or cannot be asked, the member is stored again, the roster
// read again and the server's or the transport's message shown. An
// invitation is sent once confirmed; its answer is not shown.
class GroupRosterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group roster's route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool privateChatRestricted READ privateChatRestricted CONSTANT)
    Q_PROPERTY(bool manageMode READ manageMode CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rosterChanged)
    // The group as stored (name and avatar for the invitation); {} for none.
    Q_PROPERTY(QVariantMap group READ group NOTIFY rosterChanged)
    Q_PROPERTY(bool hasGroup READ hasGroup NOTIFY rosterChanged)
    // The owner's row ({} for none or one without a profile; ownerRows the
    // page's model of it), the administrators' and the members' rows with a
    // profile (GroupRosterModel, filled again on each load).
    Q_PROPERTY(QVariantMap owner READ owner NOTIFY rosterChanged)
    Q_PROPERTY(quorvi::GroupRosterModel *ownerRows READ ownerRows CONSTANT)
    Q_PROPERTY(quorvi::GroupRosterModel *admins READ admins CONSTANT)
    Q_PROPERTY(quorvi::GroupRosterModel *members READ members CONSTANT)
    // The summary's figures: the owner's name ("-" for none), and the
    // number of administrators and of members, those without a profile too.
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY rosterChanged)
    Q_PROPERTY(int adminCount READ adminCount NOTIFY rosterChanged)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY rosterChanged)
    // Every member's user id: the contacts the invitation picker disables.
    Q_PROPERTY(QStringList rosterUserIds READ rosterUserIds NOTIFY rosterChanged)
    Q_PROPERTY(bool removing READ removing NOTIFY removingChanged)

public:
    GroupRosterController(QString groupId, bool privateChatRestricted, bool manageMode, QObject *parent = nullptr);

    void start();
    QCoro::Task<> loadGroupRoster();

    const QString &groupId() const { return m_groupId; }
    bool privateChatRestricted() const { return m_restricted; }
    bool manageMode() const { return m_manage; }
    bool loaded() const { return m_loaded; }
    QVariantMap group() const;
    bool hasGroup() const { return m_group.has_value(); }
    QVariantMap owner() const;
    GroupRosterModel *ownerRows() const { return m_ownerRows; }
    GroupRosterModel *admins() const { return m_admins; }
    GroupRosterModel *members() const { return m_members; }
    QString ownerName() const;
    int adminCount() const { return int(m_split.admins.size()); }
    int memberCount() const { return int(m_split.members.size()); }
    QStringList rosterUserIds() const;
    bool removing() const { return m_removing; }
    const RosterSplit &split() const { return m_split; }
    const QList<GroupMemberRow> &roster() const { return m_roster; }

    // A member tapped: the toast of a group that keeps its members from
    // private contact (outside manage mode), else the member's page.
    Q_INVOKABLE void openMember(const QString &userId) const;
    // The invitation of a picked contact, once confirmed; nothing without
    // a stored group or for a contact already in the roster.
    Q_INVOKABLE void invite(const QString &userId);
    // The removal of an ordinary member (manage mode), once confirmed.
    QCoro::Task<> kickGroupMember(QString userId);
    Q_INVOKABLE void startKick(const QString &userId);

Q_SIGNALS:
    void rosterChanged();
    void removingChanged();

private:
    void setRemoving(bool removing);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_restricted = false;
    bool m_manage = false;
    bool m_started = false;
    bool m_loaded = false;
    bool m_removing = false;
    quint64 m_loadTicket = 0;
    std::optional<FriendInfoData> m_group;
    QList<GroupMemberRow> m_roster;
    RosterSplit m_split;
    // The page's rows, made once a load.
    GroupRosterModel *m_ownerRows = new GroupRosterModel(this);
    GroupRosterModel *m_admins = new GroupRosterModel(this);
    GroupRosterModel *m_members = new GroupRosterModel(this);
};

} // namespace quorvi
