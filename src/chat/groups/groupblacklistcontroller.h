#pragma once

#include "chatrows.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ChatDatabase;

// A group's blacklist as stored on this device (only what was blocked
// here: the server's own list is never read), the block of a member picked
// from the roster and the lifting of a block.
//
// The route "/chat/group/blacklist" {groupId} binds one per opening;
// start() reads the stored rows.
//
// One change at a time (busy). A block stores its row (with the member's
// name and avatar of that moment) and asks the server; a member already
// blocked here stops it silently. An unblock asks first and deletes the
// row once taken. When the server refuses or cannot be asked, the blocked
// row goes again or the row stays, and the server's or the transport's
// message is shown.
class GroupBlacklistController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the group blacklist's route")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // "loading" until the first read, then "success".
    Q_PROPERTY(QString status READ status NOTIFY rowsChanged)
    // {userId, name, avatarUrl, initial} in the table's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The open picker's candidates (the roster rows with a profile, in
    // roster order) and the group ({name, avatarUrl}) the question shows.
    Q_PROPERTY(QVariantList pickerCandidates READ pickerCandidates NOTIFY pickerChanged)
    Q_PROPERTY(QVariantMap group READ group NOTIFY pickerChanged)

public:
    explicit GroupBlacklistController(QString groupId, QObject *parent = nullptr);

    void start();
    QCoro::Task<> loadGroupBlacklist();

    const QString &groupId() const { return m_groupId; }
    QString status() const { return m_loaded ? QStringLiteral("success") : QStringLiteral("loading"); }
    QVariantList rows() const;
    const QList<GroupBlackUserData> &blacklistRows() const { return m_rows; }
    bool busy() const { return m_busy; }
    QVariantList pickerCandidates() const;
    QVariantMap group() const;

    // Reads the group and its roster for the picker; pickerReady once read
    // (nothing without a stored group). False when not opened.
    QCoro::Task<bool> openBlockPicker();
    Q_INVOKABLE void startBlockPicker();
    // False when nothing changed on the server (busy, not a candidate,
    // already blocked here, a refusal or a failure).
    QCoro::Task<bool> blockGroupMember(QString userId);
    QCoro::Task<bool> unblockGroupMember(QString userId);
    Q_INVOKABLE void startBlock(const QString &userId);
    Q_INVOKABLE void startUnblock(const QString &userId);

Q_SIGNALS:
    void rowsChanged();
    void busyChanged();
    void pickerChanged();
    void pickerReady();
    // The block was stored: the question and the picker close.
    void blocked();

private:
    void setBusy(bool busy);

    ChatDatabase *m_db = nullptr;
    QString m_groupId;
    bool m_started = false;
    bool m_loaded = false;
    bool m_busy = false;
    quint64 m_loadTicket = 0;
    quint64 m_pickerTicket = 0;
    QList<GroupBlackUserData> m_rows;
    std::optional<FriendInfoData> m_group;
    QList<GroupMemberRow> m_pickerRoster;
};

} // namespace quorvi
