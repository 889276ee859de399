// A group's home page controller against the sandbox: the load's states as
// a table (the user's level, in the group or not, joinable or not, stored
// locally or not, with or without a conversation row), bad answers, the
// local upkeep, joining with and without approval (one request per
// press), pin and mute with their events and the push body, the message
// action on a hidden conversation, an id holding "/" as one path segment.
#include "chatevents.h"
#include "chatids.h"
#include "chattesting.h"
#include "eventbus.h"
#include "frienddata.h"
#include "groupapi.h"
#include "grouphomecontroller.h"
#include "grouppages.h"
#include "chatpages.h"
#include "routetable.h"
#include "appnavigator.h"

#include <QPointer>
#include <QSignalSpy>

#include <QJsonArray>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kHomepagePath = QStringLiteral("/api/mob/social/chats-group/getGroupHomepageById/");

class GroupHome : public ChatTest {
protected:
    sandbox::ChatBook &book() { return sandbox().state<sandbox::ChatSandbox>().books[kMe]; }

    // A group of count members on the server; the user among them at the
    // given level, or not in it (level none).
    QJsonObject &serveGroup(const QString &id, const QString &name, int count, std::optional<int> myLevel,
                            bool member = true)
    {
        QJsonObject &g = member ? book().addGroup(id, name, QStringLiteral("300000"))
                                : book().addOtherGroup(id, name, QStringLiteral("300000"));
        book().setRoster(id, count, 300000, myLevel ? kMe : QString(), QStringLiteral("Demo Trader"));
        if (myLevel) {
            for (QJsonObject &m : book().rosters[id])
                if (m.value(QStringLiteral("userId")).toString() == kMe)
                    m.insert(QStringLiteral("level"), *myLevel);
        }
        return member ? book().groups.last() : book().otherGroups.last();
    }
    void fault(const QString &endpoint, sandbox::ChatFault f, const QString &target = {})
    {
        sandbox::ChatFaultSwitch s;
        s.fault = f;
        s.target = target;
        sandbox().state<sandbox::ChatSandbox>().switches.insert(endpoint, s);
    }
    std::unique_ptr<GroupHomeController> open(const QString &groupId, bool fromChat = false)
    {
        auto c = std::make_unique<GroupHomeController>(groupId, fromChat);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->status() != QLatin1String("loading"); }));
        return c;
    }
    void storeGroup(const QString &id, const QString &name, const QString &remark = {})
    {
        addContact(friendRow(id, name, remark, true));
    }
    QString channelOf(const QString &groupId) const { return buildChannelId(kMe, groupId); }
};

} // namespace

TEST_F(GroupHome, TheStatesOfTheLoad)
{
    serveGroup("7001", "Owners Club", 12, 9);
    serveGroup("7002", "Admins Room", 8, 0);
    serveGroup("7003", "Members Lounge", 5, -1);
    serveGroup("7004", "Closed Door", 20, std::nullopt, false).insert("canJoin", false);
    serveGroup("7005", "Open Door", 3, std::nullopt, false).insert("joinApproval", true);
    storeGroup("7001", "Old name", "My desk");
    storeGroup("7002", "Admins Room");
    storeGroup("7003", "Members Lounge");
    addConversation(channelOf("7001"), "7001", minutesAgo(100));
    signIn();

    struct Case {
        const char *id;
        const char *name;       // shown
        bool settings;          // the settings row
        bool actions;           // the four actions (else the join button)
        bool canJoin;
        bool stored;            // a conversation row exists after the load
    };
    const Case cases[] = {
        {"7001", "My desk", true, true, true, true},          // owner; the remark over the name
        {"7002", "Admins Room", true, true, true, true},      // administrator; conversation made
        {"7003", "Members Lounge", false, true, true, true},  // member
        {"7004", "Closed Door", false, false, false, false},  // not in it, closed: nothing stored
        {"7005", "Open Door", false, false, true, false},
    };
    for (const Case &c : cases) {
        auto home = open(QString::fromLatin1(c.id));
        SCOPED_TRACE(c.id);
        ASSERT_EQ(home->status(), QStringLiteral("success")) << home->errorText().toStdString();
        EXPECT_EQ(home->displayName(), QString::fromLatin1(c.name));
        EXPECT_EQ(home->showsSettings(), c.settings);
        EXPECT_EQ(home->showsActions(), c.actions);
        EXPECT_EQ(home->canJoin(), c.canJoin);
        const auto conversation = runTask(db->getConversationById(channelOf(QString::fromLatin1(c.id))));
        EXPECT_EQ(conversation.has_value(), c.stored);
        EXPECT_EQ(runTask(db->getFriendInfoById(QString::fromLatin1(c.id))).has_value(), c.stored);
    }

    // The stored group took the homepage's figures; its remark and flags stayed.
    const auto owners = runTask(db->getFriendInfoById("7001"));
    ASSERT_TRUE(owners);
    EXPECT_EQ(owners->friendName, QStringLiteral("Owners Club"));
    EXPECT_EQ(owners->remark, QStringLiteral("My desk"));
    EXPECT_EQ(owners->groupCount, 12);
    EXPECT_TRUE(owners->isGroup);
    // A made conversation: no last message, not pinned, muted or hidden.
    const auto made = runTask(db->getConversationById(channelOf("7002")));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->lastMsgId, QString());
    EXPECT_FALSE(made->isFixedTop || made->isMute || made->isHiden);

    // Members: four avatars and "+8" for twelve; none more for three.
    auto owner = open("7001");
    EXPECT_EQ(owner->memberPreview().size(), 4);
    EXPECT_EQ(owner->moreMembers(), 8);
    auto open3 = open("7005");
    EXPECT_EQ(open3->memberPreview().size(), 3);
    EXPECT_EQ(open3->moreMembers(), 0);
    EXPECT_FALSE(open3->showsMedia());
}

