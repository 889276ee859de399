// A group's roster: the role split as a table, and the controller over a
// stored roster against the sandbox: the sections (members without a
// profile counted, not shown), the private-chat toast outside manage mode,
// invitations, removals (one at a time; a refusal or a failed request puts
// the member back and says why).
#include "chattesting.h"
#include "grouptesting.h"
#include "groupapi.h"
#include "grouproster.h"
#include "grouprostercontroller.h"

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

GroupMemberRow member(const char *userId, qint64 role, bool profile = true)
{
    GroupMemberRow row;
    row.membership.id = QStringLiteral("7001");
    row.membership.userId = QString::fromLatin1(userId);
    row.membership.userRole = role;
    if (profile)
        row.profile = GroupMemberInfoData{row.membership.userId, QStringLiteral("N") + row.membership.userId, {}};
    return row;
}

QStringList idsOf(const QList<GroupMemberRow> &rows)
{
    QStringList ids;
    for (const GroupMemberRow &r : rows)
        ids << r.membership.userId;
    return ids;
}

class GroupRoster : public ChatTest {
protected:
    // Forex Desk (7001): the owner 1, administrators 2 (level 0) and 3
    // (level 2), members 4, 5 and 6 (no profile), and the user (a member).
    void seed()
    {
        addContact(friendRow("7001", "Forex Desk", {}, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            const struct {
                const char *id;
                int role;
                bool profile;
            } rows[] = {{"1", 9, true}, {"2", 0, true}, {"4", -1, true}, {"3", 2, true},
                        {"5", -5, true}, {"6", -1, false}, {"100001", -1, true}};
            for (const auto &r : rows) {
                b.insert(groupAndUserInsertCompanion("7001", QString::fromLatin1(r.id), r.role, QString()));
                if (r.profile)
                    b.insert(groupMemberInfoInsertCompanion(QString::fromLatin1(r.id),
                                                            QStringLiteral("Member ") + QString::fromLatin1(r.id),
                                                            QString()));
            }
        }));
    }
    std::unique_ptr<GroupRosterController> open(bool restricted, bool manage)
    {
        auto c = std::make_unique<GroupRosterController>(QStringLiteral("7001"), restricted, manage);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }
    static QStringList shownIds(const GroupRosterModel *rows)
    {
        QStringList ids;
        for (int i = 0; i < rows->rowCount(); ++i)
            ids << rows->data(rows->index(i), GroupRosterModel::UserIdRole).toString();
        return ids;
    }
    sandbox::ChatSandbox &chat() { return sandbox().state<sandbox::ChatSandbox>(); }
};

} // namespace

TEST(GroupRosterRules, TheRoleSplit)
{
    struct Case {
        const char *what;
        QList<GroupMemberRow> roster;
        const char *owner;
        QStringList admins;
        QStringList members;
    };
    const Case cases[] = {
        {"every role",
         {member("a", 0), member("o", 9), member("b", 1), member("c", 8), member("d", 10), member("m", -1),
          member("n", -5)},
         "o", {"a", "b", "c", "d"}, {"m", "n"}},
        {"no owner", {member("a", 0), member("m", -1)}, "", {"a"}, {"m"}},
        {"two owners: the first", {member("o1", 9), member("m", -1), member("o2", 9)}, "o1", {}, {"m"}},
        {"empty", {}, "", {}, {}},
    };
    for (const Case &c : cases) {
        const RosterSplit split = splitRoster(c.roster);
        EXPECT_EQ(split.owner ? split.owner->membership.userId : QString(), QString::fromLatin1(c.owner)) << c.what;
        EXPECT_EQ(idsOf(split.admins), c.admins) << c.what;
        EXPECT_EQ(idsOf(split.members), c.members) << c.what;
    }
    // Rows without a profile are split, but not shown.
    const RosterSplit split = splitRoster({member("x", -1, false), member("y", -1)});
    EXPECT_EQ(split.members.size(), 2);
    EXPECT_EQ(rosterRowMaps(split.members).size(), 1);
}

