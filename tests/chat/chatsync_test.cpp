// The history sync against the sandbox: the steps and their events, what a
// second sign-in pulls, skipped conversations, a failure at each step,
// rosters and their prune, pulls that make no progress, and sign-out in the
// middle of a run and of a roster sync.

#include "chatdata.h"
#include "chatevents.h"
#include "chatids.h"
#include "chatsyncservice.h"
#include "eventbus.h"
#include "qtprinters.h"
#include "sandboxfixture.h"
#include "sessionservices.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

using namespace quorvi;
using namespace quorvi::test;
using sandbox::ChatBook;
using sandbox::ChatFault;
using sandbox::ChatSandbox;

namespace {

const QString kFriendsPath = sandbox::appPath(QStringLiteral("/api/mob/social/my-friends/get-myFriend-list"));
const QString kGroupsPath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-group/getGroupByUserId"));
const QString kSnapshotsPath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-msg/getChatSnap"));
const QString kReadPositionsPath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-group/getGroupSnap"));
const QString kPrivatePath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-msg/synchronizeChatHistory"));
const QString kGroupPath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-msg/synchronizeGroupHistory"));
// The group id and a slash follow this, so roster requests are recognised by how their path
// starts, while the other paths are compared whole.
const QString kRosterPrefix = sandbox::appPath(QStringLiteral("/api/mob/social/chats-group/getGroupMember/"));

// The chat's log lines while it lives, its debug lines switched on.
class ChatLog {
public:
    // Filter rules hold for the whole process, which is why the destructor clears them. Without
    // the debug rule the lines about skipped conversations might not be captured.
    ChatLog() { QLoggingCategory::setFilterRules(QStringLiteral("quorvi.chat.debug=true")); }
    ~ChatLog() { QLoggingCategory::setFilterRules(QString()); }
    QStringList errors() const { return m_capture.lines("quorvi.chat", QtCriticalMsg); }
    QStringList chatLines(QtMsgType type) const { return m_capture.lines("quorvi.chat", type); }

private:
    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // capture covers the whole time the filter rule is in force.
    LogCapture m_capture;
};

// The sync's events in the order they arrived.
struct EventLog : QObject {
    // One short name for each event, added on delivery. The list grows over all runs of a test
    // unless the test clears it.
    QStringList order;
    EventLog()
    {
        subs << appEventBus().subscribe<ContactsSyncedEvent>(this, [this](const auto &) { order << "contacts"; })
             << appEventBus().subscribe<ConversationSnapshotsSyncedEvent>(this, [this](const auto &) { order << "snapshots"; })
             << appEventBus().subscribe<ChatHistorySyncedEvent>(this, [this](const auto &) { order << "history"; })
             << appEventBus().subscribe<GroupMembersSyncedEvent>(this, [this](const auto &) { order << "roster"; })
             << appEventBus().subscribe<ChatSyncFinishedEvent>(this, [this](const auto &) { order << "finished"; });
    }
    // Roster syncs run beside the main steps, so their events may fall anywhere between the
    // others. Leaving them out gives a sequence that can be compared exactly.
    QStringList without(const QString &name) const
    {
        QStringList out = order;
        out.removeAll(name);
        return out;
    }
    // Declared after order and therefore destroyed before it, since the handlers write to that
    // list.
    SubscriptionList subs;
};

QString time(int minute)
{
    // The minute wraps at 60 so that any message id gives a valid time: 5 gives 10:05 and 101
    // gives 10:41. Times can therefore repeat or run backwards while ids go up, and the tests go
    // by the ids.
    return QStringLiteral("2024-03-05T10:%1:00").arg(minute % 60, 2, 10, QLatin1Char('0'));
}

class ChatSyncTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        me = signInAs(QStringLiteral("new@quorvi.test"), false);
        // The sync takes the user from this store. Without the entry it asks the server for
        // nothing, as NoStoredUserIdFetchesNothing shows.
        users->writeUserValue(UserStoreKey::id, me);
        // The file is named after the user id inside the temporary folder, which is the path
        // storedIds and count open by themselves.
        db = std::make_unique<ChatDatabase>(me, m_dir.path());
    }
    void TearDown() override
    {
        // Null when a derived fixture has already closed and dropped the database. Otherwise
        // closing has to come before the reset, while the object still exists.
        if (db)
            runTask(db->closeChatDatabase());
        db.reset();
        SandboxTest::TearDown();
    }

    ChatSandbox &chat() { return sandbox().state<ChatSandbox>(); }
    ChatBook &book() { return chat().bookFor(me); }

    // A friend with messages of the given ids, alternately theirs and mine.
    void friendWith(const QString &peer, const QStringList &ids)
    {
        book().addFriend(peer, QStringLiteral("Friend ") + peer);
        addMessages(peer, ids);
    }
    // Kept apart from friendWith so that a test can let new messages arrive for a friend who
    // exists already, between two runs.
    void addMessages(const QString &peer, const QStringList &ids)
    {
        // The parity of the id decides the direction, so a run of ids holds both sent and received
        // messages. The id also supplies the text and the time.
        for (const QString &id : ids)
            book().addPrivateMessage(me, peer, id.toInt() % 2 == 0, id, QStringLiteral("text"),
                                     QStringLiteral("message ") + id, time(id.toInt()));
    }
    void groupWith(const QString &groupId, int members, const QStringList &ids)
    {
        book().addGroup(groupId, QStringLiteral("Group ") + groupId, me);
        // Member ids start at 500000 plus 1000 times the group id: 7501000 for group 7001 and
        // 7502000 for 7002. Rosters of up to 1000 members thus share nobody but the signed-in
        // user.
        book().setRoster(groupId, members, 500000 + groupId.toLongLong() * 1000, me);
        for (const QString &id : ids)
            book().addGroupMessage(groupId, QString::number(500000 + groupId.toLongLong() * 1000), id,
                                   QStringLiteral("text"), QStringLiteral("group message ") + id, time(id.toInt()));
    }

    std::unique_ptr<ChatSyncService> newService()
    {
        // The service gets a plain pointer to the database, so db has to stay alive while a sync
        // made with it is running.
        return std::make_unique<ChatSyncService>(legacyApiProvider(), db.get(), users);
    }
    // One whole run, then the roster syncs it started until their writes are in.
    void runSync(int rosters = -1)
    {
        // A new service for each run, as at a new sign-in: what a second run knows about the first
        // can only come from the database.
        service = newService();
        runTask(service->runChatSync(), 30000);
        // A negative number skips the wait. The count covers the whole event log, not just this
        // run, so a test that needs an exact start clears the log first.
        if (rosters >= 0) {
            EXPECT_TRUE(waitUntil([&] { return events.order.count(QStringLiteral("roster")) >= rosters; }));
        }
        settle();
    }
    // Delivers the events published so far and waits until the roster
    // writes queued so far are in the database.
    void settle()
    {
        // Events are queued on the bus, so they are delivered first; a test that looked at the log
        // without this could miss the last ones.
        appEventBus().flush();
        EXPECT_TRUE(waitUntil([&] { return !service->writingRosters(); }));
    }

    QStringList storedIds(const QString &conversation)
    {
        // A second, read-only connection to the file, so the test sees what has really been
        // committed and not what the database object may hold in memory.
        SQLite::Database file(m_dir.filePath(me + QStringLiteral(".sqlite")).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(file, "SELECT serverId FROM chatRecord WHERE channelId = ?1");
        q.bind(1, conversation.toStdString());
        QStringList ids;
        while (q.executeStep())
            ids << QString::fromStdString(q.getColumn(0).getString());
        // The query sets no order, and text order would put 10 before 9. Sorting by number lets
        // the result be compared with range(), and repeats stay in the list, so a message stored
        // twice shows up.
        std::sort(ids.begin(), ids.end(), serverIdLess);
        return ids;
    }
    // A count in the file; 0 when nothing was ever written.
    qint64 count(const std::string &sql)
    {
        // Opening a missing file read-only throws, and a run that fails at the first step may
        // leave no file at all.
        if (!QFile::exists(m_dir.filePath(me + QStringLiteral(".sqlite"))))
            return 0;
        SQLite::Database file(m_dir.filePath(me + QStringLiteral(".sqlite")).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(file, sql);
        q.executeStep();
        return q.getColumn(0).getInt64();
    }
    // The cursors the history requests of one peer or group asked with.
    QStringList cursorsAskedFor(const QString &path, const QString &target)
    {
        QStringList out;
        // Private and group requests both carry their target under friendId, so one helper serves
        // both paths. The list reads as a trace of the pull: an empty first entry means a start
        // from the beginning, and each later one is the last id of the page before.
        for (const auto &r : sandbox().requestsTo(path))
            if (r.json().value(QStringLiteral("friendId")).toString() == target)
                out << r.json().value(QStringLiteral("lastMsgId")).toString();
        return out;
    }
    // The requests of the chat sync so far.
    qsizetype chatRequests()
    {
        qsizetype n = 0;
        for (const auto &r : sandbox().requests())
            n += r.path.contains(QStringLiteral("/api/mob/social/"));
        return n;
    }
    int rosterRequests(const QString &groupId)
    {
        int n = 0;
        // The closing slash is part of the match, so that a group whose id merely begins with the
        // same digits is not counted.
        for (const auto &r : sandbox().requests())
            if (r.path.startsWith(kRosterPrefix + groupId + QLatin1Char('/')))
                ++n;
        return n;
    }
    // Both ends are included, so range(10, 10) holds one id.
    static QStringList range(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString::number(i);
        return out;
    }
    QString channelWith(const QString &peer) { return buildChannelId(me, peer); }

    QString me;
    std::unique_ptr<ChatDatabase> db;
    std::unique_ptr<ChatSyncService> service;
    EventLog events;
    // Removed with the fixture, after TearDown has closed the database file inside it.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ChatSyncTest, StepsRunInOrderAndAnnounceThemselves)
{
    friendWith(QStringLiteral("12"), range(1, 3));
    groupWith(QStringLiteral("7001"), 5, range(4, 6));
    bool sawSyncing = false;
    service = newService();
    // The result is gathered with "or", because the last change sets the flag back to false and
    // would otherwise wipe out what was seen. The connection is made before the run starts, which
    // is why this test does not use runSync.
    QObject::connect(service.get(), &ChatSyncService::syncingChanged, service.get(),
                     [&] { sawSyncing = sawSyncing || service->syncing(); });
    runTask(service->runChatSync(), 30000);
    EXPECT_TRUE(waitUntil([&] { return events.order.contains(QStringLiteral("roster")); }));
    settle();
    EXPECT_TRUE(sawSyncing);
    EXPECT_FALSE(service->syncing());
    EXPECT_EQ(service->userId(), me);

    EXPECT_EQ(events.without(QStringLiteral("roster")),
              (QStringList{"contacts", "snapshots", "history", "finished"}));
    // Friends and groups first (together), the roster started from them,
    // then the snapshots, the read positions and the history.
    QStringList paths;
    for (const auto &r : sandbox().requests())
        paths << (r.path.startsWith(kRosterPrefix) ? QStringLiteral("roster") : r.path);
    paths.removeAll(QStringLiteral("roster"));
    // Each conversation takes two requests. The first brings the messages, the second asks from
    // the last id received and comes back empty, which ends the pull.
    EXPECT_EQ(paths, (QStringList{kFriendsPath, kGroupsPath, kSnapshotsPath, kReadPositionsPath, kPrivatePath,
                                  kPrivatePath, kGroupPath, kGroupPath}));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("12"))), range(1, 3));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("7001"))), range(4, 6));
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7001'"), 5);
}

