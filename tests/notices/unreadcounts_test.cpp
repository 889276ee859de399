// The unread counts behind the badges: the chat counts of a seeded chat
// database (own messages, reads, mentions, hidden conversations), the two
// server counts as the sandbox answers them (texts, faults, late answers),
// the start and resume order, the home frame's total, and what is left
// after sign-out.
#include "applifecycle.h"
#include "chatdatabase.h"
#include "homesources.h"
#include "noticedata.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "unreadcountservice.h"

#include <QTemporaryDir>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSystemPath = sandbox::appPath(QStringLiteral("/web-api/v1/notice/get-unread-sys-msg-count"));
const QString kFriendPath = sandbox::appPath(QStringLiteral("/web-api/v1/notice/get-unread-friend-msg-count"));

struct Message {
    const char *id;
    const char *channel;
    const char *sender;
    bool read = false;
    bool mentionsMe = false;
};

ChatRecordCompanion recordOf(const Message &m, qint64 second)
{
    const QString id = QString::fromLatin1(m.id);
    return chatRecordInsertCompanion(id, QStringLiteral("s") + id, QString::fromLatin1(m.sender), QStringLiteral("12"),
                                     QStringLiteral("text"), QStringLiteral("hello"), 100, QString(), QString(), 0, 0,
                                     m.read, QString::fromLatin1(m.channel), QStringLiteral("none"),
                                     QDateTime::fromSecsSinceEpoch(second), QString(), QString(), QString(), QString(), 1,
                                     m.mentionsMe);
}

class UnreadCountsTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(m_dbDir.isValid());
    }
    void TearDown() override
    {
        if (locator().isRegistered<ChatDatabase>())
            runTask(locator().find<ChatDatabase>()->closeChatDatabase());
        appLifecycle().setPaused(false);
        SandboxTest::TearDown();
    }

    // The demo user's chat database in a folder of this test, seeded, and
    // registered where sign-in puts its own (which then keeps this one).
    ChatDatabase *seedChatDatabase(const QString &userId, const std::vector<Message> &messages,
                                   const QStringList &hiddenConversations = {})
    {
        auto *db = locator().put(new ChatDatabase(userId, m_dbDir.path()), sessionPermanent());
        qint64 second = 1'700'000'000;
        runTask(db->runInBatch([&](ChatBatch &b) {
            for (const Message &m : messages)
                b.insert(recordOf(m, ++second));
            for (const QString &c : hiddenConversations)
                b.insert(chatSnapInfoInsertCompanion(c, userId, QString(), QDateTime::fromSecsSinceEpoch(second)));
        }));
        for (const QString &c : hiddenConversations)
            runTask(db->setConversationHidden(c, true));
        return db;
    }

    UnreadCountService *service() const
    {
        return locator().isRegistered<UnreadCountService>() ? locator().find<UnreadCountService>() : nullptr;
    }

    // Signs the demo user in and waits for the three start refreshes.
    UnreadCountService *signInDemo()
    {
        signIn(QStringLiteral("demo@quorvi.test"), QStringLiteral("100001"));
        UnreadCountService *s = service();
        EXPECT_TRUE(s);
        if (s)
            EXPECT_TRUE(waitUntil([&] { return sandbox().countTo(kSystemPath) == 1 && s->systemUnreadCount() > 0; }));
        return s;
    }

    // As the login does: the token, the user id in the session store, the switch.
    void signIn(const QString &email, const QString &userId)
    {
        users->writeUserValue(UserStoreKey::id, userId);
        signInAs(email);
    }

    sandbox::NoticeSandbox &notices() { return sandbox().state<sandbox::NoticeSandbox>(); }

    QTemporaryDir m_dbDir;
};

} // namespace

