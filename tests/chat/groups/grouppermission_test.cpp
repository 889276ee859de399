// A group's permission switches against the sandbox: the three flags read
// from the stored group (private chat shown as allowed while the group's
// privateChatApproval is false), every save sending all three, one save at
// a time, and a save the server did not take put back in the page and the
// store (only its own switch) with the reason shown; the page rendered in
// both layouts and themes with its switches disabled during a save.
#include "chatpagetesting.h"
#include "grouptesting.h"
#include "grouppermissioncontroller.h"

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupPermissionPage.qml"));

class GroupPermissionsTest : public ChatPageTest {
protected:
    void seed()
    {
        auto row = friendRow("7001", "Forex Desk", {}, true);
        row.canJoin = true;
        row.joinApproval = false;
        row.privateChatApproval = true;
        addContact(row);
        sandbox().state<sandbox::ChatSandbox>().books[kMe].addGroup("7001", "Forex Desk", "300");
    }
    std::unique_ptr<GroupPermissionController> open(const QString &groupId = QStringLiteral("7001"))
    {
        auto c = std::make_unique<GroupPermissionController>(groupId);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->status() != QLatin1String("loading"); }));
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c.get())}};
        return c;
    }
    sandbox::ChatSandbox &chat() { return sandbox().state<sandbox::ChatSandbox>(); }
    ::quorvi::GroupPermissions stored()
    {
        const auto row = runTask(db->getFriendInfoById("7001"));
        return {row->canJoin, row->joinApproval, row->privateChatApproval};
    }
};

} // namespace

TEST_F(GroupPermissionsTest, SavesSendAllThreeAndFailuresPutTheirSwitchBack)
{
    seed();
    signIn();
    auto c = open();
    ASSERT_EQ(c->status(), QStringLiteral("success"));
    EXPECT_TRUE(c->canJoin());
    EXPECT_FALSE(c->joinApproval());
    EXPECT_FALSE(c->allowPrivateChat()); // privateChatApproval true: members kept apart

    ASSERT_TRUE(runTask(c->setJoinApproval(true)));
    ASSERT_TRUE(runTask(c->setAllowPrivateChat(true)));
    ASSERT_EQ(chat().permissionUpdates.size(), 2);
    EXPECT_EQ(chat().permissionUpdates[0],
              (QJsonObject{{"groupId", "7001"}, {"canJoin", true}, {"joinApproval", true}, {"privateChatApproval", true}}));
    EXPECT_EQ(chat().permissionUpdates[1].value("privateChatApproval").toBool(), false);
    EXPECT_EQ(stored(), (::quorvi::GroupPermissions{true, true, false}));

    // Not taken: that switch goes back, in the page and in the store.
    for (const RefusalCase &c2 : kRefusalCases) {
        sandbox::ChatFaultSwitch s;
        s.fault = c2.fault;
        chat().switches.insert("permissions", s);
        const qsizetype before = toasts.texts().size();
        EXPECT_FALSE(runTask(c->setCanJoin(false)));
        EXPECT_TRUE(c->canJoin());
        EXPECT_EQ(stored(), (::quorvi::GroupPermissions{true, true, false}));
        ASSERT_EQ(toasts.texts().size(), before + 1);
        if (c2.toast)
            EXPECT_EQ(toasts.texts().last(), QString::fromLatin1(c2.toast));
    }
    chat().switches.remove("permissions");

    EXPECT_EQ(chat().permissionUpdates.size(), 2);

    // One save at a time: the page's switches are disabled meanwhile; a
    // second change during it is refused and its switch stays.
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    sandbox().setHolding(true);
    c->startToggle("canJoin", false);
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(c->saving());
    EXPECT_FALSE(item("permission_joinApproval")->isEnabled());
    EXPECT_FALSE(runTask(c->setJoinApproval(false)));
    EXPECT_TRUE(c->joinApproval());
    sandbox().setHolding(false);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return !c->saving(); }));
    EXPECT_FALSE(c->canJoin());
    EXPECT_TRUE(item("permission_joinApproval")->isEnabled());
    EXPECT_FALSE(item("permission_canJoin")->property("checked").toBool());
    EXPECT_EQ(stored(), (::quorvi::GroupPermissions{false, true, false}));

    // The page's switch follows a failed save back.
    sandbox::ChatFaultSwitch refused;
    refused.fault = sandbox::ChatFault::refused;
    chat().switches.insert("permissions", refused);
    QQuickItem *toggle = item("permission_allowPrivateChat");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->property("checked").toBool());
    QMetaObject::invokeMethod(toggle, "toggle");
    QMetaObject::invokeMethod(toggle, "toggled");
    ASSERT_TRUE(waitUntil([&] { return !c->saving() && toasts.texts().size() == 4; }));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(c->allowPrivateChat());
}

TEST_F(GroupPermissionsTest, RendersAndTheEmptyPage)
{
    seed();
    signIn();
    auto c = open();
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-permissions", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    auto none = open(QStringLiteral("9999"));
    EXPECT_EQ(none->status(), QStringLiteral("empty"));
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("permissionRows")));
}
