/*
 * Runs the sign-in sync as a chain of coroutines and keeps the group rosters on a second,
 * independent track. runChatSync reads the user id, then runSteps passes the snapshot rows and
 * read positions into syncChatHistory, which decides for each conversation where pullHistory
 * starts. Errors travel upwards as ChatSyncError texts that already carry their step, and
 * runChatSync or runRosterSync logs them. Roster syncs fetch side by side but share one write
 * queue, which drainRosterWrites empties one write at a time. The flag m_stopped guards the entry
 * points, while retired awaits end the coroutines that are already suspended.
 */
#include "chatsyncservice.h"

#include "applogger.h"
#include "chatevents.h"
#include "chatids.h"
#include "chatsyncstorage.h"
#include "eventbus.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "unreadcountservice.h"
#include "userstore.h"

#include <QHash>

namespace quorvi {

namespace {

// An ApiError with a non-zero status gives, for 503, "request failed (HTTP 503): " followed by its
// own text; with status 0 the bracket is left out. Other exceptions give their what() unchanged.
std::string causeText(const std::exception &e)
{
    if (const auto *api = dynamic_cast<const ApiError *>(&e)) {
        std::string text = "request failed";
        if (api->httpStatus)
            text += " (HTTP " + std::to_string(api->httpStatus) + ")";
        return text + ": " + e.what();
    }
    return e.what();
}

// Throws the failure of one call of a step as the step's error (a step's
// error from a nested call as it is).
[[noreturn]] void failStep(const QString &step, const AwaitedFailure &failure)
{
    try {
        // Rethrowing is how the stored failure gets its type back, so the handlers below can sort
        // it. ChatSyncError must be caught before std::exception, its base, or a nested step's
        // text would get a second step name in front.
        failure.rethrow();
    } catch (const ChatSyncError &) {
        throw;
    } catch (const std::exception &e) {
        throw ChatSyncError(step.toStdString() + ": " + causeText(e));
    } catch (...) {
    }
    throw ChatSyncError(step.toStdString() + ": unknown error");
}

// The value of one call of a step; its failure is the step's error.
template <typename T>
T stepValue(Awaited<T> &&outcome, const QString &step)
{
    if (!outcome)
        failStep(step, outcome);
    // The value is moved out, so the outcome passed in is spent afterwards; callers hand it over
    // with std::move.
    return *std::move(outcome);
}

// A call of a step whose value is not needed; its failure is the step's error.
void stepDone(const AwaitedFailure &outcome, const QString &step)
{
    if (outcome.error())
        failStep(step, outcome);
}

// A mapping of a page; its failure is the step's error.
template <typename F>
auto mappedInStep(const QString &step, F &&map)
{
    // Turns a ChatMappingError from the record mappers into an error that names the conversation.
    // The mappers themselves know only the field that failed.
    try {
        return map();
    } catch (const std::exception &e) {
        throw ChatSyncError(step.toStdString() + ": " + causeText(e));
    }
}

// Adapts a task that yields a number to the Task<> that RosterWrite::write must return. The task
// is taken by value so that this coroutine's frame owns it while suspended.
QCoro::Task<> withoutCount(QCoro::Task<qint64> write)
{
    co_await std::move(write);
}

QString conversationStep(const QString &conversationId)
{
    return QStringLiteral("history of conversation %1").arg(conversationId);
}

QString rosterStep(const QString &groupId)
{
    return QStringLiteral("roster of group %1").arg(groupId);
}

} // namespace

ChatSyncService::ChatSyncService(QObject *parent)
    : ChatSyncService(legacyApiProvider(), locator().find<ChatDatabase>(), locator().find<UserStore>(), parent)
{
}

// The provider is kept as a plain pointer and must outlive the service. The database and user
// store are held in QPointers, which turn null if those objects are deleted first.
ChatSyncService::ChatSyncService(const LegacyApiProvider &api, ChatDatabase *database, UserStore *users,
                                 QObject *parent)
    : QObject(parent), m_api(&api), m_database(database), m_users(users)
{
}

ChatSyncService::~ChatSyncService() = default;

void ChatSyncService::setSyncing(bool syncing)
{
    // The signal goes out only on a real change, so stop() may clear the flag whether or not a run
    // was going.
    if (m_syncing == syncing)
        return;
    m_syncing = syncing;
    Q_EMIT syncingChanged();
}

// Looked up anew for each use instead of being kept across awaits, because the QPointer can become
// null while a coroutine is suspended. Inside a step the throw ends the run like any other
// failure.
ChatDatabase &ChatSyncService::database() const
{
    if (!m_database)
        throw ChatSyncError("no chat database is registered");
    return *m_database;
}

void ChatSyncService::stop()
{
    if (m_stopped)
        return;
    // Set before anything else, so that code reacting to the cleared queue, the retired awaits or
    // syncingChanged cannot start a new run or queue another write.
    m_stopped = true;
    m_rosterWrites.clear();
    // Every run and roster sync ends at its next await.
    retireAwaits(this);
    // A run retired at its await never reaches its own setSyncing(false), so the flag has to be
    // cleared here.
    setSyncing(false);
    qCDebug(lcChat) << "sync: stopped";
}

QCoro::Task<> ChatSyncService::runChatSync()
{
    if (m_stopped || m_syncing)
        co_return;
    // Kept in a member because later steps need it: chatSnapshotRow builds channel ids from it,
    // and the group mapping uses it for channels and mentions. A missing user store counts as no
    // id.
    m_userId = m_users ? m_users->readUserValue<QString>(UserStoreKey::id).value_or(QString()) : QString();
    if (m_userId.isEmpty()) {
        qCInfo(lcChat) << "sync: no signed-in user id is stored; nothing to sync";
        co_return;
    }
    setSyncing(true);
    // Ends here, silently, when the service was stopped or deleted meanwhile.
    QUORVI_AWAIT_ALIVE(const auto run, runSteps());
    // Cleared before the outcome is looked at, so a failed run also lets a later call start again.
    setSyncing(false);
    if (!run) {
        qCCritical(lcChat).noquote() << "sync: failed at the" << run.errorText();
        co_return;
    }
    fireEvent(ChatSyncFinishedEvent{});
    qCDebug(lcChat) << "sync: finished";
}

QCoro::Task<> ChatSyncService::runSteps()
{
    QUORVI_AWAIT_ALIVE(const auto contacts, syncContacts());
    // The steps name themselves in their errors, so a plain rethrow is enough here. Only the read
    // positions, whose fetch is a bare request, get their step name from stepValue below.
    contacts.rethrow();
    QUORVI_AWAIT_ALIVE(auto conversations, syncConversationSnapshots());
    conversations.rethrow();
    QUORVI_AWAIT_ALIVE(auto readPositions, fetchReadPositions());
    QList<GroupSnapshot> positions = stepValue(std::move(readPositions), QStringLiteral("group read positions"));
    // The read positions must be known before any group message is mapped, since they decide each
    // message's isRead when its row is built.
    QUORVI_AWAIT_ALIVE(const auto history, syncChatHistory(std::move(positions), *std::move(conversations)));
    history.rethrow();
}

QCoro::Task<> ChatSyncService::syncContacts()
{
    const LegacyApiProvider &api = *m_api;
    // Both lists asked for at once.
    auto friendsCall = fetchMyFriends(api);
    auto groupsCall = fetchMyGroups(api);
    // Both replies are awaited before either is checked. If both calls failed, the friend list's
    // error is the one reported.
    QUORVI_AWAIT_ALIVE(auto friendsReply, std::move(friendsCall));
    QUORVI_AWAIT_ALIVE(auto groupsReply, std::move(groupsCall));
    const QList<ServerFriend> friends = stepValue(std::move(friendsReply), QStringLiteral("contacts (friend list)"));
    const QList<ServerGroup> groups = stepValue(std::move(groupsReply), QStringLiteral("contacts (group list)"));

    // Started before the contact rows are stored. Each call returns once its coroutine first
    // suspends, so the rosters go on beside this step, and their failures do not reach it.
    for (const ServerGroup &g : groups)
        startGroupMembersSync(g.id);

    // Collects friend and group ids alike, because both kinds are contact rows. With the group ids
    // left out, clearStaleFriendFlags would treat the groups just stored as stale.
    QStringList ids;
    QList<FriendInfoCompanion> rows;
    ids.reserve(friends.size() + groups.size());
    rows.reserve(friends.size() + groups.size());
    for (const ServerFriend &f : friends) {
        ids << f.friendId;
        rows << friendRowFromServer(f);
    }
    for (const ServerGroup &g : groups) {
        ids << g.id;
        rows << groupRowFromServer(g);
    }
    const QString step = QStringLiteral("contacts");
    // The batch function borrows rows, so rows has to stay a local of this coroutine until the
    // await is over.
    QUORVI_AWAIT_ALIVE(const auto stored,
                       database().runInBatch([&rows](ChatBatch &b) { upsertContacts(b, rows); }));
    stepDone(stored, step);
    QUORVI_AWAIT_ALIVE(const auto cleared, database().clearStaleFriendFlags(ids));
    stepDone(cleared, step);
    qCDebug(lcChat) << "sync: contacts stored:" << friends.size() << "friends," << groups.size() << "groups";
    fireEvent(ContactsSyncedEvent{});
}

QCoro::Task<QList<ChatSnapInfoCompanion>> ChatSyncService::syncConversationSnapshots()
{
    const QString step = QStringLiteral("conversation snapshots");
    QUORVI_AWAIT_ALIVE_OR({}, auto reply, fetchChatSnapshots(*m_api));
    const QList<ChatSnapshot> snapshots = stepValue(std::move(reply), step);
    QList<ChatSnapInfoCompanion> rows;
    rows.reserve(snapshots.size());
    for (const ChatSnapshot &s : snapshots)
        rows << chatSnapshotRow(s, m_userId);
    QUORVI_AWAIT_ALIVE_OR({}, const auto stored,
                          database().runInBatch([&rows](ChatBatch &b) { upsertChatSnapshots(b, rows); }));
    stepDone(stored, step);
    fireEvent(ConversationSnapshotsSyncedEvent{});
    // The rows just stored are handed on, so the history step works with the same channel ids and
    // last message ids without reading them back.
    co_return rows;
}

QCoro::Task<QList<GroupSnapshot>> ChatSyncService::fetchReadPositions()
{
    // Not a coroutine itself: it passes the request's task straight on, and runSteps awaits it and
    // names the step.
    return fetchGroupSnapshots(*m_api);
}

QCoro::Task<> ChatSyncService::syncChatHistory(QList<GroupSnapshot> groupSnapshots,
                                               QList<ChatSnapInfoCompanion> conversations)
{
    for (const ChatSnapInfoCompanion &conversation : conversations) {
        // chatSnapshotRow filled these three: the channel id, the other side (a user or a group)
        // and the snapshot's message id. The last one is the mark the stored history is measured
        // against.
        const QString id = *conversation.id;
        const QString peer = *conversation.userId;
        const QString lastMsgId = *conversation.lastMsgId;
        qCDebug(lcChat).noquote() << "sync:chatRecord:read:[" + id + "]";
        const QString step = conversationStep(id);
        QUORVI_AWAIT_ALIVE(auto contactRead, database().getFriendInfoById(peer));
        const std::optional<FriendInfoData> contact = stepValue(std::move(contactRead), step);
        // A conversation without a contact row is passed over, since only the contact tells
        // whether to ask for private or group history. It is not an error.
        if (!contact)
            continue;
        QUORVI_AWAIT_ALIVE(auto newestRead, database().getNewestChannelRecord(id));
        const std::optional<ChatRecordData> newest = stepValue(std::move(newestRead), step);
        QString cursor;
        // With "120" as the newest stored id and "150" in the snapshot, the pull asks for what
        // follows "120". With "150" stored, or something later, no request is made. With nothing
        // stored the cursor stays empty and the whole history is pulled.
        if (!newest) {
            qCDebug(lcChat).noquote() << "sync:chatRecord:full:[" + id + "]";
        } else if (compareServerIds(newest->serverId, lastMsgId) >= 0) {
            qCDebug(lcChat).noquote() << "sync:chatRecord:noSync:[" + id + "]";
            continue;
        } else {
            qCDebug(lcChat).noquote() << "sync:chatRecord:add:[" + id + "]";
            cursor = newest->serverId;
        }
        if (!contact->isGroup) {
            QUORVI_AWAIT_ALIVE(const auto pulled, syncPrivateHistory(peer, cursor, id));
            // One conversation's failure leaves the loop, so the conversations after it are not
            // tried in this run.
            pulled.rethrow();
        } else {
            // Stays empty when the server sent no position for this group; the first match is used
            // otherwise.
            QString readPosition;
            for (const GroupSnapshot &g : groupSnapshots) {
                if (g.groupId == peer) {
                    readPosition = g.lastMsgId;
                    break;
                }
            }
            QUORVI_AWAIT_ALIVE(const auto pulled, syncGroupHistory(peer, cursor, readPosition, id));
            pulled.rethrow();
        }
    }
    fireEvent(ChatHistorySyncedEvent{});
    // The badges count what is stored: the history just written holds
    // unread messages their count at sign-in (before the pull) did not see.
    if (locator().isRegistered<UnreadCountService>())
        locator().find<UnreadCountService>()->startChatRefresh();
}

template <typename Record, typename Fetch, typename Map>
QCoro::Task<> ChatSyncService::pullHistory(QString conversationId, QString cursor, Fetch fetch, Map map)
{
    const QString step = conversationStep(conversationId);
    // Every cursor this pull has asked with: a page ending on one of them
    // makes no progress, and asking again would loop.
    QSet<QString> asked{cursor};
    // Ends normally on an empty page. The page size is not looked at, so even a short page is
    // followed by one more request.
    for (;;) {
        QUORVI_AWAIT_ALIVE(auto reply, fetch(cursor));
        const QList<Record> page = stepValue(std::move(reply), step);
        if (page.isEmpty())
            break;
        const QString next = page.last().id;
        // Starting from "10", a page ending on "20" moves the cursor to "20". If the next page
        // ends on "20" or "10" again, the loop stops, and that page is not stored because this
        // test comes before the write.
        if (asked.contains(next)) {
            qCWarning(lcChat).noquote() << "sync:chatRecord:stalled:[" + conversationId + "]"
                                        << "a page ended on a message already asked after; the pull ends here";
            break;
        }
        // The whole page is mapped before anything is written, so one bad record keeps its entire
        // page out of the database.
        QList<ChatRecordCompanion> rows = mappedInStep(step, [&] {
            QList<ChatRecordCompanion> out;
            out.reserve(page.size());
            for (const Record &r : page)
                out << map(r);
            return out;
        });
        // The rows are moved out when the batch function runs, so it may run only once for each
        // page.
        QUORVI_AWAIT_ALIVE(const auto stored, database().runInBatch([&rows](ChatBatch &b) {
            upsertHistoryPage(b, std::move(rows));
        }));
        stepDone(stored, step);
        asked.insert(next);
        // Moves on only after the page is stored. A later run resumes from the newest stored
        // message, so storing a later page ahead of an earlier one would leave a gap that is never
        // asked for again.
        cursor = next;
    }
}

QCoro::Task<> ChatSyncService::syncPrivateHistory(QString peerId, QString cursor, QString conversationId)
{
    const LegacyApiProvider &api = *m_api;
    // This function returns at once while the pull goes on, so the fetch function keeps its own
    // copy of peerId. A reference to the parameter would dangle at the first resumption.
    return pullHistory<ServerChatRecord>(
        std::move(conversationId), std::move(cursor),
        [&api, peerId](const QString &from) { return fetchPrivateHistoryPage(api, peerId, from); },
        [](const ServerChatRecord &r) { return chatRecordFromServer(r); });
}

QCoro::Task<> ChatSyncService::syncGroupHistory(QString groupId, QString cursor, QString readPosition,
                                                QString conversationId)
{
    const LegacyApiProvider &api = *m_api;
    return pullHistory<ServerGroupRecord>(
        std::move(conversationId), std::move(cursor),
        [&api, groupId](const QString &from) { return fetchGroupHistoryPage(api, groupId, from); },
        [readPosition, me = m_userId](const ServerGroupRecord &r) {
            return chatRecordFromServerGroup(r, readPosition, me);
        });
}

// ---- Rosters ----

void ChatSyncService::startGroupMembersSync(const QString &groupId)
{
    if (m_stopped)
        return;
    // The returned task is dropped on purpose: a QCoro coroutine keeps running after its Task
    // object is gone.
    runRosterSync(groupId);
}

// Takes the id by value because the caller's string may be gone by the time this resumes.
QCoro::Task<> ChatSyncService::runRosterSync(QString groupId)
{
    // Nobody awaits this one: it logs its own failure.
    QUORVI_AWAIT_ALIVE(const auto done, syncGroupMembers(groupId));
    if (!done)
        qCCritical(lcChat).noquote() << "sync: failed at the" << done.errorText();
}

QCoro::Task<> ChatSyncService::syncGroupMembers(QString groupId)
{
    if (m_stopped)
        co_return;
    // Numbers the sync, not the group. Two syncs of one group get different numbers, so a failed
    // write of one does not drop the writes of the other.
    const quint64 roster = ++m_lastRoster;
    const QString step = rosterStep(groupId);
    qCDebug(lcChat).noquote() << "sync:groupMember:read:[" + groupId + "]";
    // The list is what the prune receives; the set beside it only makes the duplicate test fast.
    QStringList seen;
    QSet<QString> seenSet;
    bool complete = true;
    for (int page = 1;; ++page) {
        QUORVI_AWAIT_ALIVE(auto reply, fetchGroupMembersPage(*m_api, groupId, page));
        const QList<GroupMember> members = stepValue(std::move(reply), step);
        // Page writes are not awaited here, so a failed one shows only as this number in
        // m_failedRosters. Looking after each fetch stops the paging early.
        if (m_failedRosters.contains(roster))
            throw ChatSyncError(step.toStdString() + ": a page could not be stored");
        // Counts the ids not met before. If page 2 repeats all 50 members of page 1, added is 0
        // and the loop ends; a single new id is enough to go on.
        qsizetype added = 0;
        for (const GroupMember &m : members) {
            if (!seenSet.contains(m.userId)) {
                seenSet.insert(m.userId);
                seen << m.userId;
                ++added;
            }
        }
        if (!members.isEmpty() && added == 0) {
            qCWarning(lcChat).noquote() << "sync:groupMember:stalled:[" + groupId + "]"
                                        << "page" << page << "adds no new member; the pull ends here, unpruned";
            complete = false;
            break;
        }
        if (!members.isEmpty()) {
            // The write may run long after this iteration, so members and groupId are copied into
            // it.
            queueRosterWrite({roster, groupId, [members, groupId](ChatDatabase &db) {
                                  return db.runInBatch(
                                      [&](ChatBatch &b) { upsertRosterPage(b, members, groupId); });
                              }});
        }
        // With pages of 50, a group of 120 ends at page 3 with 20 members. A group of exactly 100
        // ends at an empty page 3, which queues nothing but still counts as complete.
        if (members.size() < kGroupMembersPageSize)
            break;
    }
    if (complete) {
        // Queued last, so it comes after this roster's page writes, and seen then holds the ids of
        // all pages.
        queueRosterWrite({roster, groupId, [seen, groupId](ChatDatabase &db) {
                              return withoutCount(db.pruneGroupMembers(groupId, seen));
                          }});
    }
    qCDebug(lcChat).noquote() << "sync:groupMember:complete:[" + groupId + "]";
    // Marks the end of the fetching. The queued writes may still be waiting, which
    // writingRosters() tells.
    fireEvent(GroupMembersSyncedEvent{});
}

void ChatSyncService::queueRosterWrite(RosterWrite write)
{
    if (m_stopped)
        return;
    m_rosterWrites.push_back(std::move(write));
    // Only one drain runs at a time, which keeps the writes of all rosters in the order they were
    // queued. A running drain picks up the new entry by itself.
    if (!m_drainingRosterWrites)
        drainRosterWrites();
}

QCoro::Task<> ChatSyncService::drainRosterWrites()
{
    m_drainingRosterWrites = true;
    while (!m_stopped && !m_rosterWrites.empty() && m_database) {
        // Taken off the queue before the await, because the queue may grow or be cleared
        // meanwhile. Keeping it in next also keeps alive the data its function captured until the
        // write ends.
        RosterWrite next = std::move(m_rosterWrites.front());
        m_rosterWrites.pop_front();
        // A write already handed to the database completes; the queue
        // behind it ends with the service.
        QUORVI_AWAIT_ALIVE(const auto written, next.write(*m_database));
        if (!written) {
            // The rest of that roster sync is dropped: its prune must not
            // run over pages that were not stored.
            qCCritical(lcChat).noquote() << "sync: failed at the" << rosterStep(next.groupId) << ":"
                                         << written.errorText();
            m_failedRosters.insert(next.roster);
            // If roster 7 fails on its second page, its waiting pages and prune go, while entries
            // of roster 8 keep their place.
            std::erase_if(m_rosterWrites, [&](const RosterWrite &w) { return w.roster == next.roster; });
        }
    }
    m_drainingRosterWrites = false;
}

} // namespace quorvi