TEST_F(UnreadCountsTest, ChatCountsComeFromTheDatabase)
{
    // 100001 is the demo user. Conversation A: three unread from others, one
    // mentioning the user, plus the user's own unread message and a read one;
    // B: hidden, one unread; C: only the user's own and read messages; D: a
    // mention that was read.
    seedChatDatabase(QStringLiteral("100001"),
                     {{"a1", "A", "7"}, {"a2", "A", "8", false, true}, {"a3", "A", "7"}, {"a4", "A", "100001"},
                      {"a5", "A", "7", true}, {"b1", "B", "9"}, {"c1", "C", "100001"}, {"c2", "C", "5", true},
                      {"d1", "D", "5", true, true}},
                     {QStringLiteral("B")});
    UnreadCountService *s = signInDemo();
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitUntil([&] { return s->chatUnreadCount() == 4; }));
    EXPECT_EQ(s->unreadByChannel(), (QVariantMap{{"A", 3}, {"B", 1}}));
    EXPECT_EQ(s->mentionChannelIds(), QStringList{"A"});
    EXPECT_EQ(s->unreadCountOf(QStringLiteral("A")), 3);
    EXPECT_EQ(s->unreadCountOf(QStringLiteral("C")), 0);
    EXPECT_TRUE(s->hasUnreadMention(QStringLiteral("A")));
    EXPECT_FALSE(s->hasUnreadMention(QStringLiteral("D")));

    // The chat room marks A read and asks again: the three values follow.
    auto *db = locator().find<ChatDatabase>();
    runTask(db->markChannelRead(QStringLiteral("A"), QStringLiteral("100001")));
    int changes = 0;
    QObject guard;
    QObject::connect(s, &UnreadCountService::unreadByChannelChanged, &guard, [&] { ++changes; });
    runTask(s->refreshChatUnreadCounts());
    EXPECT_EQ(s->chatUnreadCount(), 1);
    EXPECT_EQ(s->unreadByChannel(), (QVariantMap{{"B", 1}}));
    EXPECT_TRUE(s->mentionChannelIds().isEmpty());
    EXPECT_EQ(changes, 1);

    // A closed database fails the refresh and leaves the values as they were.
    runTask(db->closeChatDatabase());
    EXPECT_THROW(runTask(s->refreshChatUnreadCounts()), ChatDbError);
    EXPECT_EQ(s->chatUnreadCount(), 1);
    EXPECT_EQ(s->unreadByChannel(), (QVariantMap{{"B", 1}}));
}

TEST_F(UnreadCountsTest, ServerCountsAreTextsReadSilently)
{
    seedChatDatabase(QStringLiteral("100001"), {});
    UnreadCountService *s = signInDemo();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->systemUnreadCount(), 6); // the demo's unread notices
    ASSERT_EQ(s->friendUnreadCount(), 2);

    struct Case {
        const char *name;
        sandbox::Reply reply;
        bool fails;
        int expected;
    };
    const Case cases[] = {
        {"a text holding 12", sandbox::Reply::ok(QStringLiteral("12")), false, 12},
        {"blanks around it", sandbox::Reply::ok(QStringLiteral(" 7 ")), false, 7},
        {"an empty text", sandbox::Reply::ok(QString()), false, 0},
        {"letters", sandbox::Reply::ok(QStringLiteral("12a")), false, 0},
        {"a negative count", sandbox::Reply::ok(QStringLiteral("-3")), false, 0},
        {"the JSON number 12", sandbox::Reply::ok(12), true, -1},
        {"no data", sandbox::Reply::ok(), true, -1},
        {"a refusal", sandbox::Reply::businessError(50010, QStringLiteral("resting")), true, -1},
        {"an HTTP failure", sandbox::Reply::html(500), true, -1},
        {"an unreadable body", sandbox::Reply::malformedJson(), true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Start each case from a known value the failures must keep.
        sandbox().setReply(kSystemPath, sandbox::Reply::ok(QStringLiteral("5")));
        sandbox().setReply(kFriendPath, sandbox::Reply::ok(QStringLiteral("5")));
        runTask(s->refreshSystemUnreadCount());
        runTask(s->refreshFriendUnreadCount());
        sandbox().setReply(kSystemPath, c.reply);
        sandbox().setReply(kFriendPath, c.reply);
        if (c.fails) {
            EXPECT_ANY_THROW(runTask(s->refreshSystemUnreadCount()));
            EXPECT_ANY_THROW(runTask(s->refreshFriendUnreadCount()));
            EXPECT_EQ(s->systemUnreadCount(), 5);
            EXPECT_EQ(s->friendUnreadCount(), 5);
        } else {
            runTask(s->refreshSystemUnreadCount());
            runTask(s->refreshFriendUnreadCount());
            EXPECT_EQ(s->systemUnreadCount(), c.expected);
            EXPECT_EQ(s->friendUnreadCount(), c.expected);
        }
    }
    EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(QStringLiteral(" | ")).toStdString();
    // Both count requests carry no body.
    EXPECT_TRUE(sandbox().lastRequestTo(kSystemPath)->body.isEmpty());
}