TEST_F(ChatSyncTest, ASecondSignInPullsOnlyWhatIsNewAcrossNineToTenAndNinetyNineToAHundred)
{
    friendWith(QStringLiteral("12"), range(1, 10));  // stored newest: 10, not "9"
    friendWith(QStringLiteral("13"), range(1, 100)); // 100, not "99"
    friendWith(QStringLiteral("14"), range(1, 9));   // 9 against a snapshot of 10 is behind
    friendWith(QStringLiteral("15"), range(1, 5));
    groupWith(QStringLiteral("7001"), 3, range(90, 100));
    runSync(1);
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("13"))), range(1, 100));

    // New messages arrive; the snapshots move on.
    addMessages(QStringLiteral("12"), range(11, 12));
    addMessages(QStringLiteral("13"), range(101, 102));
    addMessages(QStringLiteral("14"), range(10, 10));
    book().addGroupMessage(QStringLiteral("7001"), QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("text"),
                           QStringLiteral("hundred and one"), time(0));
    // Drops the first run's requests so that the cursors below are those of the second run alone.
    sandbox().clearRequests();
    runSync(1);

    // The pull starts from the highest id stored, 10, gets 11 and 12, and asks once more from 12.
    // With ids compared as text the start would be 9, and message 10 would be fetched again.
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("12")), (QStringList{"10", "12"}));
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("13")), (QStringList{"100", "102"}));
    // The snapshot says 10 and the newest stored id is 9. As text 9 is the greater, and the
    // conversation would wrongly pass for up to date.
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("14")), (QStringList{"9", "10"}));
    // The snapshot's last message, 5, equals the newest one stored, so not even one request is
    // spent on it.
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("15")), QStringList()) << "up to date: not asked";
    EXPECT_EQ(cursorsAskedFor(kGroupPath, QStringLiteral("7001")), (QStringList{"100", "101"}));
    // Nothing stored twice.
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("12"))), range(1, 12));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("13"))), range(1, 102));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("14"))), range(1, 10));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("7001"))), range(90, 101));
}

