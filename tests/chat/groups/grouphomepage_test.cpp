// The group home page over the sandbox's homepages, rendered at both sizes
// in both themes (PNGs under <test-output>/chat): an administrator's page
// with the media strip (nine media: the third tile veiled "+6") and a
// non-member's with the join button; and what the page does: the settings
// row only for owners and administrators, the members row's toast outside
// the group, the join dialog whose Cancel sends nothing.
#include "chatids.h"
#include "chatpagetesting.h"
#include "frienddata.h"
#include "grouphomecontroller.h"
#include "pagerender.h"
#include "toastcenter.h"

#include <QDir>
#include <QQuickItem>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Drives a real GroupHomeController over sandbox data and reads back the items of the QML page it
// is handed to. seed fills two places: the sandbox's book, which holds the groups and their
// rosters, and the local database, which holds the contact, the conversation and its media. Each
// test runs seed, signIn and open in that order, then renders, and only then looks items up, as
// they belong to the rendered page. The controller stays with the test and the page borrows it
// through the fixture's properties, so it must live as long as the page is used.
const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupHomePage.qml"));
class GroupHomePageTest : public ChatPageTest {
protected:
    sandbox::ChatBook &book() { return sandbox().state<sandbox::ChatSandbox>().books[kMe]; }

    void seed()
    {
        QJsonObject &desk = book().addGroup("7001", "Forex Desk", "300000");
        desk.insert("description", "Majors, minors and the odd exotic. Charts welcome, signals not.");
        book().setRoster("7001", 12, 300000, kMe, "Demo Trader"); // the user: an administrator
        book().addOtherGroup("7101", "Options Lab", "300000").insert("joinApproval", true);
        book().setRoster("7101", 3, 310100);
        addContact(friendRow("7001", "Forex Desk", {}, true));
        const QString room = buildChannelId(kMe, QStringLiteral("7001"));
        addConversation(room, "7001", minutesAgo(600));
        runTask(db->runInBatch([&](ChatBatch &b) {
            for (int i = 0; i < 9; ++i) {
                // Messages 0, 3 and 6 are videos and the rest images. The times run upward, from
                // md0 at 300 minutes ago to md8 at 292, so the newest three are md8, md7 and the
                // video md6.
                auto m = chatMessage(QString("md%1").arg(i), room, "300002", i % 3 == 0 ? "video" : "image",
                                     QString("https://cdn.quorvi.test/chart-%1.png").arg(i), minutesAgo(300 - i));
                m.mediaCoverUrl = QString("https://cdn.quorvi.test/cover-%1.png").arg(i);
                b.insert(m);
            }
        }));
    }
    std::unique_ptr<GroupHomeController> open(const QString &groupId)
    {
        auto c = std::make_unique<GroupHomeController>(groupId, false);
        c->start();
        // A timeout is only recorded here and the controller is still returned, so the callers
        // assert the status they need before going on.
        EXPECT_TRUE(waitUntil([&] { return c->status() != QLatin1String("loading"); }));
        return c;
    }
    RenderOptions options(GroupHomeController *c, QSize size, const QString &theme = QStringLiteral("dark"))
    {
        // QVariant holds just the raw pointer, so nothing is handed over. Each call replaces the
        // whole set, and the page rendered next gets this controller.
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c)}};
        return pageOptions(size, theme);
    }
};

} // namespace

TEST_F(GroupHomePageTest, AnAdministratorsPage)
{
    seed();
    signIn();
    auto home = open("7001");
    ASSERT_EQ(home->status(), QStringLiteral("success")) << home->errorText().toStdString();
    EXPECT_EQ(home->mediaCount(), 9);
    EXPECT_EQ(home->latestMedia().size(), 3);
    // Two sizes in two themes give four images whichever size the options name: kDesktop here,
    // kPhone in the non-member's test.
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("group-home-admin"),
                                 options(home.get(), kDesktop)).size(), 4)
        << renderer.errorText().toStdString();

    for (const QSize size : {kPhone, kDesktop}) {
        ASSERT_FALSE(renderer.render(kPage, options(home.get(), size)).isNull()) << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
        EXPECT_EQ(textOf(item("groupName")), QStringLiteral("Forex Desk"));
        EXPECT_EQ(textOf(item("groupMemberCount")), QStringLiteral("Members: 12"));
        EXPECT_TRUE(shown(item("groupSettingsRow")));
        EXPECT_TRUE(shown(item("groupMessageAction")));
        EXPECT_FALSE(shown(item("groupJoinButton")));
        // The tile stands for the members beyond the first four: 12 - 4 = 8.
        EXPECT_EQ(textOf(item("groupMoreMembers")), QStringLiteral("+8"));
        EXPECT_TRUE(shown(item("groupMediaSection")));
        EXPECT_TRUE(shown(item("groupMediaVeil")));
        EXPECT_EQ(textOf(item("groupIntroduction")),
                  QStringLiteral("Majors, minors and the odd exotic. Charts welcome, signals not."));
    }
}