TEST_F(GroupHome, BadAnswersShowTheErrorOrEmptyState)
{
    serveGroup("7001", "Desk", 6, 0);
    storeGroup("7001", "Desk");
    signIn();
    struct Case {
        const char *what;
        sandbox::ChatFault fault;
        const char *status;
    };
    const Case cases[] = {
        {"refused", sandbox::ChatFault::refused, "error"},
        {"HTTP 500", sandbox::ChatFault::httpError, "error"},
        {"cut-off JSON", sandbox::ChatFault::malformedJson, "error"},
        {"a key missing", sandbox::ChatFault::missingKey, "error"},
        {"data null", sandbox::ChatFault::nullData, "empty"},
        {"data {}", sandbox::ChatFault::emptyData, "error"},
    };
    for (const Case &c : cases) {
        fault("groupHomepage", c.fault);
        auto home = open("7001");
        EXPECT_EQ(home->status(), QString::fromLatin1(c.status)) << c.what;
        EXPECT_FALSE(home->showsActions()) << c.what;
    }
    // The refusal's own message is shown.
    fault("groupHomepage", sandbox::ChatFault::refused);
    EXPECT_EQ(open("7001")->errorText(), QStringLiteral("The chat service is busy, try again later"));
    // Nothing was written for a failed load.
    EXPECT_FALSE(runTask(db->getConversationById(channelOf("7001"))).has_value());
    // A group the server does not know.
    sandbox().state<sandbox::ChatSandbox>().switches.remove("groupHomepage");
    EXPECT_EQ(open("9999")->status(), QStringLiteral("empty"));
}

TEST_F(GroupHome, AnIdWithSlashesIsOnePathSegment)
{
    signIn();
    EXPECT_EQ(open("7001/../../user/1")->status(), QStringLiteral("empty"));
    const auto request = sandbox().lastRequestTo(sandbox::appPath(kHomepagePath + "7001/../../user/1"));
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->encodedPath.endsWith(QStringLiteral("/getGroupHomepageById/7001%2F..%2F..%2Fuser%2F1")))
        << request->encodedPath.toStdString();
    // A dot segment alone is no group id: nothing is asked.
    const qsizetype before = sandbox().requests().size();
    EXPECT_EQ(open("..")->status(), QStringLiteral("error"));
    EXPECT_EQ(sandbox().requests().size(), before);
}

TEST_F(GroupHome, JoiningOnePressOneRequest)
{
    serveGroup("7004", "Open Door", 5, std::nullopt, false);
    serveGroup("7005", "Approved Door", 5, std::nullopt, false).insert("joinApproval", true);
    signIn();
    auto &directory = sandbox().state<sandbox::FriendDirectory>();
    const QString joinPath = sandbox::appPath(QStringLiteral("/api/mob/social/friend-request/sendFriendRequest"));

    // Without approval: at once, an empty message; a second press while it
    // runs sends nothing more.
    directory.holdAnswers = true;
    auto open1 = open("7004");
    QSignalSpy asked(open1.get(), &GroupHomeController::joinMessageRequested);
    open1->applyToJoinGroup();
    EXPECT_TRUE(open1->joinBusy());
    open1->applyToJoinGroup();
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(joinPath) == 1; }));
    ASSERT_TRUE(sandbox().releaseHeld(joinPath));
    EXPECT_TRUE(waitUntil([&] { return !open1->joinBusy(); }));
    directory.holdAnswers = false;
    EXPECT_EQ(asked.count(), 0);
    ASSERT_EQ(directory.sent.size(), 1);
    EXPECT_EQ(directory.sent[0].acceptId, QStringLiteral("7004"));
    EXPECT_EQ(directory.sent[0].message, QString());

    // With approval: the page asks first; cancelling sends nothing, OK sends the text.
    auto open2 = open("7005");
    QSignalSpy asked2(open2.get(), &GroupHomeController::joinMessageRequested);
    open2->applyToJoinGroup();
    EXPECT_EQ(asked2.count(), 1);
    EXPECT_EQ(directory.sent.size(), 1);
    runTask(open2->joinGroup(QStringLiteral("I trade gold")));
    ASSERT_EQ(directory.sent.size(), 2);
    EXPECT_EQ(directory.sent[1].message, QStringLiteral("I trade gold"));
    // A refusal is not shown and changes nothing.
    directory.refusing.append(QStringLiteral("7005"));
    runTask(open2->joinGroup(QStringLiteral("again")));
    EXPECT_FALSE(open2->joinBusy());
    EXPECT_EQ(open2->status(), QStringLiteral("success"));
}