TEST_F(ChatSyncTest, ConversationsWithoutAContactAreSkippedAndUnsentOnlyOnesPullInFull)
{
    friendWith(QStringLiteral("12"), range(1, 2));
    // The snapshot list names 404, but no friend or group does, so the sync has no contact for it.
    book().addStrangerSnapshot(QStringLiteral("404"), QStringLiteral("8"));
    friendWith(QStringLiteral("13"), range(3, 4));
    // A message sent from this device and never numbered.
    runTask(db->insertTableRow(chatRecordInsertCompanion(
        QStringLiteral("local-1"), QString(), me, QStringLiteral("13"), QStringLiteral("text"), QStringLiteral("hi"),
        100, QString(), QString(), 0, 0, false, channelWith(QStringLiteral("13")), QStringLiteral("none"),
        QDateTime::currentDateTime(), QString(), QString(), QString(), QString(), 1, false)));
    // Created before the run, because the skipped conversation is noted only in a debug line.
    ChatLog log;
    runSync();
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("404")), QStringList());
    EXPECT_TRUE(log.chatLines(QtDebugMsg).contains(QStringLiteral("sync:chatRecord:read:[%1]").arg(channelWith(QStringLiteral("404")))));
    // The unsent message has an empty server id and so gives no cursor. The pull has to start from
    // the beginning, or messages 3 and 4 would be missed.
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("13")), (QStringList{"", "4"}));
    // The unsent row stays beside the pulled ones; its empty id sorts first.
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("13"))), (QStringList{"", "3", "4"}));
    EXPECT_EQ(events.order.last(), QStringLiteral("finished"));
}

