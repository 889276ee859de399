// The group roster page over a stored roster, rendered at both sizes in both
// themes (PNGs under <test-output>/chat), in view and in manage mode; what
// it shows (sections, the desktop summary, no owner: "No data yet" and "-",
// the invite tile always, Add only in manage mode, remove badges only on
// members in manage mode) and the removal asked first, Cancel changing
// nothing.
#include "chatpagetesting.h"
#include "grouprostercontroller.h"

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Shows the roster page over a GroupRosterController that reads ten stored members, and checks
// what each mode and layout puts on screen. open starts the controller, waits for the roster and
// points the fixture's properties at it, so the pages shown afterwards use the controller opened
// last. A removal runs from the badge through the dialog to the controller, whose count and
// removing flag tell when it has finished.
const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupRosterPage.qml"));

class GroupRosterPageTest : public ChatPageTest {
protected:
    void seed(bool withOwner = true)
    {
        addContact(friendRow("7001", "Forex Desk", {}, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            const char *const names[] = {"Aiko Pilot", "Marco Rossi", "Chloé Dubois", "李雷",     "Omar Haddad",
                                         "Priya Nair", "Kenji Sato",  "Lena Vogel",   "Tom Becker", "Sofia Costa"};
            for (int i = 0; i < 10; ++i) {
                // User 300 is the owner (9), or an ordinary member (-1) when there is to be none;
                // 301 and 302 get 0 and 1, both administrators; 303 to 309 get -1. That makes 1 +
                // 2 + 7 with an owner and 0 + 2 + 8 without.
                const int role = i == 0 ? (withOwner ? 9 : -1) : i < 3 ? i - 1 : -1;
                const QString id = QString::number(300 + i);
                b.insert(groupAndUserInsertCompanion("7001", id, role, QString()));
                b.insert(groupMemberInfoInsertCompanion(id, QString::fromUtf8(names[i]), QString()));
            }
        }));
    }
    std::unique_ptr<GroupRosterController> open(bool manage)
    {
        auto c = std::make_unique<GroupRosterController>(QStringLiteral("7001"), false, manage);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c.get())}};
        return c;
    }
};

} // namespace

TEST_F(GroupRosterPageTest, ViewAndManageModes)
{
    seed();
    signIn();
    auto view = open(false);
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-roster", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("rosterMember_300")));
    EXPECT_TRUE(shown(item("rosterInvite")));
    // 305 is an ordinary member and has a badge in manage mode below, so it is the mode that hides
    // it here.
    EXPECT_FALSE(shown(item("rosterRemove_305")));
    ASSERT_TRUE(showPage(kPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("rosterAdd")));
    EXPECT_EQ(textOf(in("rosterSummaryOwner", "summaryValue")), QStringLiteral("Aiko Pilot"));
    EXPECT_EQ(textOf(in("rosterSummaryAdmins", "summaryValue")), QStringLiteral("2"));
    EXPECT_EQ(textOf(in("rosterSummaryMembers", "summaryValue")), QStringLiteral("7"));

    // From here the pages shown belong to this controller; view stays alive beside it, so the page
    // still up does not point at a destroyed one.
    auto managed = open(true);
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-roster-manage", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(showPage(kPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("rosterAdd")));
    EXPECT_TRUE(shown(item("rosterRemove_305")));
    EXPECT_FALSE(shown(item("rosterRemove_301"))); // an administrator

    // A removal is asked first: Cancel keeps the member, OK removes it.
    emitSignal(item("rosterRemove_305"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("rosterRemoveDialogLine")); }));
    EXPECT_EQ(textOf(anywhere("rosterRemoveDialogLine")), QStringLiteral("Priya Nair"));
    emitSignal(anywhere("rosterRemoveDialogCancel"), "clicked");
    // Time for a removal wrongly started by Cancel to show in the count.
    spin(50);
    EXPECT_EQ(managed->memberCount(), 7);
    emitSignal(item("rosterRemove_305"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("rosterRemoveDialogLine")); }));
    emitSignal(anywhere("rosterRemoveDialogOk"), "clicked");
    // The count alone is not enough: a removal that fails puts the member back, so the request
    // must be over as well.
    ASSERT_TRUE(waitUntil([&] { return managed->memberCount() == 6 && !managed->removing(); }));
    EXPECT_FALSE(item("rosterMember_305"));
}

TEST_F(GroupRosterPageTest, WithoutAnOwner)
{
    seed(false);
    signIn();
    auto view = open(false);
    ASSERT_TRUE(showPage(kPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(in("rosterSummaryOwner", "summaryValue")), QStringLiteral("-"));
    // This empty section is a desktop matter: the phone layout below, over the same roster, leaves
    // it out.
    EXPECT_TRUE(shown(item("rosterSectionEmpty")));
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("rosterSectionEmpty")));
}
