#pragma once

#include "chatrows.h"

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

// A group's administrators in three tiers (levels 0, 1 and 2 of the stored
// roster; the owner, 9, is in none), the appointment of a member to a tier
// through the member picker, a new label and the removal of an
// administrator.
//
// The route "/chat/group/admins" {groupId} binds one per opening; start()
// reads the stored owner and administrators.
//
// One change at a time (busy). An appointment or a removal changes the
// stored role while the server is asked; a relabel asks first and stores
// the label once taken. When the server refuses a change or cannot be
// asked, the stored role stays or goes back and the server's or the
// transport's message is shown.
class GroupAdminListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group administrators' route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY entriesChanged)
    // The rows with a profile of each tier (rosterRowMap).
    Q_PROPERTY(QVariantList level0 READ level0 NOTIFY entriesChanged)
    Q_PROPERTY(QVariantList level1 READ level1 NOTIFY entriesChanged)
    Q_PROPERTY(QVariantList level2 READ level2 NOTIFY entriesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The open picker's tier, its candidates (every roster row with a
    // profile, in roster order), the ids it shows as added and the group
    // ({name, avatarUrl}) the question shows.
    Q_PROPERTY(int pickerLevel READ pickerLevel NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerCandidates READ pickerCandidates NOTIFY pickerChanged)
    Q_PROPERTY(QStringList pickerAddedIds READ pickerAddedIds NOTIFY pickerChanged)
    Q_PROPERTY(QVariantMap group READ group NOTIFY pickerChanged)

public:
    explicit GroupAdminListController(QString groupId, QObject *parent = nullptr);

    void start();
    QCoro::Task<> loadGroupAdmins();

    const QString &groupId() const { return m_groupId; }
    bool loaded() const { return m_loaded; }
    QVariantList level0() const { return levelMaps(0); }
    QVariantList level1() const { return levelMaps(1); }
    QVariantList level2() const { return levelMaps(2); }
    const QList<GroupMemberRow> &entries() const { return m_entries; }
    bool busy() const { return m_busy; }
    int pickerLevel() const { return m_pickerLevel; }
    QVariantList pickerCandidates() const;
    QStringList pickerAddedIds() const;
    QVariantMap group() const;
    const QList<GroupMemberRow> &pickerRoster() const { return m_pickerRoster; }

    // Reads the group and its roster for the picker of a tier; pickerReady
    // once read (nothing without a stored group). False when not opened.
    QCoro::Task<bool> openAppointPicker(int level);
    Q_INVOKABLE void startAppointPicker(int level);
    // False when nothing changed on the server (busy, not a candidate, a
    // refusal or a failure).
    QCoro::Task<bool> appointGroupAdmin(int level, QString userId);
    QCoro::Task<bool> relabelGroupAdmin(QString userId, QString label);
    QCoro::Task<bool> removeGroupAdmin(QString userId);
    Q_INVOKABLE void startAppoint(int level, const QString &userId);
    Q_INVOKABLE void startRelabel(const QString &userId, const QString &label);
    Q_INVOKABLE void startRemove(const QString &userId);

Q_SIGNALS:
    void entriesChanged();
    void busyChanged();
    void pickerChanged();
    void pickerReady();
    // The appointment was stored: the question and the picker close.
    void appointed();

private:
    QVariantList levelMaps(qint64 level) const;
    std::optional<GroupMemberRow> entryOf(const QString &userId) const;
    void setBusy(bool busy);
    QCoro::Task<> restoreRole(QString userId, qint64 role);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_started = false;
    bool m_loaded = false;
    bool m_busy = false;
    quint64 m_loadTicket = 0;
    quint64 m_pickerTicket = 0;
    QList<GroupMemberRow> m_entries;
    int m_pickerLevel = -1;
    std::optional<FriendInfoData> m_group;
    QList<GroupMemberRow> m_pickerRoster;
};

} // namespace quorvi