TEST_F(UnreadCountsTest, StartOrderTotalsAndLateAnswers)
{
    // Friend 2, chat 5, system 6: the subtotal is 7, the frame's total 13.
    seedChatDatabase(QStringLiteral("100001"), {{"a1", "A", "7"}, {"a2", "A", "7"}, {"b1", "B", "8"}, {"b2", "B", "8"},
                                                {"c1", "C", "9"}});
    UnreadCountService *s = signInDemo();
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitUntil([&] {
        return s->chatUnreadCount() == 5 && s->friendUnreadCount() == 2 && s->systemUnreadCount() == 6;
    }));
    EXPECT_EQ(s->unreadSubtotal(), 7);
    EXPECT_EQ(homesources::findUnreadCounts(), s);
    EXPECT_EQ(homesources::unreadTotal(s), 13);

    // The friend count goes out before the system count.
    QStringList order;
    for (const sandbox::RecordedRequest &r : sandbox().requests())
        if (r.path == kFriendPath || r.path == kSystemPath)
            order << (r.path == kFriendPath ? QStringLiteral("friend") : QStringLiteral("system"));
    EXPECT_EQ(order, (QStringList{"friend", "system"}));

    // A slow refresh overtaken by a later one: the later answer stands, also
    // when the earlier one arrives after it.
    sandbox().queueReply(kSystemPath, sandbox::Reply::ok(QStringLiteral("30")).heldBack());
    sandbox().queueReply(kSystemPath, sandbox::Reply::ok(QStringLiteral("31")));
    s->startSystemRefresh();
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kSystemPath) == 1; }));
    runTask(s->refreshSystemUnreadCount());
    EXPECT_EQ(s->systemUnreadCount(), 31);
    ASSERT_TRUE(sandbox().releaseHeld(kSystemPath));
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(s->systemUnreadCount(), 31);
}

TEST_F(UnreadCountsTest, ResumeRefreshesFriendThenSystemAndNotTheChat)
{
    seedChatDatabase(QStringLiteral("100001"), {});
    UnreadCountService *s = signInDemo();
    ASSERT_TRUE(s);
    // The sign-in's chat count may still be reading on the store's thread
    // (a loaded machine): a count of its own, run to its end, replaces it,
    // so that no count begun before the new message reads it.
    runTask(s->refreshChatUnreadCounts());
    auto *db = locator().find<ChatDatabase>();
    runTask(db->runInBatch([](ChatBatch &b) { b.insert(recordOf({"x1", "X", "7"}, 1'700'000'100)); }));
    sandbox().clearRequests();

    // The system count goes out only once the friend count has answered.
    sandbox().queueReply(kFriendPath, sandbox::Reply::ok(QStringLiteral("6")).heldBack());
    appLifecycle().setPaused(true);
    appLifecycle().setPaused(false);
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kFriendPath) == 1; }));
    spin(150);
    EXPECT_EQ(sandbox().countTo(kSystemPath), 0);
    ASSERT_TRUE(sandbox().releaseHeld(kFriendPath));
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kSystemPath) == 1; }));
    EXPECT_EQ(s->friendUnreadCount(), 6);
    EXPECT_EQ(s->chatUnreadCount(), 0); // the new chat message is not counted on resume

    // A failing friend count does not stop the system count.
    sandbox().queueReply(kFriendPath, sandbox::Reply::html(500));
    notices().systemUnread.insert(QStringLiteral("100001"), 9);
    appLifecycle().setPaused(true);
    appLifecycle().setPaused(false);
    ASSERT_TRUE(waitUntil([&] { return s->systemUnreadCount() == 9; }));
    EXPECT_EQ(s->friendUnreadCount(), 6);
    EXPECT_TRUE(toasts.texts().isEmpty());
}

TEST_F(UnreadCountsTest, SignOutEndsTheServiceAndTheNextUserStartsAtZero)
{
    seedChatDatabase(QStringLiteral("100001"), {{"a1", "A", "7"}});
    UnreadCountService *first = signInDemo();
    ASSERT_TRUE(first);
    QPointer<UnreadCountService> gone(first);
    // A count still on its way when the user signs out changes nothing.
    notices().countDelayMs = stretchedMs(500);
    first->startSystemRefresh();
    app->setIsSignedIn(false);
    ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
    EXPECT_EQ(homesources::findUnreadCounts(), nullptr);
    EXPECT_EQ(homesources::unreadTotal(nullptr), 0);
    notices().countDelayMs = 0;
    spin(600);

    // No service any more: a resume sends nothing.
    sandbox().clearRequests();
    appLifecycle().setPaused(true);
    appLifecycle().setPaused(false);
    spin(200);
    EXPECT_EQ(sandbox().countTo(kFriendPath) + sandbox().countTo(kSystemPath), 0);

    // The next user's service is a new one, starting from 0.
    seedChatDatabase(QStringLiteral("100002"), {});
    signIn(QStringLiteral("new@quorvi.test"), QStringLiteral("100002"));
    UnreadCountService *next = service();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->systemUnreadCount(), 0);
    EXPECT_EQ(next->friendUnreadCount(), 0);
    EXPECT_EQ(next->chatUnreadCount(), 0);
    EXPECT_TRUE(next->unreadByChannel().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kSystemPath) == 1; }));
}
