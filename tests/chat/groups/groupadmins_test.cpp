// A group's administrators against the sandbox: the three tiers (the owner
// and members without a profile in none), the picker of a tier (every
// member with a profile, those of the tier added), appointing (also from
// another tier), relabelling and removing with their bodies; a change the
// server did not take (a refusal, an HTTP error, a cut answer) puts the
// stored role back or leaves the label and says why; one change at a time;
// and the page in both layouts and themes: a tile's menu, the picker and
// its question, closed once the appointment is stored.
#include "chatpagetesting.h"
#include "grouptesting.h"
#include "groupadmincontroller.h"

#include <QElapsedTimer>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupAdminPage.qml"));

QStringList idsOf(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &r : rows)
        ids << r.toMap().value("userId").toString();
    return ids;
}

class GroupAdminsTest : public ChatPageTest {
protected:
    // Forex Desk (7001): the owner 300, administrators 301 (level 0), 302
    // (level 1, "Desk"), 303 (level 2) and 309 (level 0, no profile), and
    // the members 304 to 308.
    void seed()
    {
        addContact(friendRow("7001", "Forex Desk", {}, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            const char *const names[] = {"Aiko Pilot", "Marco Rossi", "Chloé Dubois", "李雷",    "Omar Haddad",
                                         "Priya Nair", "Kenji Sato",  "Lena Vogel",   "Tom Becker"};
            const int roles[] = {9, 0, 1, 2, -1, -1, -1, -1, -1};
            for (int i = 0; i < 9; ++i) {
                const QString id = QString::number(300 + i);
                b.insert(groupAndUserInsertCompanion("7001", id, roles[i], i == 2 ? QStringLiteral("Desk") : QString()));
                b.insert(groupMemberInfoInsertCompanion(id, QString::fromUtf8(names[i]), QString()));
            }
            b.insert(groupAndUserInsertCompanion("7001", QStringLiteral("309"), 0, QString()));
        }));
    }
    std::unique_ptr<GroupAdminListController> open(const QString &groupId = QStringLiteral("7001"))
    {
        auto c = std::make_unique<GroupAdminListController>(groupId);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c.get())}};
        return c;
    }
    sandbox::ChatSandbox &chat() { return sandbox().state<sandbox::ChatSandbox>(); }
    GroupAndUserData stored(const char *userId)
    {
        for (const GroupMemberRow &row : runTask(db->selectGroupRosterExcluding("7001", {})))
            if (row.membership.userId == QLatin1String(userId))
                return row.membership;
        return {};
    }
};

} // namespace

TEST_F(GroupAdminsTest, TiersAppointRelabelAndRemove)
{
    seed();
    signIn();
    auto c = open();
    EXPECT_EQ(idsOf(c->level0()), QStringList{"301"}); // 309 has no profile
    EXPECT_EQ(idsOf(c->level1()), QStringList{"302"});
    EXPECT_EQ(idsOf(c->level2()), QStringList{"303"});

    // The picker of tier 1: everyone with a profile, the tier's members added.
    ASSERT_TRUE(runTask(c->openAppointPicker(1)));
    EXPECT_EQ(c->pickerLevel(), 1);
    EXPECT_EQ(idsOf(c->pickerCandidates()).size(), 9);
    EXPECT_EQ(c->pickerAddedIds(), QStringList{"302"});
    EXPECT_FALSE(runTask(c->appointGroupAdmin(1, "302")));
    EXPECT_TRUE(chat().adminChanges.isEmpty());

    ASSERT_TRUE(runTask(c->appointGroupAdmin(1, "304")));
    ASSERT_EQ(chat().adminChanges.size(), 1);
    EXPECT_EQ(chat().adminChanges[0],
              (QJsonObject{{"groupId", "7001"}, {"level", 1}, {"name", "Admin"}, {"userId", "304"}}));
    EXPECT_EQ(stored("304").userRole, 1);
    EXPECT_EQ(stored("304").roleName, QString()); // the local label stays
    EXPECT_EQ(idsOf(c->level1()), (QStringList{"302", "304"}));
    // From another tier: it moves.
    ASSERT_TRUE(runTask(c->appointGroupAdmin(2, "301")));
    EXPECT_TRUE(c->level0().isEmpty());
    EXPECT_EQ(idsOf(c->level2()), (QStringList{"301", "303"}));

    // A new label: asked first, stored once taken; the tier stays.
    ASSERT_TRUE(runTask(c->relabelGroupAdmin("302", "Desk lead")));
    EXPECT_EQ(chat().adminChanges.last(),
              (QJsonObject{{"groupId", "7001"}, {"level", 1}, {"name", "Desk lead"}, {"userId", "302"}}));
    EXPECT_EQ(stored("302").roleName, QStringLiteral("Desk lead"));
    EXPECT_EQ(idsOf(c->level1()), (QStringList{"302", "304"}));

    // Removed: a member again, the label kept locally.
    ASSERT_TRUE(runTask(c->removeGroupAdmin("302")));
    EXPECT_EQ(chat().adminChanges.last(),
              (QJsonObject{{"groupId", "7001"}, {"level", -1}, {"name", ""}, {"userId", "302"}}));
    EXPECT_EQ(stored("302").userRole, -1);
    EXPECT_EQ(stored("302").roleName, QStringLiteral("Desk lead"));
    EXPECT_EQ(idsOf(c->level1()), QStringList{"304"});
    // The owner and members are no entries to relabel or remove.
    EXPECT_FALSE(runTask(c->removeGroupAdmin("300")));
    EXPECT_FALSE(runTask(c->relabelGroupAdmin("305", "x")));
    EXPECT_TRUE(toasts.texts().isEmpty());
}