TEST_F(GroupHomePageTest, ANonMembersPageAsksBeforeJoining)
{
    seed();
    signIn();
    auto home = open("7101");
    ASSERT_EQ(home->status(), QStringLiteral("success")) << home->errorText().toStdString();
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("group-home-visitor"),
                                 options(home.get(), kPhone)).size(), 4)
        << renderer.errorText().toStdString();

    ASSERT_FALSE(renderer.render(kPage, options(home.get(), kPhone)).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("groupJoinButton")));
    EXPECT_EQ(item("groupJoinButton")->property("label").toString(), QStringLiteral("Join Group"));
    EXPECT_FALSE(shown(item("groupSettingsRow")));
    EXPECT_FALSE(shown(item("groupMediaSection")));
    EXPECT_EQ(textOf(item("groupIntroduction")), QStringLiteral("Ideas, charts and the odd joke."));

    // The members row of a group the user is not in: a toast, no page.
    emitSignal(item("groupMembersRow"), "clicked");
    EXPECT_TRUE(waitUntil([] { return ToastCenter::instance()->showing(); }));

    // Approval asked: the dialog; its Cancel sends nothing, OK sends the text.
    auto &directory = sandbox().state<sandbox::FriendDirectory>();
    emitSignal(item("groupJoinButton"), "clicked");
    QQuickItem *dialogField = nullptr;
    // The field may not exist until the dialog has been built, so the pointer is fetched again on
    // each try and tested before isVisible is called on it.
    ASSERT_TRUE(waitUntil([&] { return (dialogField = anywhere("groupJoinField")) && dialogField->isVisible(); }));
    emitSignal(anywhere("groupJoinCancel"), "clicked");
    // Without this pause the list could be empty simply because a request had not arrived yet, and
    // the check would prove nothing.
    spin(50);
    EXPECT_TRUE(directory.sent.isEmpty());
    emitSignal(item("groupJoinButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("groupJoinField")); }));
    anywhere("groupJoinField")->setProperty("text", QStringLiteral("Options trader, 5 years"));
    emitSignal(anywhere("groupJoinOk"), "clicked");
    // Exactly one entry also shows that the cancelled dialog added nothing later, and the assert
    // keeps sent[0] from being read on an empty list.
    ASSERT_TRUE(waitUntil([&] { return directory.sent.size() == 1; }));
    EXPECT_EQ(directory.sent[0].acceptId, QStringLiteral("7101"));
    EXPECT_EQ(directory.sent[0].message, QStringLiteral("Options trader, 5 years"));
}

TEST_F(GroupHomePageTest, TheLoadingAndErrorStates)
{
    seed();
    signIn();
    sandbox::ChatFaultSwitch broken;
    broken.fault = sandbox::ChatFault::missingKey;
    // The fault goes in before open, because start in there does the loading. The same group loads
    // with success in the administrator's test, so the fault alone makes the difference.
    sandbox().state<sandbox::ChatSandbox>().switches.insert("groupHomepage", broken);
    auto home = open("7001");
    ASSERT_EQ(home->status(), QStringLiteral("error"));
    const QImage shot = renderer.render(kPage, options(home.get(), kPhone));
    ASSERT_FALSE(shot.isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("groupHomeEmpty")));
    EXPECT_FALSE(shown(item("groupHomeCompact")));
    EXPECT_TRUE(shot.save(QDir(outputDir(QStringLiteral("chat"))).filePath(QStringLiteral("group-home-error-phone-dark.png"))));
}