TEST_F(GroupHome, PinAndMuteFlipTheStoredSwitches)
{
    serveGroup("7002", "Desk", 6, 0);
    storeGroup("7002", "Desk");
    signIn();
    QObject context;
    QList<ChatSnapInfoData> changes;
    const Subscription sub = appEventBus().subscribe<ConversationSettingsChangedEvent>(
        &context, [&](const ConversationSettingsChangedEvent &e) { changes.append(e.conversation); });
    int refreshed = 0;
    const Subscription sub2 =
        appEventBus().subscribe<GroupInfoRefreshedEvent>(&context, [&](const auto &) { ++refreshed; });

    auto home = open("7002");
    EXPECT_TRUE(waitUntil([&] { return refreshed == 1; }));
    runTask(home->toggleGroupPin());
    EXPECT_TRUE(home->isFixedTop());
    EXPECT_TRUE(runTask(db->getConversationById(channelOf("7002")))->isFixedTop);
    runTask(home->toggleGroupMute());
    EXPECT_TRUE(home->isMute());
    EXPECT_TRUE(runTask(db->getConversationById(channelOf("7002")))->isMute);
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 2; }));
    EXPECT_TRUE(changes[0].isFixedTop);
    EXPECT_FALSE(changes[0].isMute);
    EXPECT_TRUE(changes[1].isMute);

    // The push: {muteId, type 1}, for unmuting too; its refusal changes nothing.
    auto &chat = sandbox().state<sandbox::ChatSandbox>();
    fault("muteApns", sandbox::ChatFault::refused);
    runTask(home->toggleGroupMute());
    EXPECT_FALSE(home->isMute());
    ASSERT_TRUE(waitUntil([&] { return chat.mutePushes.size() == 2; }));
    for (const QJsonObject &body : chat.mutePushes)
        EXPECT_EQ(body, (QJsonObject{{"muteId", "7002"}, {"type", 1}}));
    EXPECT_FALSE(runTask(db->getConversationById(channelOf("7002")))->isMute);
}

TEST_F(GroupHome, MessageOpensAHiddenConversationWhichStaysHidden)
{
    serveGroup("7002", "Desk", 6, -1);
    storeGroup("7002", "Desk");
    addConversation(channelOf("7002"), "7002", minutesAgo(100));
    runTask(db->setConversationHidden(channelOf("7002")));
    signIn();
    auto home = open("7002");
    ASSERT_TRUE(home->showsActions());
    runTask(home->openGroupChat());
    AppNavigator *nav = AppNavigator::instance();
    EXPECT_TRUE(waitUntil([&] { return nav->currentRoute() == QLatin1String("/chat/room"); }));
    EXPECT_EQ(nav->currentArguments().value("channelId").toString(), channelOf("7002"));
    EXPECT_TRUE(runTask(db->getConversationById(channelOf("7002")))->isHiden);
}

TEST_F(GroupHome, TwoGroupsPagesOpenAtOnce)
{
    serveGroup("7001", "Owners Club", 12, 9);
    serveGroup("7002", "Admins Room", 8, 0);
    storeGroup("7001", "Owners Club");
    storeGroup("7002", "Admins Room");
    signIn();
    RouteTable &routes = RouteTable::instance();
    const QString name = QString::fromLatin1(chatroute::GroupHome);
    if (!routes.contains(name))
        registerGroupPages();

    // Each opening has its own controller, for its own group.
    routes.open(name, 9101, {{"groupId", "7001"}});
    routes.open(name, 9102, {{"groupId", "7002"}});
    QPointer<GroupHomeController> first = qobject_cast<GroupHomeController *>(routes.controllerFor(name, 9101));
    QPointer<GroupHomeController> second = qobject_cast<GroupHomeController *>(routes.controllerFor(name, 9102));
    ASSERT_TRUE(first && second);
    ASSERT_NE(first.data(), second.data());
    EXPECT_EQ(first->groupId(), QStringLiteral("7001"));
    EXPECT_EQ(second->groupId(), QStringLiteral("7002"));
    ASSERT_TRUE(waitUntil([&] {
        return first->status() == QLatin1String("success") && second->status() == QLatin1String("success");
    }));
    runTask(second->toggleGroupPin());
    EXPECT_TRUE(runTask(db->getConversationById(channelOf("7002")))->isFixedTop);
    EXPECT_FALSE(runTask(db->getConversationById(channelOf("7001")))->isFixedTop);

    // Closing one leaves the other working.
    routes.close(name, 9102);
    ASSERT_TRUE(waitUntil([&] { return second.isNull(); }));
    ASSERT_TRUE(first);
    runTask(first->toggleGroupPin());
    EXPECT_TRUE(runTask(db->getConversationById(channelOf("7001")))->isFixedTop);
    routes.close(name, 9101);
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
}