TEST_F(ChatSyncTest, NoStoredUserIdFetchesNothing)
{
    users->removeUserValue(QStringLiteral("userInfo.id"));
    // The entry was removed by its text key. This makes sure that it is the one the sync reads, as
    // the test would otherwise prove nothing.
    ASSERT_FALSE(users->readUserValue<QString>(UserStoreKey::id));
    // Gives the sync something it could fetch, so that an empty request list means that it did not
    // try.
    friendWith(QStringLiteral("12"), range(1, 2));
    runSync();
    EXPECT_TRUE(sandbox().requests().isEmpty());
    EXPECT_FALSE(service->syncing());
    EXPECT_TRUE(events.order.isEmpty());
}

// A failure at each step: the run ends there with one error line naming the
// step (and the conversation), what was committed before stays, no later
// step runs and the run never counts as finished.
TEST_F(ChatSyncTest, AFailureAtEachStepEndsTheRunThereKeepingEarlierPages)
{
    struct Case {
        const char *endpoint;
        ChatFault fault;
        const char *target; // "" any
        int page;
        const char *errorNames;       // in the error line
        QStringList events;           // fired (rosters aside)
        qint64 contacts;              // friendInfo rows
        qint64 messages;              // chatRecord rows
    };
    // Three contacts are two friends and one group. They are stored only once both lists are in,
    // so a fault in either leaves 0. History is stored page by page: conversation 12 brings 25
    // messages, and when 13 fails on its second page its first 20 stay, which makes 45. When 7001
    // fails, all 30 of 13 are in as well, which makes 55.
    const Case cases[] = {
        {"friends", ChatFault::refused, "", 0, "contacts (friend list)", {}, 0, 0},
        {"friends", ChatFault::missingKey, "", 0, "email: missing", {}, 0, 0}, // one bad friend fails them all
        {"groups", ChatFault::httpError, "", 0, "contacts (group list): request failed (HTTP 500)", {}, 0, 0},
        {"snapshots", ChatFault::malformedJson, "", 0, "conversation snapshots", {"contacts"}, 3, 0},
        {"readPositions", ChatFault::missingKey, "", 0, "group read positions", {"contacts", "snapshots"}, 3, 0},
        {"privateHistory", ChatFault::badTime, "13", 2, "10000213: time: not an ISO 8601", {"contacts", "snapshots"}, 3, 25 + 20},
        {"privateHistory", ChatFault::refused, "13", 1, "10000213: the server refused", {"contacts", "snapshots"}, 3, 25},
        {"groupHistory", ChatFault::missingKey, "7001", 1, "1000027001: record 0: senderId", {"contacts", "snapshots"}, 3, 25 + 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " / " + c.errorNames);
        // Every case starts from nothing: the server's books, its fault switches, the database
        // file and the event log are all renewed, so the counts belong to this case alone.
        chat().books.clear();
        chat().switches.clear();
        // The database is closed before its files are deleted. The -wal and -shm files go too,
        // since SQLite keeps pages and state of an open database in them.
        runTask(db->closeChatDatabase());
        db.reset();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(m_dir.filePath(me + QStringLiteral(".sqlite") + QLatin1String(suffix)));
        db = std::make_unique<ChatDatabase>(me, m_dir.path());
        events.order.clear();
        friendWith(QStringLiteral("12"), range(1, 25));
        friendWith(QStringLiteral("13"), range(26, 55));
        groupWith(QStringLiteral("7001"), 2, range(56, 60));
        book().setReadPosition(QStringLiteral("7001"), QStringLiteral("58"));
        chat().switches.insert(QString::fromLatin1(c.endpoint),
                               {c.fault, QString::fromLatin1(c.target), c.page, 0});
        ChatLog log;
        // Rosters start from the synced contacts. When the contacts fail there is none to wait
        // for, and waiting for one would run into the time limit.
        runSync(c.contacts ? 1 : 0);
        EXPECT_EQ(events.without(QStringLiteral("roster")), c.events);
        EXPECT_FALSE(service->syncing());
        // An assertion, because the next line takes the first entry and needs the list not to be
        // empty.
        ASSERT_EQ(log.errors().size(), 1) << log.errors().join(QLatin1Char('\n')).toStdString();
        const QString error = log.errors().first();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.errorNames))) << error.toStdString();
        // All message texts made by the fixture contain this word and blank, the group ones as
        // well, so any text that leaked into the log line would match.
        EXPECT_FALSE(error.contains(QStringLiteral("message "))) << "no record's content";
        EXPECT_EQ(count("SELECT count(*) FROM friendInfo"), c.contacts);
        EXPECT_EQ(count("SELECT count(*) FROM chatRecord"), c.messages);
    }
}