TEST_F(GroupRoster, TheSectionsAndTheToast)
{
    seed();
    signIn();
    auto roster = open(true, false);
    EXPECT_EQ(roster->owner().value("userId").toString(), QStringLiteral("1"));
    EXPECT_EQ(roster->ownerName(), QStringLiteral("Member 1"));
    EXPECT_EQ(shownIds(roster->admins()), (QStringList{"2", "3"}));
    // In the table's order (by user id as stored).
    EXPECT_EQ(shownIds(roster->members()), (QStringList{"100001", "4", "5"}));
    EXPECT_EQ(roster->memberCount(), 4); // the member without a profile counts
    EXPECT_EQ(roster->rosterUserIds().size(), 7);

    // A group that keeps its members apart: a toast outside manage mode.
    roster->openMember(QStringLiteral("4"));
    EXPECT_EQ(toasts.texts(), QStringList{"Private chat between members is turned off in this group"});
    // In manage mode the member's page opens instead (its route is the
    // community's, not registered here).
    auto managed = open(true, true);
    managed->openMember(QStringLiteral("4"));
    EXPECT_EQ(toasts.texts().size(), 1);
}

TEST_F(GroupRoster, InvitingOnlyThoseNotInTheGroup)
{
    seed();
    signIn();
    auto roster = open(false, false);
    roster->invite(QStringLiteral("200"));
    roster->invite(QStringLiteral("4")); // already a member: nothing
    ASSERT_TRUE(waitUntil([&] { return chat().invitations.size() == 1; }));
    EXPECT_EQ(chat().invitations, QStringList{"7001/200"});
    spin(50);
    EXPECT_EQ(chat().invitations.size(), 1);
    // An id that would be two segments arrives as one.
    roster->invite(QStringLiteral("20/0"));
    ASSERT_TRUE(waitUntil([&] { return chat().invitations.size() == 2; }));
    EXPECT_EQ(chat().invitations.last(), QStringLiteral("7001/20/0"));
}

TEST_F(GroupRoster, RemovalsOneAtATimeAndRefusalsPutBack)
{
    seed();
    signIn();
    auto roster = open(false, true);
    const QString kickPath = sandbox::appPath(QStringLiteral("/api/mob/social/chats-group/kickOutGroups"));

    // Accepted: gone from the page and the store; the body has both ids.
    runTask(roster->kickGroupMember(QStringLiteral("4")));
    EXPECT_EQ(shownIds(roster->members()), (QStringList{"100001", "5"}));
    EXPECT_FALSE(runTask(db->getGroupMembership("7001", "4")).has_value());
    EXPECT_EQ(sandbox().lastRequestTo(kickPath)->json(), (QJsonObject{{"groupId", "7001"}, {"userId", "4"}}));
    EXPECT_TRUE(toasts.texts().isEmpty());
    // Only ordinary members.
    runTask(roster->kickGroupMember(QStringLiteral("2")));
    EXPECT_EQ(sandbox().countTo(kickPath), 1);

    // Refused, failed: the member comes back, the reason shows.
    for (const RefusalCase &c : kRefusalCases) {
        sandbox::ChatFaultSwitch s;
        s.fault = c.fault;
        chat().switches.insert("kick", s);
        const qsizetype before = toasts.texts().size();
        runTask(roster->kickGroupMember(QStringLiteral("5")));
        EXPECT_EQ(shownIds(roster->members()), (QStringList{"100001", "5"})) << int(c.fault);
        EXPECT_TRUE(runTask(db->getGroupMembership("7001", "5")).has_value());
        ASSERT_EQ(toasts.texts().size(), before + 1);
        if (c.toast)
            EXPECT_EQ(toasts.texts().last(), QString::fromLatin1(c.toast));
        EXPECT_FALSE(roster->removing());
    }
    chat().switches.remove("kick");

    // One removal at a time: a second press while one runs sends nothing.
    sandbox().setHolding(true);
    roster->startKick(QStringLiteral("5"));
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(roster->removing());
    roster->startKick(QStringLiteral("100001"));
    spin(50);
    EXPECT_EQ(sandbox().heldCount(), 1);
    sandbox().setHolding(false);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return !roster->removing(); }));
    EXPECT_EQ(shownIds(roster->members()), QStringList{"100001"});
}
