#pragma once

#include "groupapi.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ChatDatabase;

// A group's three permission switches: anyone may join (canJoin), joining
// needs approval (joinApproval), and members may contact each other
// privately (allowPrivateChat: on while the group's privateChatApproval is
// false, as the roster reads the flag).
//
// The route "/chat/group/permissions" {groupId} binds one per opening;
// start() reads the stored group ("empty" without it).
//
// A switch moves at once, is stored, then sent with all three flags. One
// save at a time: the switches are disabled while one runs (saving). When
// the store or the server does not take it (a refusal, an HTTP error, a cut
// answer), only that switch goes back, in the page and in the store, and
// the server's message (or errorTip_setError) is shown.
class GroupPermissionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group permissions' route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // "loading", "empty" or "success".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool canJoin READ canJoin NOTIFY changed)
    Q_PROPERTY(bool joinApproval READ joinApproval NOTIFY changed)
    Q_PROPERTY(bool allowPrivateChat READ allowPrivateChat NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit GroupPermissionController(QString groupId, QObject *parent = nullptr);

    void start();
    QCoro::Task<> loadGroupPermissions();

    const QString &groupId() const { return m_groupId; }
    QString status() const { return m_status; }
    bool canJoin() const { return m_flags.canJoin; }
    bool joinApproval() const { return m_flags.joinApproval; }
    bool allowPrivateChat() const { return !m_flags.privateChatApproval; }
    bool saving() const { return m_saving; }
    const GroupPermissions &flags() const { return m_flags; }

    // The switches; false when nothing was saved (busy, no group, a
    // refusal or a failure: the switch is back).
    QCoro::Task<bool> setCanJoin(bool on);
    QCoro::Task<bool> setJoinApproval(bool on);
    QCoro::Task<bool> setAllowPrivateChat(bool on);
    // "canJoin", "joinApproval" or "allowPrivateChat".
    Q_INVOKABLE void startToggle(const QString &name, bool on);

Q_SIGNALS:
    void changed();
    void savingChanged();

private:
    QCoro::Task<bool> save(GroupPermissions next);
    void setSaving(bool saving);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_started = false;
    bool m_found = false;
    QString m_status = QStringLiteral("loading");
    GroupPermissions m_flags;
    bool m_saving = false;
};

} // namespace quorvi