TEST_F(ChatSyncTest, RostersOfFiftyFiftyOneAndAHundredTwentyThenThePrune)
{
    groupWith(QStringLiteral("7001"), 50, {});
    groupWith(QStringLiteral("7002"), 51, {});
    groupWith(QStringLiteral("7003"), 120, {});
    // A member who has left 7001 since the last sync, and one of a group
    // the user is no longer in.
    runTask(db->insertTableRow(groupAndUserInsertCompanion(QStringLiteral("7001"), QStringLiteral("999"), -1, QStringLiteral("member"))));
    // This row is outside every roster fetched here, so it shows that a prune is limited to the
    // group whose roster has just been read.
    runTask(db->insertTableRow(groupAndUserInsertCompanion(QStringLiteral("7999"), QStringLiteral("999"), -1, QStringLiteral("member"))));
    runSync(3);
    // A page holds 50 members, and only a shorter one ends the pull: 50 members need an empty
    // second page, 51 a second page of one, and 120 pages of 50, 50 and 20.
    EXPECT_EQ(rosterRequests(QStringLiteral("7001")), 2) << "a full page of 50 asks for the next";
    EXPECT_EQ(rosterRequests(QStringLiteral("7002")), 2);
    EXPECT_EQ(rosterRequests(QStringLiteral("7003")), 3);
    // Waits, as the prune that removes member 999 may land after the first counts could be taken.
    EXPECT_TRUE(waitUntil([&] { return count("SELECT count(*) FROM groupAndUser WHERE id = '7001'") == 50; }));
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7002'"), 51);
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7003'"), 120);
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7999'"), 1) << "another group's rows stay";
    // The user is in all three groups but has one profile row, so 221 memberships give 219
    // profiles.
    EXPECT_EQ(count("SELECT count(*) FROM groupMemberInfo"), 50 + 51 + 120 - 2) << "the user's own profile once";
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7003' AND userRole = 9"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM groupAndUser WHERE id = '7003' AND userRole = -5"), 57);

    // The group home page's own roster sync, with the service's writer.
    book().setRoster(QStringLiteral("7002"), 3, 800000);
    runTask(service->syncGroupMembers(QStringLiteral("7002")));
    EXPECT_TRUE(waitUntil([&] { return count("SELECT count(*) FROM groupAndUser WHERE id = '7002'") == 3; }));
}

