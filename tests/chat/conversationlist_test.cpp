// The conversation list: what a row shows (preview per kind, mentions, a
// group's sender, the time, the delivery mark, the badge) as tables, and
// the controller over a seeded chat database: its rows and unread marks,
// the reloads on the seven events and on resume, the row actions, and
// what a failure leaves.
#include "applifecycle.h"
#include "chatconnection.h"
#include "chatevents.h"
#include "chattesting.h"
#include "conversationlistcontroller.h"
#include "conversationview.h"
#include "eventbus.h"
#include "unreadcountservice.h"

#include <QPointer>
#include <QSignalSpy>

#include <atomic>
#include <semaphore>

#include <functional>
#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

ChatRecordData recordOf(const ChatRecordCompanion &c)
{
    ChatRecordData r;
    r.id = *c.id;
    r.serverId = *c.serverId;
    r.senderId = *c.senderId;
    r.type = *c.type;
    r.message = *c.message;
    r.isRead = *c.isRead;
    r.channelId = *c.channelId;
    r.createTime = *c.createTime;
    r.nickName = *c.nickName;
    return r;
}

FriendInfoData contactOf(const QString &id, const QString &name, bool isGroup = false, const QString &remark = {})
{
    FriendInfoData f;
    f.id = id;
    f.friendName = name;
    f.remark = remark;
    f.isGroup = isGroup;
    return f;
}

// A conversation with the peer 200 (or the group 700), its latest message
// from `sender` unless none.
ConversationRow rowWith(std::optional<ChatRecordCompanion> latest, bool group = false,
                        std::optional<QString> profileNick = std::nullopt)
{
    ConversationRow row;
    row.conversation.id = group ? QStringLiteral("700100001") : QStringLiteral("200100001");
    row.conversation.createTime = minutesAgo(3 * 24 * 60);
    row.contact = group ? contactOf(QStringLiteral("700"), QStringLiteral("Desk"), true)
                        : contactOf(QStringLiteral("200"), QStringLiteral("Zoe"));
    if (latest)
        row.latestMessage = recordOf(*latest);
    if (profileNick) {
        GroupMemberInfoData p;
        p.id = row.latestMessage ? row.latestMessage->senderId : QString();
        p.nickName = *profileNick;
        row.latestSenderProfile = p;
    }
    return row;
}

ConversationView viewOf(const ConversationRow &row)
{
    return conversationViewOf(row, kMe, timing::nowMs());
}

class ConversationViews : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QStringLiteral("en_US"))); }
};

} // namespace