TEST_F(GroupAdminsTest, ChangesNotTakenAreUndoneAndSaid)
{
    seed();
    signIn();
    auto c = open();
    ASSERT_TRUE(runTask(c->openAppointPicker(0)));
    for (const RefusalCase &r : kRefusalCases) {
        sandbox::ChatFaultSwitch s;
        s.fault = r.fault;
        chat().switches.insert("setPermission", s);
        chat().switches.insert("cancelPermission", s);
        const qsizetype before = toasts.texts().size();

        EXPECT_FALSE(runTask(c->appointGroupAdmin(0, "305")));
        EXPECT_EQ(stored("305").userRole, -1);
        EXPECT_EQ(idsOf(c->level0()), QStringList{"301"});

        EXPECT_FALSE(runTask(c->relabelGroupAdmin("302", "Changed")));
        EXPECT_EQ(stored("302").roleName, QStringLiteral("Desk"));

        EXPECT_FALSE(runTask(c->removeGroupAdmin("303")));
        EXPECT_EQ(stored("303").userRole, 2);
        EXPECT_EQ(idsOf(c->level2()), QStringList{"303"});

        ASSERT_EQ(toasts.texts().size(), before + 3);
        if (r.toast)
            EXPECT_EQ(toasts.texts().last(), QString::fromLatin1(r.toast));
    }
    EXPECT_TRUE(chat().adminChanges.isEmpty());
    chat().switches.clear();

    // One change at a time.
    sandbox().setHolding(true);
    c->startRemove("301");
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(c->busy());
    EXPECT_FALSE(runTask(c->removeGroupAdmin("303")));
    EXPECT_FALSE(runTask(c->appointGroupAdmin(0, "305")));
    sandbox().setHolding(false);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return !c->busy(); }));
    EXPECT_EQ(chat().adminChanges.size(), 1);
    EXPECT_EQ(stored("303").userRole, 2);

    // Without a stored group the picker does not open.
    auto none = open(QStringLiteral("9999"));
    EXPECT_FALSE(runTask(none->openAppointPicker(0)));
}

TEST_F(GroupAdminsTest, ThePageItsMenuAndThePicker)
{
    seed();
    signIn();
    auto c = open();
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-admins", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("adminEntry_301")));
    EXPECT_FALSE(shown(item("adminEntry_300")));
    EXPECT_TRUE(shown(item("adminAdd2")));

    // A tile's menu.
    emitSignal(item("adminEntry_302"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("adminMenuRemove")); }));
    emitSignal(anywhere("adminMenuRemove"), "triggered");
    ASSERT_TRUE(waitUntil([&] { return !c->busy() && c->level1().isEmpty(); }));

    // The picker of tier 0, 301 added; a pick asks, OK appoints and closes both.
    emitSignal(item("adminAdd0"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("pickerMember_305")); }));
    // The picker slides in: the picture after it has.
    QElapsedTimer slide;
    slide.start();
    waitUntil([&] { return slide.elapsed() > 400; });
    saveWindow("group-admins-picker");
    EXPECT_TRUE(shown(anywhere("pickerAdded_301")));
    EXPECT_FALSE(anywhere("pickerMember_301")->isEnabled());
    EXPECT_FALSE(shown(anywhere("pickerAdded_305")));
    emitSignal(anywhere("pickerMember_305"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("adminAppointDialogMember")); }));
    EXPECT_EQ(textOf(anywhere("adminAppointDialogMember")), QStringLiteral("Priya Nair"));
    emitSignal(anywhere("adminAppointDialogCancel"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("adminAppointDialogMember")); }));
    EXPECT_TRUE(shown(anywhere("pickerMember_305")));
    emitSignal(anywhere("pickerMember_305"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("adminAppointDialogOk")); }));
    emitSignal(anywhere("adminAppointDialogOk"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("pickerMember_305")) && !c->busy(); }));
    EXPECT_EQ(stored("305").userRole, 0);
    ASSERT_TRUE(waitUntil([&] { return shown(item("adminEntry_305")); }));
}