TEST_F(ChatSyncTest, PullsThatMakeNoProgressEndWithALogLine)
{
    friendWith(QStringLiteral("12"), range(1, 45));
    friendWith(QStringLiteral("13"), range(46, 47));
    groupWith(QStringLiteral("7001"), 120, {});
    runTask(db->insertTableRow(groupAndUserInsertCompanion(QStringLiteral("7001"), QStringLiteral("999"), -1, QStringLiteral("member"))));
    // The fault applies to page 2 only. Page 1 has to be stored first, to show that a stalled pull
    // keeps what it already has.
    chat().switches.insert(QStringLiteral("privateHistory"), {ChatFault::repeatCursor, QStringLiteral("12"), 2, 0});
    chat().switches.insert(QStringLiteral("roster"), {ChatFault::repeatCursor, QStringLiteral("7001"), 2, 0});
    ChatLog log;
    runSync(1);
    // Page 2 of 12 ends on its own cursor: not stored, the pull ends, the
    // run goes on.
    EXPECT_EQ(cursorsAskedFor(kPrivatePath, QStringLiteral("12")), (QStringList{"", "20"}));
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("12"))), range(1, 20));
    // The conversation after the stalled one is still pulled in full.
    EXPECT_EQ(storedIds(channelWith(QStringLiteral("13"))), range(46, 47));
    EXPECT_EQ(events.without(QStringLiteral("roster")), (QStringList{"contacts", "snapshots", "history", "finished"}));
    // Page 2 of the roster repeats page 1: the pull ends, nothing is pruned.
    EXPECT_EQ(rosterRequests(QStringLiteral("7001")), 2);
    // 50 members from page 1 plus 999, who is not on the roster. Pruning against an incomplete
    // roster would delete members who are merely on a later page, so nothing is removed.
    EXPECT_TRUE(waitUntil([&] { return count("SELECT count(*) FROM groupAndUser WHERE id = '7001'") == 51; }));
    const QStringList warnings = log.chatLines(QtWarningMsg);
    // One line for the private history and one for the roster.
    EXPECT_EQ(warnings.filter(QStringLiteral("stalled")).size(), 2) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.errors().isEmpty());
}

