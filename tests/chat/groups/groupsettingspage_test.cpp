// The group settings page, rendered at both sizes in both themes (PNGs under
// <test-output>/chat): the counts in parentheses, the empty introduction's
// tip, dissolve for the owner and quit for the others, the empty state;
// the rename asked in a dialog (Cancel sends nothing); the avatar picked
// (one picture, images only) opening the image editor.
#include "chatpagetesting.h"
#include "groupsettingscontroller.h"
#include "mediaassetpicker.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupSettingsPage.qml"));

// The order that works is seed(), signIn(), open(), then the page: open() starts the controller,
// which reads the group, and showPage() takes its controller from `properties`. That map holds a
// bare pointer, so the controller a test got from open() has to outlive the pages shown on it.
class GroupSettingsPageTest : public ChatPageTest {
protected:
    // myRole goes into the user's own membership row and decides the leave button: 0 gives "Leave
    // Group", 9 gives "Disband Group". Just two membership rows are written here while the page is
    // expected to say Members(3), so the counts don't come from these two rows alone.
    void seed(qint64 myRole)
    {
        addContact(friendRow("7001", "Forex Desk", {}, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            b.insert(groupAndUserInsertCompanion("7001", kMe, myRole, QString()));
            b.insert(groupAndUserInsertCompanion("7001", "301", 0, QString()));
        }));
        // The sandbox gets the same id and name, so that the stored group and the one the service
        // answers for agree before anything is renamed.
        sandbox().state<sandbox::ChatSandbox>().books[kMe].addGroup("7001", "Forex Desk", "300");
    }
    // Returns once the status has left "loading", whatever it became; a timeout is recorded as a
    // failure, but the controller is still handed back.
    std::unique_ptr<GroupSettingsController> open()
    {
        auto c = std::make_unique<GroupSettingsController>(QStringLiteral("7001"));
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->status() != QLatin1String("loading"); }));
        // Moving the unique_ptr out to the caller doesn't move the controller, so the address
        // stored here stays good after the return.
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c.get())}};
        return c;
    }
};

} // namespace

TEST_F(GroupSettingsPageTest, AnAdministratorsSettings)
{
    seed(0);
    signIn();
    auto settings = open();
    // Two sizes times two themes make the four pictures.
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-settings", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(in("groupAdminsRow", "rowText")), QStringLiteral("Administrators(2)"));
    EXPECT_EQ(textOf(in("groupMembersRow", "rowText")), QStringLiteral("Members(3)"));
    EXPECT_EQ(textOf(in("groupIntroductionRow", "rowText")), QStringLiteral("No group introduction yet"));
    EXPECT_EQ(textOf(item("groupLeaveLabel")), QStringLiteral("Leave Group"));
    EXPECT_TRUE(shown(item("groupStatisticsRow")));
    // The desktop layout shows the figures in items of its own and has no statistics row. It stays
    // up for the rest of the test, which clicks the desk rows.
    ASSERT_TRUE(showPage(kPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("groupStatisticsRow")));
    EXPECT_EQ(textOf(in("figureAdmins", "figureValue")), QStringLiteral("2"));
    EXPECT_EQ(textOf(item("identityIntroduction")), QStringLiteral("No group introduction yet"));

    // The rename: Cancel sends nothing; OK sends the entered name.
    auto &chat = sandbox().state<sandbox::ChatSandbox>();
    emitSignal(item("deskNameRow"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("groupEditDialogField")); }));
    EXPECT_EQ(textOf(anywhere("groupEditDialogField")), QStringLiteral("Forex Desk"));
    emitSignal(anywhere("groupEditDialogCancel"), "clicked");
    // An absence can't be waited for, so the event loop runs a little to give a wrongly sent
    // update the time to arrive.
    spin(50);
    EXPECT_TRUE(chat.groupUpdates.isEmpty());
    emitSignal(item("deskNameRow"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("groupEditDialogField")); }));
    // The field is filled through its property, as no keys are typed; OK has to read the text from
    // the field at the click.
    anywhere("groupEditDialogField")->setProperty("text", QStringLiteral("FX Desk"));
    emitSignal(anywhere("groupEditDialogOk"), "clicked");
    // The controller's name comes first, then the label: together they show that the page follows
    // the controller and not just its own dialog.
    ASSERT_TRUE(waitUntil([&] { return settings->groupName() == QLatin1String("FX Desk"); }));
    EXPECT_EQ(textOf(item("identityName")), QStringLiteral("FX Desk"));

    // The avatar: one picture, then the image editor on it.
    auto picker = std::make_shared<FakeMediaAssetPicker>();
    setMediaAssetPicker(picker);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.png"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file));
    picker->choice = QList<QUrl>{QUrl::fromLocalFile(file)};
    // The spy has to exist before the click, or a signal sent at once would be missed.
    QSignalSpy picked(settings.get(), &GroupSettingsController::avatarFilePicked);
    emitSignal(item("deskAvatarRow"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return picked.count() == 1; }));
    ASSERT_EQ(picker->requests.size(), 1);
    EXPECT_EQ(picker->requests[0].maxAssets, 1);
    EXPECT_EQ(picker->requests[0].kinds, MediaPickOptions::Kinds::images);
    // The picker answers with a file URL, the signal carries the plain local path.
    EXPECT_EQ(picked.at(0).at(0).toString(), file);
    setMediaAssetPicker(nullptr);
}

TEST_F(GroupSettingsPageTest, TheOwnerDissolvesAndAGroupNotStoredIsEmpty)
{
    seed(9);
    signIn();
    auto settings = open();
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(item("groupLeaveLabel")), QStringLiteral("Disband Group"));

    auto empty = std::make_unique<GroupSettingsController>(QStringLiteral("9999"));
    empty->start();
    ASSERT_TRUE(waitUntil([&] { return empty->status() == QLatin1String("empty"); }));
    // The page is built anew on the second controller; `settings` is still alive, so the earlier
    // page's pointer doesn't dangle while it is replaced.
    properties = {{QStringLiteral("controller"), QVariant::fromValue(empty.get())}};
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("groupSettingsEmpty")));
    EXPECT_FALSE(shown(item("groupLeaveButton")));
}
