#pragma once

// The chat's history sync: once per sign-in it fills the signed-in user's
// chat database from the server, step by step, announcing each finished
// step on appEventBus (chatevents.h):
//
//   1. contacts: the friend list and the group list, fetched together; a
//      roster sync started for every group (not awaited); all of them
//      stored in one batch; every other contact's friend flag cleared;
//      ContactsSyncedEvent;
//   2. conversation snapshots: stored in one batch (ConversationSnapshotsSyncedEvent);
//   3. the group read positions;
//   4. history: for each conversation with a contact row, the messages after
//      the newest one stored (serverId order, chatids.h), page by page, each
//      page one batch committed before the next request;
//      ChatHistorySyncedEvent;
//   5. ChatSyncFinishedEvent.
//
// A failed request, a refusal, a malformed record, an unparsable time or a
// database error ends the run at that step with one error line naming the
// step and the conversation; what was committed before stays; nothing is
// shown. A roster sync (pages of 50, then the prune of members not seen)
// runs beside the run; its failure ends it alone. A history page whose last
// id was already a cursor of its pull, or a roster page that adds no new
// member, ends that pull with a log line instead of looping (the roster is
// then not pruned: it may be incomplete).
//
// Sign-out (stop(), the service's before-removal step) ends the run and
// every roster sync at their next await (every await goes through the
// liveness helper, liveawait.h): nothing further is requested or written;
// queued roster batches and prunes are dropped (a batch already handed to
// the database completes).

#include "chatdatabase.h"
#include "chatsyncapi.h"
#include "chatsyncrecords.h"
#include "liveawait.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <deque>
#include <functional>

namespace quorvi {

class UserStore;

class ChatSyncService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the per-user service of the session")
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)
public:
    // Finds the legacy provider ("ApiProviderOld"), ChatDatabase and
    // UserStore in the service locator.
    explicit ChatSyncService(QObject *parent = nullptr);
    ChatSyncService(const LegacyApiProvider &api, ChatDatabase *database, UserStore *users,
                    QObject *parent = nullptr);
    ~ChatSyncService() override;

    // True while runChatSync runs.
    bool syncing() const { return m_syncing; }
    // The signed-in user's id as the last run read it ("" before a run).
    const QString &userId() const { return m_userId; }

    // The sign-in sync. Reads the user id from the session store (none
    // stored: nothing is done); completes normally in every case, its
    // failure logged. A call while a run is going does nothing.
    QCoro::Task<> runChatSync();

    // One group's roster: pages of 50 from page 1 until a shorter one, each
    // page's profiles and memberships queued as one batch (not awaited),
    // then the prune of the memberships not seen, then
    // GroupMembersSyncedEvent. Throws ChatSyncError when a page cannot be
    // fetched or read.
    QCoro::Task<> syncGroupMembers(QString groupId);
    // The same without waiting (the run's rosters, the group home page);
    // a failure is logged.
    void startGroupMembersSync(const QString &groupId);

    // Ends the run and every roster sync for good (sign-out).
    void stop();
    bool isStopped() const { return m_stopped; }
    // A roster write is queued or with the database (tests and diagnostics).
    bool writingRosters() const { return m_drainingRosterWrites || !m_rosterWrites.empty(); }

Q_SIGNALS:
    void syncingChanged();

private:
    // One write of a roster sync, queued behind the others.
    struct RosterWrite {
        quint64 roster = 0; // the roster sync it belongs to
        QString groupId;
        std::function<QCoro::Task<>(ChatDatabase &)> write;
    };

    void setSyncing(bool syncing);
    ChatDatabase &database() const;

    // Steps 1-4; throws ChatSyncError at the first failed step.
    QCoro::Task<> runSteps();
    QCoro::Task<> syncContacts();
    QCoro::Task<QList<ChatSnapInfoCompanion>> syncConversationSnapshots();
    QCoro::Task<QList<GroupSnapshot>> fetchReadPositions();
    QCoro::Task<> syncChatHistory(QList<GroupSnapshot> groupSnapshots, QList<ChatSnapInfoCompanion> conversations);
    QCoro::Task<> syncPrivateHistory(QString peerId, QString cursor, QString conversationId);
    QCoro::Task<> syncGroupHistory(QString groupId, QString cursor, QString readPosition, QString conversationId);
    // The page loop shared by both history pulls.
    template <typename Record, typename Fetch, typename Map>
    QCoro::Task<> pullHistory(QString conversationId, QString cursor, Fetch fetch, Map map);

    QCoro::Task<> runRosterSync(QString groupId);
    void queueRosterWrite(RosterWrite write);
    QCoro::Task<> drainRosterWrites();

    const LegacyApiProvider *m_api;
    QPointer<ChatDatabase> m_database;
    QPointer<UserStore> m_users;
    QString m_userId;
    bool m_syncing = false;
    bool m_stopped = false;

    quint64 m_lastRoster = 0;
    QSet<quint64> m_failedRosters;
    std::deque<RosterWrite> m_rosterWrites;
    bool m_drainingRosterWrites = false;
};

// The failure of one step of the sync: its text names the step and the
// conversation or group, and why (never a record's content).
class ChatSyncError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quorvi
