// A group's settings against the sandbox: what it reads (the figures, the
// owner's dissolve, the empty state without the group or the membership),
// the edits (every key sent, the stored group and the event only once the
// server took it; a refusal, an HTTP error or a cut answer change nothing
// and say why; one at a time), quit and dissolve sent once per confirmation
// with the id as one path segment.
#include "chatevents.h"
#include "chattesting.h"
#include "grouptesting.h"
#include "eventbus.h"
#include "groupsettingscontroller.h"

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

class GroupSettings : public ChatTest {
protected:
    void seed(const QString &groupId, qint64 myRole)
    {
        auto row = friendRow(groupId, "Forex Desk", {}, true, "https://cdn.quorvi.test/desk.png");
        row.friendDescription = QStringLiteral("Majors and minors");
        row.createUserId = QStringLiteral("300");
        addContact(row);
        runTask(db->runInBatch([&](ChatBatch &b) {
            b.insert(groupAndUserInsertCompanion(groupId, kMe, myRole, QString()));
            b.insert(groupAndUserInsertCompanion(groupId, "300", 9, QString()));
            b.insert(groupAndUserInsertCompanion(groupId, "301", 0, QString()));
            b.insert(groupAndUserInsertCompanion(groupId, "302", 2, QString()));
            b.insert(groupAndUserInsertCompanion(groupId, "303", -1, QString()));
            GroupBlackUserCompanion blocked;
            blocked.id = groupId;
            blocked.userId = QStringLiteral("304");
            blocked.avatar = QString();
            blocked.name = QStringLiteral("Spammer");
            b.insert(blocked);
        }));
        sandbox().state<sandbox::ChatSandbox>().books[kMe].addGroup(groupId, "Forex Desk", "300");
    }
    std::unique_ptr<GroupSettingsController> open(const QString &groupId)
    {
        auto c = std::make_unique<GroupSettingsController>(groupId);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->status() != QLatin1String("loading"); }));
        return c;
    }
    sandbox::ChatSandbox &chat() { return sandbox().state<sandbox::ChatSandbox>(); }
    void fault(const QString &endpoint, sandbox::ChatFault f)
    {
        sandbox::ChatFaultSwitch s;
        s.fault = f;
        chat().switches.insert(endpoint, s);
    }
};

} // namespace

TEST_F(GroupSettings, WhatItReads)
{
    seed("7001", 0);
    seed("7002", 9);
    addContact(friendRow("7003", "No membership", {}, true));
    signIn();
    auto admin = open("7001");
    ASSERT_EQ(admin->status(), QStringLiteral("success"));
    // Administrators: roles 0 or more but 9 (the user is one of them).
    EXPECT_EQ(admin->adminCount(), 3);
    EXPECT_EQ(admin->blacklistCount(), 1);
    EXPECT_FALSE(admin->isOwner());
    EXPECT_TRUE(open("7002")->isOwner());
    EXPECT_EQ(open("7003")->status(), QStringLiteral("empty"));
    EXPECT_EQ(open("9999")->status(), QStringLiteral("empty"));
}

TEST_F(GroupSettings, EditsChangeTheStoreOnlyOnceTaken)
{
    seed("7001", 0);
    signIn();
    QObject context;
    QList<FriendInfoData> changed;
    const Subscription sub = appEventBus().subscribe<ContactInfoChangedEvent>(
        &context, [&](const ContactInfoChangedEvent &e) { changed.append(e.contact); });
    auto settings = open("7001");

    // Taken: every key sent, the unchanged ones from the stored group.
    ASSERT_TRUE(runTask(settings->renameGroup(QStringLiteral("FX Desk"))));
    ASSERT_EQ(chat().groupUpdates.size(), 1);
    EXPECT_EQ(chat().groupUpdates[0], (QJsonObject{{"createUserId", "300"},
                                                   {"description", "Majors and minors"},
                                                   {"groupAvatar", "https://cdn.quorvi.test/desk.png"},
                                                   {"groupName", "FX Desk"},
                                                   {"id", "7001"}}));
    EXPECT_EQ(runTask(db->getFriendInfoById("7001"))->friendName, QStringLiteral("FX Desk"));
    EXPECT_EQ(settings->groupName(), QStringLiteral("FX Desk"));
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 1; }));
    EXPECT_EQ(changed[0].friendName, QStringLiteral("FX Desk"));
    ASSERT_TRUE(runTask(settings->editGroupIntroduction(QString())));
    EXPECT_EQ(runTask(db->getFriendInfoById("7001"))->friendDescription, QString());
    ASSERT_TRUE(runTask(settings->changeGroupAvatar(QStringLiteral("https://cdn.quorvi.test/new.png"))));
    EXPECT_EQ(runTask(db->getFriendInfoById("7001"))->friendAvatar, QStringLiteral("https://cdn.quorvi.test/new.png"));
    EXPECT_EQ(chat().groupUpdates.last().value("groupName").toString(), QStringLiteral("FX Desk"));

    // A dataless success is taken too.
    fault("groupUpdate", sandbox::ChatFault::nullData);
    EXPECT_TRUE(runTask(settings->renameGroup(QStringLiteral("FX"))));

    // Not taken: nothing stored, no event, the reason shown.
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 4; }));
    for (const RefusalCase &c : kRefusalCases) {
        fault("groupUpdate", c.fault);
        const qsizetype toastsBefore = toasts.texts().size();
        EXPECT_FALSE(runTask(settings->renameGroup(QStringLiteral("Refused name"))));
        EXPECT_EQ(runTask(db->getFriendInfoById("7001"))->friendName, QStringLiteral("FX"));
        EXPECT_EQ(settings->groupName(), QStringLiteral("FX"));
        ASSERT_EQ(toasts.texts().size(), toastsBefore + 1);
        if (c.toast)
            EXPECT_EQ(toasts.texts().last(), QString::fromLatin1(c.toast));
        EXPECT_FALSE(settings->saving());
    }
    spin(30);
    EXPECT_EQ(changed.size(), 4);

    // One edit at a time.
    chat().switches.remove("groupUpdate");
    sandbox().setHolding(true);
    settings->startRename(QStringLiteral("First"));
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(settings->saving());
    EXPECT_FALSE(runTask(settings->editGroupIntroduction(QStringLiteral("Second"))));
    sandbox().setHolding(false);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return !settings->saving(); }));
    EXPECT_EQ(settings->groupName(), QStringLiteral("First"));
    EXPECT_EQ(settings->description(), QString());
}

TEST_F(GroupSettings, QuitAndDissolve)
{
    seed("7001", -1);
    seed("70/02", 9);
    signIn();
    runTask(open("7001")->leaveGroup());
    runTask(open("70/02")->leaveGroup());
    EXPECT_EQ(chat().quits, QStringList{"7001"});
    EXPECT_EQ(chat().disbands, QStringList{"70/02"});
    // A refusal changes nothing locally and is not shown.
    fault("quit", sandbox::ChatFault::refused);
    runTask(open("7001")->leaveGroup());
    EXPECT_TRUE(runTask(db->getGroupMembership("7001", kMe)).has_value());
    EXPECT_TRUE(toasts.texts().isEmpty());
}