TEST_F(ConversationViews, PreviewPerKind)
{
    struct Case {
        const char *type;
        const char *text;
        const char *preview;
        const char *kind; // the compact row's icon
    };
    const Case cases[] = {
        {"text", "hello there", "hello there", ""},
        {"system", "Welcome to the group", "Welcome to the group", ""},
        {"image", "https://x/y.jpg", "[Image]", "image"},
        {"video", "https://x/y.mp4", "[Video]", "video"},
        {"voice", "https://x/y.aac", "[Voice]", ""},
        {"voiceCall", "00:42", "[Voice Call]", ""},
        {"videoCall", "00:42", "[Video Call]", ""},
        {"link", "https://x", "[Link]", ""},
        {"mixMedia", "x", "[Unsupported Message]", ""},
        {"no such kind", "x", "[Unsupported Message]", ""},
        {"sticker", "smile", "Sticker", ""},
        {"groupCard", "{}", "[Group Card]", ""},
        {"privateCard", "{}", "[Contact Card]", ""},
        {"location", "35.6,139.7", "[Location]", ""},
        {"flash", "{}", "[Community Post]", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const ConversationView v = viewOf(rowWith(chatMessage(QStringLiteral("m"), QStringLiteral("200100001"),
                                                              QStringLiteral("200"), QString::fromUtf8(c.type),
                                                              QString::fromUtf8(c.text), minutesAgo(1))));
        EXPECT_EQ(v.previewText, QString::fromUtf8(c.preview));
        EXPECT_EQ(v.previewKind, QString::fromUtf8(c.kind));
    }
}

TEST_F(ConversationViews, MentionsAndAGroupsSender)
{
    // Mentions: each markup becomes "@", the name and a blank, whatever follows.
    struct Mention {
        const char *text;
        const char *preview;
    };
    const Mention mentions[] = {
        {"@[Ann-12] and @[Bo Li-345] look", "@Ann  and @Bo Li  look"},
        {"see @[Ann-12]", "see @Ann "},
        {"@[NoDigits-x] stays", "@[NoDigits-x] stays"},
        {"@[A-1]@[B-2]", "@A @B "},
    };
    for (const Mention &m : mentions)
        EXPECT_EQ(mentionPreviewText(QString::fromUtf8(m.text)), QString::fromUtf8(m.preview)) << m.text;

    // A group's latest message from another member carries the sender's
    // name: the roster's when it has one, else the message's own; a mention
    // in it is written out too. The user's own message has none.
    const auto groupMessage = [](const char *sender, const char *type, const char *text) {
        return chatMessage(QStringLiteral("g"), QStringLiteral("700100001"), QString::fromLatin1(sender),
                           QString::fromLatin1(type), QString::fromUtf8(text), minutesAgo(1), QStringLiteral("s"),
                           false, QStringLiteral("Nick On Message"));
    };
    struct Group {
        ConversationRow row;
        const char *preview;
        const char *kind;
    };
    const Group groups[] = {
        {rowWith(groupMessage("300", "text", "hi @[Zoe-200]"), true, QStringLiteral("Roster Nick")),
         "Roster Nick: hi @Zoe ", ""},
        {rowWith(groupMessage("300", "text", "hi"), true), "Nick On Message: hi", ""},
        {rowWith(groupMessage("300", "image", "x"), true), "Nick On Message: [Image]", ""},
        {rowWith(groupMessage("100001", "image", "x"), true), "[Image]", "image"},
    };
    for (const Group &g : groups) {
        const ConversationView v = viewOf(g.row);
        EXPECT_EQ(v.previewText, QString::fromUtf8(g.preview));
        EXPECT_EQ(v.previewKind, QString::fromUtf8(g.kind)) << g.preview;
        EXPECT_TRUE(v.isGroup);
    }
}

TEST_F(ConversationViews, TimeTextDeliveryAndName)
{
    const QDateTime at30 = minutesAgo(30 * 60);
    const QDateTime at47 = minutesAgo(47 * 60);
    const QDateTime at48 = minutesAgo(48 * 60);
    struct Case {
        const char *what;
        std::optional<ChatRecordCompanion> latest;
        QString time;
        int ownReadState;
        bool failed;
        const char *delivery;
    };
    const QString c = QStringLiteral("200100001");
    const QString me = kMe;
    const QString peer = QStringLiteral("200");
    const Case cases[] = {
        {"from the peer 30 h ago", chatMessage("m", c, peer, "text", "a", at30), at30.toString("HH:mm") + " yesterday",
         -1, false, "Incoming"},
        {"mine, read, 47 h ago", chatMessage("m", c, me, "text", "a", at47, "s", true),
         at47.toString("HH:mm") + " yesterday", 1, false, "Read"},
        {"mine, unread, 48 h ago", chatMessage("m", c, me, "text", "a", at48), at48.toString("MM/dd"), 0, false, "Sent"},
        {"mine, no server id after 5 s", chatMessage("m", c, me, "text", "a", QDateTime::fromMSecsSinceEpoch(timing::nowMs() - 5000), ""),
         QString(), 0, false, "Sent"},
        {"mine, no server id after 6 s", chatMessage("m", c, me, "text", "a", QDateTime::fromMSecsSinceEpoch(timing::nowMs() - 6000), ""),
         QString(), 0, true, "Failed"},
        {"no message", std::nullopt, QString(), -1, false, "Incoming"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const ConversationRow row = rowWith(k.latest);
        const ConversationView v = viewOf(row);
        if (!k.time.isEmpty())
            EXPECT_EQ(v.timeText, k.time);
        EXPECT_EQ(int(v.ownReadState), k.ownReadState);
        EXPECT_EQ(v.failed, k.failed);
        EXPECT_EQ(v.deliveryLabel, QString::fromLatin1(k.delivery));
    }
    // Without a message: the conversation's own time, an empty preview.
    const ConversationView empty = viewOf(rowWith(std::nullopt));
    EXPECT_EQ(empty.timeText, minutesAgo(3 * 24 * 60).toString(QStringLiteral("MM/dd")));
    EXPECT_EQ(empty.previewText, QString());

    // The name: the remark before the name; the initial in capitals, "?" for none.
    ConversationRow named = rowWith(std::nullopt);
    named.contact = contactOf(QStringLiteral("200"), QStringLiteral("alice"), false, QStringLiteral("bob"));
    EXPECT_EQ(viewOf(named).displayName, QStringLiteral("bob"));
    EXPECT_EQ(viewOf(named).initial, QStringLiteral("B"));
    named.contact = contactOf(QStringLiteral("200"), QString());
    EXPECT_EQ(viewOf(named).initial, QStringLiteral("?"));

    // The badge.
    const std::pair<int, const char *> badges[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
    for (const auto &[count, text] : badges)
        EXPECT_EQ(unreadBadgeText(count), QString::fromLatin1(text)) << count;
}

namespace {

class ConversationListTest : public ChatTest {
protected:
    // Four conversations: Zoe (newest message), Desk (a group, older),
    // Quiet (no message, newest conversation), and one hidden; plus a
    // conversation whose contact is not stored.
    void seed()
    {
        addContact(friendRow(QStringLiteral("200"), QStringLiteral("Zoe")));
        addContact(friendRow(QStringLiteral("700"), QStringLiteral("Desk"), {}, true));
        addContact(friendRow(QStringLiteral("201"), QStringLiteral("Quiet")));
        addContact(friendRow(QStringLiteral("202"), QStringLiteral("Gone")));
        addConversation(QStringLiteral("200100001"), QStringLiteral("200"), minutesAgo(600));
        addConversation(QStringLiteral("700100001"), QStringLiteral("700"), minutesAgo(600));
        addConversation(QStringLiteral("201100001"), QStringLiteral("201"), minutesAgo(5));
        addConversation(QStringLiteral("202100001"), QStringLiteral("202"), minutesAgo(600));
        addConversation(QStringLiteral("999100001"), QStringLiteral("999"), minutesAgo(1));
        addMessage(chatMessage(QStringLiteral("z1"), QStringLiteral("200100001"), QStringLiteral("200"),
                               QStringLiteral("text"), QStringLiteral("hi"), minutesAgo(10)));
        addMessage(chatMessage(QStringLiteral("z2"), QStringLiteral("200100001"), QStringLiteral("200"),
                               QStringLiteral("text"), QStringLiteral("@[Demo-100001] look"), minutesAgo(9),
                               QStringLiteral("s"), false, QString(), true));
        addMessage(chatMessage(QStringLiteral("d1"), QStringLiteral("700100001"), QStringLiteral("300"),
                               QStringLiteral("text"), QStringLiteral("gm"), minutesAgo(60), QStringLiteral("s"), false,
                               QStringLiteral("Ann")));
        addMessage(chatMessage(QStringLiteral("h1"), QStringLiteral("202100001"), QStringLiteral("202"),
                               QStringLiteral("text"), QStringLiteral("old"), minutesAgo(30)));
        runTask(db->setConversationHidden(QStringLiteral("202100001")));
    }

    std::unique_ptr<ConversationListController> startList()
    {
        auto list = std::make_unique<ConversationListController>();
        QSignalSpy shown(list.get(), &ConversationListController::reloaded);
        list->start();
        EXPECT_TRUE(waitUntil([&] { return shown.count() >= 1; }));
        return list;
    }

    static QStringList ids(const ConversationListController &list)
    {
        QStringList out;
        for (const ConversationView &v : list.rows()->rows())
            out << v.id;
        return out;
    }
    static const ConversationView *viewFor(const ConversationListController &list, const char *id)
    {
        const int at = list.rows()->indexOfId(QString::fromLatin1(id));
        return at < 0 ? nullptr : &list.rows()->rows().at(at);
    }
    // Waits until the next reload after `change` has shown its rows.
    static bool reloadsAfter(ConversationListController &list, const std::function<void()> &change)
    {
        QSignalSpy shown(&list, &ConversationListController::reloaded);
        change();
        return waitUntil([&] { return shown.count() >= 1; });
    }
};

} // namespace

TEST_F(ConversationListTest, ShowsTheStoredConversationsWithTheirUnreadMarks)
{
    seed();
    signIn();
    auto list = startList();
    // Newest message first, the one without messages after; the hidden one
    // and the one without a contact left out.
    EXPECT_EQ(ids(*list), (QStringList{"200100001", "700100001", "201100001"}));
    const ConversationView *zoe = viewFor(*list, "200100001");
    ASSERT_TRUE(zoe);
    EXPECT_EQ(zoe->previewText, QStringLiteral("@Demo  look"));
    EXPECT_EQ(viewFor(*list, "700100001")->previewText, QStringLiteral("Ann: gm"));

    // The unread counts as the service counts them: Zoe 2, Desk 1, the
    // hidden one 1 (in the header's sum, not in a row).
    auto *unread = locator().find<UnreadCountService>();
    ASSERT_TRUE(unread);
    runTask(unread->refreshChatUnreadCounts());
    ASSERT_TRUE(waitUntil([&] { return list->unreadTotal() == 4; })) << list->unreadTotal();
    EXPECT_EQ(viewFor(*list, "200100001")->unreadCount, 2);
    EXPECT_EQ(viewFor(*list, "700100001")->unreadCount, 1);
    EXPECT_EQ(viewFor(*list, "201100001")->unreadCount, 0);
    EXPECT_TRUE(viewFor(*list, "200100001")->mentionPending);
    EXPECT_FALSE(viewFor(*list, "700100001")->mentionPending);
    const QModelIndex zoeRow = list->rows()->index(0);
    EXPECT_EQ(list->rows()->data(zoeRow, ConversationRowsModel::BadgeTextRole).toString(), QStringLiteral("2"));

    // Reading Zoe's messages drops her marks when the counts are refreshed.
    runTask(db->markChannelRead(QStringLiteral("200100001"), kMe));
    runTask(unread->refreshChatUnreadCounts());
    EXPECT_TRUE(waitUntil([&] { return list->unreadTotal() == 2; }));
    EXPECT_EQ(viewFor(*list, "200100001")->unreadCount, 0);
    EXPECT_FALSE(viewFor(*list, "200100001")->mentionPending);
}

TEST_F(ConversationListTest, RowActionsTwiceReturnToTheStart)
{
    seed();
    signIn();
    auto list = startList();
    using Toggle = QCoro::Task<bool> (ConversationListController::*)(QString);
    struct Case {
        const char *what;
        Toggle toggle;
        std::function<bool(const ConversationView &)> flag;
    };
    const Case cases[] = {
        {"mute", &ConversationListController::toggleConversationMute, [](const ConversationView &v) { return v.muted; }},
        {"pin", &ConversationListController::toggleConversationPin, [](const ConversationView &v) { return v.pinned; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Quiet (no message, last) is the one switched.
        EXPECT_TRUE(runTask(((*list).*c.toggle)(QStringLiteral("201100001"))));
        EXPECT_TRUE(c.flag(*viewFor(*list, "201100001")));
        EXPECT_TRUE(runTask(((*list).*c.toggle)(QStringLiteral("201100001"))));
        EXPECT_FALSE(c.flag(*viewFor(*list, "201100001")));
    }
    // Pinned, it comes first; unpinned, back to its place.
    runTask(list->toggleConversationPin(QStringLiteral("201100001")));
    EXPECT_EQ(ids(*list).first(), QStringLiteral("201100001"));
    runTask(list->toggleConversationPin(QStringLiteral("201100001")));
    EXPECT_EQ(ids(*list).last(), QStringLiteral("201100001"));

    // A second action on a conversation while the first runs is refused.
    // (On a loaded machine the store's thread may finish the first one
    // before the second is asked: woken by the write, it can take the core
    // of the thread that posted it. That attempt does not count; under a
    // busy loop on every core that happened twenty times in a row.)
    bool refusedWhileRunning = false;
    for (int attempt = 0; attempt < 500 && !refusedWhileRunning; ++attempt) {
        const bool mutedBefore = viewFor(*list, "200100001")->muted;
        auto first = list->toggleConversationMute(QStringLiteral("200100001"));
        if (first.isReady()) {
            EXPECT_TRUE(runTask(std::move(first)));
            continue;
        }
        EXPECT_FALSE(runTask(list->toggleConversationMute(QStringLiteral("200100001"))));
        EXPECT_TRUE(runTask(std::move(first)));
        EXPECT_EQ(viewFor(*list, "200100001")->muted, !mutedBefore) << "toggled once";
        refusedWhileRunning = true;
    }
    EXPECT_TRUE(refusedWhileRunning);

    // Deleting hides for good: a new message and a sync's reload do not bring it back.
    EXPECT_TRUE(runTask(list->deleteConversation(QStringLiteral("700100001"))));
    EXPECT_FALSE(ids(*list).contains(QStringLiteral("700100001")));
    addMessage(chatMessage(QStringLiteral("d2"), QStringLiteral("700100001"), QStringLiteral("300"),
                           QStringLiteral("text"), QStringLiteral("back?"), minutesAgo(0)));
    ASSERT_TRUE(reloadsAfter(*list, [] { appEventBus().publish(ChatHistorySyncedEvent{}); }));
    EXPECT_EQ(ids(*list), (QStringList{"200100001", "201100001"}));
    // An unknown conversation changes nothing.
    EXPECT_FALSE(runTask(list->toggleConversationMute(QStringLiteral("123"))));
}

TEST_F(ConversationListTest, ReloadsOnEachEventAndOnResume)
{
    signIn();
    auto list = startList();
    EXPECT_EQ(list->rows()->count(), 0);
    FriendInfoData changed;
    const std::pair<const char *, std::function<void()>> events[] = {
        {"message sent", [] { appEventBus().publish(ChatMessageSentEvent{QStringLiteral("m")}); }},
        {"contacts synced", [] { appEventBus().publish(ContactsSyncedEvent{}); }},
        {"snapshots synced", [] { appEventBus().publish(ConversationSnapshotsSyncedEvent{}); }},
        {"history synced", [] { appEventBus().publish(ChatHistorySyncedEvent{}); }},
        {"roster synced", [] { appEventBus().publish(GroupMembersSyncedEvent{}); }},
        {"settings changed", [] { appEventBus().publish(ConversationSettingsChangedEvent{}); }},
        {"contact changed", [] { appEventBus().publish(ContactInfoChangedEvent{}); }},
        {"resumed", [] {
             appLifecycle().setPaused(true);
             appLifecycle().setPaused(false);
         }},
    };
    int n = 0;
    for (const auto &[what, happen] : events) {
        SCOPED_TRACE(what);
        const QString contact = QString::number(300 + n);
        addContact(friendRow(contact, QStringLiteral("Friend %1").arg(n)));
        addConversation(contact + kMe, contact, minutesAgo(100 - n));
        ++n;
        ASSERT_TRUE(reloadsAfter(*list, happen));
        EXPECT_EQ(list->rows()->count(), n);
    }

    // A burst of events ends on the database as it is after the last one.
    for (int i = 0; i < 5; ++i) {
        const QString contact = QString::number(400 + i);
        addContact(friendRow(contact, QStringLiteral("Burst %1").arg(i)));
        addConversation(contact + kMe, contact, minutesAgo(1));
        appEventBus().publish(ContactsSyncedEvent{});
    }
    EXPECT_TRUE(waitUntil([&] { return list->rows()->count() == n + 5; }));
    test::spin(50);
    EXPECT_EQ(list->rows()->count(), n + 5);
    EXPECT_EQ(list->rowRecords().size(), n + 5);

    // Gone with its page: the events find no subscriber of it any more.
    const int before = appEventBus().subscriberCount<ContactsSyncedEvent>();
    list.reset();
    EXPECT_EQ(appEventBus().subscriberCount<ContactsSyncedEvent>(), before - 1);
}

TEST_F(ConversationListTest, AFailureKeepsTheRows)
{
    seed();
    signIn();
    auto list = startList();
    const QStringList before = ids(*list);
    runTask(db->closeChatDatabase());
    // The reload fails: the rows stay, nothing is shown; an action fails
    // at its update and does not reload.
    QSignalSpy shown(list.get(), &ConversationListController::reloaded);
    runTask(list->reloadConversationList());
    EXPECT_EQ(ids(*list), before);
    EXPECT_FALSE(runTask(list->toggleConversationMute(QStringLiteral("200100001"))));
    EXPECT_FALSE(viewFor(*list, "200100001")->muted);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(ConversationListTest, AnActionEndsWithItsChangeShownWhenASyncReloadOvertakesItsOwn)
{
    test::LogCapture log;
    seed();
    signIn();
    auto list = startList();
    // The sign-in's sync and the reloads its events start are over first.
    ASSERT_TRUE(waitUntil([&] {
        return log.count(QStringLiteral("sync: finished")) + log.count(QStringLiteral("sync: failed")) == 1;
    }));
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_TRUE(spinAppTime(std::chrono::milliseconds(200)));

    // The store's one worker stops at each batch until the test lets it go, so the order of the jobs is the
    // test's: [hold 1][mute write][hold 2][the action's reload][hold 3][the sync's reload].
    std::counting_semaphore<8> go{0};
    std::atomic<int> holding{0};
    chatsql::setBatchStepHookForTesting([&](std::size_t) {
        ++holding;
        go.acquire();
    });
    const auto hold = [&] {
        return db->runInBatch([](ChatBatch &b) { b.upsert(friendRow(QStringLiteral("200"), QStringLiteral("Zoe"))); });
    };
    auto hold1 = hold();
    ASSERT_TRUE(waitUntil([&] { return holding.load() == 1; }));
    auto action = list->toggleConversationMute(QStringLiteral("200100001"));
    auto hold2 = hold();
    const int reloadsBefore = log.count(QStringLiteral("conversation list: reload"));
    go.release(); // the write runs, the action asks for its reload behind hold 2
    ASSERT_TRUE(waitUntil([&] {
        return holding.load() == 2 && log.count(QStringLiteral("conversation list: reload")) == reloadsBefore + 1;
    }));
    auto hold3 = hold();
    appEventBus().publish(ChatHistorySyncedEvent{}); // a newer reload, behind hold 3
    ASSERT_TRUE(waitUntil([&] { return log.count(QStringLiteral("conversation list: reload")) == reloadsBefore + 2; }));
    go.release(); // the action's reload is read, and is no longer the newest
    ASSERT_TRUE(waitUntil([&] { return holding.load() == 3; }));
    EXPECT_TRUE(spinAppTime(std::chrono::milliseconds(200)));
    EXPECT_FALSE(action.isReady()) << "the action ended before its change was on the rows";
    chatsql::setBatchStepHookForTesting({});
    go.release();
    EXPECT_TRUE(runTask(std::move(action)));
    EXPECT_TRUE(viewFor(*list, "200100001")->muted);
    // A second press right after it switches back.
    EXPECT_TRUE(runTask(list->toggleConversationMute(QStringLiteral("200100001"))));
    EXPECT_FALSE(viewFor(*list, "200100001")->muted);
    runTask(std::move(hold1));
    runTask(std::move(hold2));
    runTask(std::move(hold3));
}