// Sign-out through the app's own switch: the per-user services as sign-in
// registers them, over the chat database in the app's data folder.
class ChatSyncSignOutTest : public ChatSyncTest {
protected:
    void SetUp() override
    {
        ChatSyncTest::SetUp();
        // The base fixture opens a database in its temporary folder, but the services registered
        // at sign-in open their own. The first is closed and dropped so that only the app's file
        // is in play.
        runTask(db->closeChatDatabase());
        db.reset();
        removeAppFile();
    }
    void TearDown() override
    {
        removeSessionServices();
        // The condition is never true, so this simply runs the event loop for 50 ms and lets the
        // removed services finish before their file is deleted.
        waitUntil([] { return false; }, 50);
        removeAppFile();
        ChatSyncTest::TearDown();
    }
    QString appFile() const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(me + QStringLiteral(".sqlite"));
    }
    void removeAppFile()
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(appFile() + QLatin1String(suffix));
    }
    qint64 appCount(const std::string &sql)
    {
        // Unlike count(), this does not allow for a missing file: opening it would throw and fail
        // the test, since page 1 must have been written by now.
        SQLite::Database file(appFile().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(file, sql);
        q.executeStep();
        return q.getColumn(0).getInt64();
    }
    // Signs in (the start loads run the sync), waits for the held request,
    // signs out and lets the clean-up run.
    void signOutWhile(const std::function<bool()> &held)
    {
        app->setIsSignedIn(true);
        ASSERT_TRUE(locator().find<ChatSyncService>());
        ASSERT_TRUE(waitUntil(held, 10000));
        // A QPointer turns null when its object is destroyed, which is how the end of the clean-up
        // is noticed without touching the service.
        QPointer<ChatSyncService> running = locator().find<ChatSyncService>();
        app->setIsSignedIn(false);
        ASSERT_TRUE(waitUntil([&] { return running.isNull(); }, 5000)) << "the clean-up removed the service";
        // Counted once the service is gone, so any higher number later is a request made after the
        // sign-out.
        requestsAtSignOut = chatRequests();
    }
    // The page held at the sign-out is answered only now (an order of events,
    // never a real delay a loaded machine can outrun); then the client has a
    // moment to do what it must not.
    void answerHeldPageAfterSignOut()
    {
        sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
        // That nothing happens cannot be waited for as a condition, so the event loop runs for a
        // set time, during which a late request or write would have its chance.
        spin(stretchedMs(300));
    }
    qsizetype requestsAtSignOut = 0;
};

TEST_F(ChatSyncSignOutTest, DuringARunNothingMoreIsAskedOrWritten)
{
    friendWith(QStringLiteral("12"), range(1, 45));
    friendWith(QStringLiteral("13"), range(46, 50));
    // No fault here: the last value makes the server hold its answer to page 2 until the test
    // releases it.
    chat().switches.insert(QStringLiteral("privateHistory"), {ChatFault::none, QStringLiteral("12"), 2, 0, true});
    // The two cursors are the empty one and 20. The second request goes out only after page 1 has
    // been received, so the sign-out falls between the two pages.
    signOutWhile([&] { return cursorsAskedFor(kPrivatePath, QStringLiteral("12")).size() == 2; });
    answerHeldPageAfterSignOut(); // the held page arrives after the sign-out
    EXPECT_EQ(chatRequests(), requestsAtSignOut);
    EXPECT_EQ(appCount("SELECT count(*) FROM chatRecord"), 20) << "only the page before the sign-out";
    EXPECT_FALSE(events.order.contains(QStringLiteral("history")));
}

TEST_F(ChatSyncSignOutTest, DuringARosterSyncItsLaterPagesAndPruneNeverLand)
{
    groupWith(QStringLiteral("7001"), 120, {});
    chat().switches.insert(QStringLiteral("roster"), {ChatFault::none, QStringLiteral("7001"), 2, 0, true});
    // Two requests mean that page 1 has been answered and page 2 is being held.
    signOutWhile([&] { return rosterRequests(QStringLiteral("7001")) == 2; });
    answerHeldPageAfterSignOut();
    EXPECT_EQ(rosterRequests(QStringLiteral("7001")), 2);
    // The 50 rows of page 1 were written before the sign-out; the held page would have made it
    // 100.
    EXPECT_EQ(appCount("SELECT count(*) FROM groupAndUser WHERE id = '7001'"), 50) << "page 1 only, unpruned";
    EXPECT_FALSE(events.order.contains(QStringLiteral("roster")));
}

// The demo user's book: a sign-in fills the database, a second one finds
// everything up to date.
TEST_F(SandboxTest, TheDemoBookFillsTheChatDatabaseAndASecondSyncPullsNothing)
{
    const QString demo = signInAs(QStringLiteral("demo@quorvi.test"), false);
    users->writeUserValue(UserStoreKey::id, demo);
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it. This test uses the plain sandbox
    // fixture and therefore makes its own database and event log.
    ChatDatabase db(demo, dir.path());
    EventLog events;
    const ChatBook &book = sandbox().state<ChatSandbox>().bookFor(demo);
    // The expected number of rows is counted from the book itself, so the test need not change
    // when the demo data does.
    int messages = 0;
    for (const auto &h : book.privateHistory)
        messages += int(h.size());
    for (const auto &h : book.groupHistory)
        messages += int(h.size());
    {
        ChatSyncService sync(legacyApiProvider(), &db, users);
        runTask(sync.runChatSync(), 60000);
        // One roster event for each of the demo user's six groups. The event log is shared by both
        // runs, which is why the second one waits for twelve.
        ASSERT_TRUE(waitUntil([&] { return events.order.count(QStringLiteral("roster")) == 6; }, 10000));
        ASSERT_TRUE(waitUntil([&] { return runTask(db.selectGroupRosterExcluding(QStringLiteral("7003"), {})).size() == 120; }));
    }
    EXPECT_EQ(events.order.last(), QStringLiteral("finished"));
    const auto conversations = runTask(db.selectConversationList());
    // The 24 friends and the 6 groups each have a conversation.
    EXPECT_EQ(conversations.size(), 30);
    EXPECT_EQ(runTask(db.selectFriendsOrGroups(false)).size(), 24);
    EXPECT_EQ(runTask(db.selectFriendsOrGroups(true)).size(), 6);
    EXPECT_GT(runTask(db.selectUnreadMentionsByChannel(demo)).size(), 0);

    // Marks where the second run's requests begin; the earlier ones stay in the list and are
    // skipped by index below.
    const qsizetype before = sandbox().requests().size();
    {
        ChatSyncService sync(legacyApiProvider(), &db, users);
        runTask(sync.runChatSync(), 60000);
        ASSERT_TRUE(waitUntil([&] { return events.order.count(QStringLiteral("roster")) == 12; }));
        // The service leaves scope right after this, so its roster writes are waited for while it
        // is still alive.
        EXPECT_TRUE(waitUntil([&] { return !sync.writingRosters(); }));
    }
    int historyAsked = 0;
    // Contacts, snapshots and rosters are asked for again on every sign-in, so only the two
    // history paths are counted.
    for (qsizetype i = before; i < sandbox().requests().size(); ++i) {
        const QString path = sandbox().requests()[i].path;
        historyAsked += path == kPrivatePath || path == kGroupPath;
    }
    EXPECT_EQ(historyAsked, 0);
    SQLite::Database file(QDir(dir.path()).filePath(demo + QStringLiteral(".sqlite")).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(file, "SELECT count(*) FROM chatRecord");
    q.executeStep();
    // Equal to the book's total after two runs: every message is stored, and none of them twice.
    EXPECT_EQ(q.getColumn(0).getInt(), messages);
    runTask(db.closeChatDatabase());
}
