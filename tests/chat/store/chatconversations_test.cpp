// Conversation, contact, group and search-history statements on small
// fixtures.

#include "chatstoretest.h"

#include <QSet>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Returns one key for each row in the order the query gave them, so a comparison against a
// QStringList checks the order and any repeated row as well as the contents.
template <typename Rows, typename Key>
QStringList keys(const Rows &rows, Key key)
{
    QStringList out;
    for (const auto &r : rows)
        out << key(r);
    return out;
}

QStringList conversationIds(const QList<ConversationRow> &rows)
{
    return keys(rows, [](const ConversationRow &r) { return r.conversation.id; });
}

// Drops the row order, so the expectations that use it say which contacts are selected and nothing
// about how they are sorted.
QSet<QString> friendIds(const QList<FriendInfoData> &rows)
{
    // The list needs a name because begin() and end() must come from the same container; two calls
    // to keys() would give iterators into two different temporaries.
    const QStringList ids = keys(rows, [](const FriendInfoData &r) { return r.id; });
    return QSet<QString>(ids.begin(), ids.end());
}

// Takes the id from the membership half of the row. The profile half is optional, so reading it
// there would fail for members who have no groupMemberInfo row.
QSet<QString> memberIds(const QList<GroupMemberRow> &rows)
{
    const QStringList ids = keys(rows, [](const GroupMemberRow &r) { return r.membership.userId; });
    return QSet<QString>(ids.begin(), ids.end());
}

// Builds a conversation row whose creation time is given in seconds. The two flags are set on the
// companion afterwards, so callers that leave them out get a visible, unpinned conversation.
ChatSnapInfoCompanion conversation(const QString &id, const QString &userId, qint64 created, bool pinned = false,
                                   bool hidden = false)
{
    auto c = chatSnapInfoInsertCompanion(id, userId, QString(), atSecond(created));
    c.isFixedTop = pinned;
    c.isHiden = hidden;
    return c;
}

} // namespace

// Seven conversations, each standing for one case of the list query: A is pinned without messages,
// B is a group with several, C has one message, D and E have none, H is hidden and X has no
// contact.
class ChatConversationListTest : public ChatStoreTest {
protected:
    // The base SetUp has to run first, since the batch below already uses db. The rows go in
    // through one batch and runTask waits for it, so the tests start with the whole fixture in
    // place.
    void SetUp() override
    {
        ChatStoreTest::SetUp();
        runTask(db->runInBatch([](ChatBatch &b) {
            // The ids stop at 5, which leaves user 4 without a contact. Conversation X depends on
            // that gap.
            for (const char *id : {"9", "8", "7", "6", "5"})
                b.insert(contact(QString::fromLatin1(id), QStringLiteral("user ") + QString::fromLatin1(id)));
            b.insert(contact(QStringLiteral("G1"), QStringLiteral("group"), QString(), true));
            // Pinned, but with no message and a creation time of just 100. It can lead the list
            // only through its pin, because B has a message at 2000.
            b.insert(conversation(QStringLiteral("A"), QStringLiteral("9"), 100, true));
            b.insert(conversation(QStringLiteral("B"), QStringLiteral("G1"), 50));
            // Created at 60 but given a message at 500 below. Going by creation time it would fall
            // behind D (300) and E (200); its message puts it ahead of both.
            b.insert(conversation(QStringLiteral("C"), QStringLiteral("8"), 60));
            b.insert(conversation(QStringLiteral("D"), QStringLiteral("7"), 300));
            b.insert(conversation(QStringLiteral("E"), QStringLiteral("6"), 200));
            // Hidden, yet it has a message at 3000, newer than those of B and C. If the hidden
            // filter were lost, H would show up at the head of the unpinned conversations.
            b.insert(conversation(QStringLiteral("H"), QStringLiteral("5"), 400, false, true));
            b.insert(conversation(QStringLiteral("X"), QStringLiteral("4"), 500)); // no contact row
            // Just user 5, the sender of b2, gets a member profile. Sender 3 has none, so finding
            // Eve on conversation B proves the profile belongs to the sender of the newest
            // message.
            b.insert(groupMemberInfoInsertCompanion(QStringLiteral("5"), QStringLiteral("Eve"), QStringLiteral("e.png")));
            // The messages of B are inserted with times 1000, 2000 and 900. The newest sits in the
            // middle, so a query that took the first or the last inserted row would return b1 or
            // b0 instead of b2.
            for (const Msg &m : {
                     Msg{.id = QStringLiteral("b1"), .serverId = QStringLiteral("1"), .channelId = QStringLiteral("B"),
                         .senderId = QStringLiteral("3"), .time = 1000, .groupId = QStringLiteral("G1")},
                     Msg{.id = QStringLiteral("b2"), .serverId = QStringLiteral("2"), .channelId = QStringLiteral("B"),
                         .senderId = QStringLiteral("5"), .time = 2000, .groupId = QStringLiteral("G1")},
                     Msg{.id = QStringLiteral("b0"), .serverId = QStringLiteral("0"), .channelId = QStringLiteral("B"),
                         .senderId = QStringLiteral("3"), .time = 900, .groupId = QStringLiteral("G1")},
                     Msg{.id = QStringLiteral("c1"), .serverId = QStringLiteral("3"), .channelId = QStringLiteral("C"), .time = 500},
                     Msg{.id = QStringLiteral("h1"), .serverId = QStringLiteral("4"), .channelId = QStringLiteral("H"), .time = 3000},
                     Msg{.id = QStringLiteral("x1"), .serverId = QStringLiteral("5"), .channelId = QStringLiteral("X"), .time = 3000},
                 })
                b.insert(m.values());
        }));
    }
};

TEST_F(ChatConversationListTest, ListsVisibleConversationsPinnedFirstThenByLatestMessage)
{
    const auto rows = runTask(db->selectConversationList());
    // A comes first by its pin, then B and C by their messages at 2000 and 500, then D and E by
    // their creation at 300 and 200. H is left out as hidden and X for want of a contact.
    EXPECT_EQ(conversationIds(rows), (QStringList{"A", "B", "C", "D", "E"}));

    const ConversationRow &pinned = rows[0];
    EXPECT_EQ(pinned.contact.id, QStringLiteral("9"));
    // A conversation without messages must still be listed, so the message, its sender's profile
    // and the latest time are optional and come back empty together.
    EXPECT_FALSE(pinned.latestMessage);
    EXPECT_FALSE(pinned.latestSenderProfile);
    EXPECT_FALSE(pinned.maxChatRecordCreateTime);

    const ConversationRow &group = rows[1];
    EXPECT_TRUE(group.contact.isGroup);
    ASSERT_TRUE(group.latestMessage);
    EXPECT_EQ(group.latestMessage->id, QStringLiteral("b2"));
    ASSERT_TRUE(group.latestSenderProfile);
    EXPECT_EQ(group.latestSenderProfile->nickName, QStringLiteral("Eve"));
    // The latest time is the maximum over the messages of the conversation, here 2000 out of 1000,
    // 2000 and 900, and not its creation time of 50.
    EXPECT_EQ(group.maxChatRecordCreateTime, atSecond(2000));
}

TEST_F(ChatConversationListTest, SwitchesReorderHideAndSurviveACopy)
{
    // The setters return the number of rows they matched, so 1 means the conversation exists. The
    // unknown id at the end of this test gives 0 and no error.
    EXPECT_EQ(runTask(db->setConversationPinned(QStringLiteral("C"), true)), 1);
    EXPECT_EQ(runTask(db->setConversationMuted(QStringLiteral("C"), true)), 1);
    // Among pinned ones, a conversation with a message comes before one without.
    EXPECT_EQ(conversationIds(runTask(db->selectConversationList())), (QStringList{"C", "A", "B", "D", "E"}));

    const auto stored = runTask(db->getConversationById(QStringLiteral("C")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isFixedTop);
    EXPECT_TRUE(stored->isMute);
    // The second argument replaces the pin on the returned copy, while the mute flag is carried
    // over from the stored row. Nothing is written to the database here.
    const ChatSnapInfoData unpinned = copyChatSnapshotWith(*stored, false);
    EXPECT_FALSE(unpinned.isFixedTop);
    EXPECT_TRUE(unpinned.isMute);

    // Hiding outranks the pin: C was at the head of the list and now disappears from it, while the
    // other four keep their order.
    EXPECT_EQ(runTask(db->setConversationHidden(QStringLiteral("C"))), 1);
    EXPECT_EQ(conversationIds(runTask(db->selectConversationList())), (QStringList{"A", "B", "D", "E"}));
    EXPECT_EQ(runTask(db->setConversationMuted(QStringLiteral("none"), true)), 0);
}

TEST_F(ChatConversationListTest, SnapshotByChannelSkipsHiddenConversations)
{
    const auto group = runTask(db->selectChatSnapshotByChannel(QStringLiteral("B")));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->latestMessage->id, QStringLiteral("b2"));

    // The hidden row is filtered by the snapshot query and not deleted, which is why the lookup by
    // id on the next line still finds it.
    EXPECT_FALSE(runTask(db->selectChatSnapshotByChannel(QStringLiteral("H"))).has_value());
    EXPECT_TRUE(runTask(db->getConversationById(QStringLiteral("H"))).has_value());
    EXPECT_FALSE(runTask(db->selectChatSnapshotByChannel(QStringLiteral("X"))).has_value()) << "no contact row";
    EXPECT_FALSE(runTask(db->getConversationById(QStringLiteral("nope"))).has_value());

    // The form that opens a conversation from a contact's page takes the hidden one too.
    const auto hidden = runTask(db->selectChatSnapshotByChannelAnyVisibility(QStringLiteral("H")));
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->conversation.isHiden);
    EXPECT_EQ(runTask(db->selectChatSnapshotByChannelAnyVisibility(QStringLiteral("B")))->latestMessage->id,
              QStringLiteral("b2"));
    // This form lifts just the hidden condition. The contact is still required, so X stays out of
    // reach here too.
    EXPECT_FALSE(runTask(db->selectChatSnapshotByChannelAnyVisibility(QStringLiteral("X"))).has_value());
}

TEST_F(ChatStoreTest, ConversationRowsKeepTheirKeysUnique)
{
    EXPECT_EQ(runTask(db->insertTableRow(conversation(QStringLiteral("A"), QStringLiteral("9"), 1))), 1);
    // The id B is new, so the primary key is satisfied; the insert fails because userId is unique
    // and conversation A already belongs to user 9.
    const auto sameUser = errorOf(db->insertTableRow(conversation(QStringLiteral("B"), QStringLiteral("9"), 1)));
    ASSERT_TRUE(sameUser);
    EXPECT_TRUE(sameUser->isConstraintViolation());
}

// The names place "ann" inside a word, in a remark in capitals, at the start of a name and in a
// group's name, with Bob and traders as rows that must not match.
class ChatContactsTest : public ChatStoreTest {
protected:
    void SetUp() override
    {
        ChatStoreTest::SetUp();
        runTask(db->runInBatch([](ChatBatch &b) {
            b.insert(contact(QStringLiteral("1"), QStringLiteral("Joanna")));
            b.insert(contact(QStringLiteral("2"), QStringLiteral("Zed"), QStringLiteral("ANNE from work")));
            b.insert(contact(QStringLiteral("3"), QStringLiteral("Annette")));
            b.insert(contact(QStringLiteral("4"), QStringLiteral("Bob")));
            b.insert(contact(QStringLiteral("G1"), QStringLiteral("annual meeting"), QString(), true));
            b.insert(contact(QStringLiteral("G2"), QStringLiteral("traders"), QString(), true));
        }));
        // Has to follow the batch, because it updates a row that must already exist. Annette
        // matches the name search by her name, so her absence from the results shows the friend
        // filter at work.
        runTask(db->updateFriendFlag(QStringLiteral("3"))); // no longer a friend
    }
};

TEST_F(ChatContactsTest, FriendsGroupsAndTheNameSearch)
{
    EXPECT_EQ(friendIds(runTask(db->selectFriendsOrGroups(false))), (QSet<QString>{"1", "2", "4"}));
    EXPECT_EQ(friendIds(runTask(db->selectFriendsOrGroups(true))), (QSet<QString>{"G1", "G2"}));
    // The caller supplies the wildcards. Contact 1 matches through Joanna, 2 through the remark
    // "ANNE from work" regardless of case, and G1 through its name; 3 is Annette, who is no longer
    // a friend.
    EXPECT_EQ(friendIds(runTask(db->searchFriendsByName(QStringLiteral("%ann%")))), (QSet<QString>{"1", "2", "G1"}));
    // The underscore stands for exactly one character, so the pattern finds the "Bob" in contact
    // 4. Wildcards in the argument therefore reach LIKE as they are, without being escaped.
    EXPECT_EQ(friendIds(runTask(db->searchFriendsByName(QStringLiteral("%b_b%")))), (QSet<QString>{"4"}));

    const auto former = runTask(db->getFriendInfoById(QStringLiteral("3")));
    ASSERT_TRUE(former);
    EXPECT_FALSE(former->isFriend);
    EXPECT_FALSE(runTask(db->getFriendInfoById(QStringLiteral("404"))).has_value());
}

TEST_F(ChatContactsTest, StaleFlagsAreClearedOutsideTheListedIds)
{
    // The list names the contacts to keep. Of the six rows, 2, 3, 4 and G1 are outside it, giving
    // 4; contact 3 counts although its flag was already cleared, because SQLite counts matched
    // rows, not changed values.
    EXPECT_EQ(runTask(db->clearStaleFriendFlags({QStringLiteral("1"), QStringLiteral("G2")})), 4);
    EXPECT_EQ(friendIds(runTask(db->selectFriendsOrGroups(false))), (QSet<QString>{"1"}));
    EXPECT_EQ(friendIds(runTask(db->selectFriendsOrGroups(true))), (QSet<QString>{"G2"}));

    // An empty list keeps nobody, so the update covers all six rows, including those cleared by
    // the first call.
    EXPECT_EQ(runTask(db->clearStaleFriendFlags({})), 6);
    EXPECT_TRUE(runTask(db->selectFriendsOrGroups(false)).isEmpty());
    EXPECT_TRUE(runTask(db->selectFriendsOrGroups(true)).isEmpty());
    EXPECT_TRUE(runTask(db->getFriendInfoById(QStringLiteral("2"))).has_value()) << "rows are never deleted";
}

TEST_F(ChatContactsTest, ProfileAndGroupSettingUpdates)
{
    const QString g = QStringLiteral("G1");
    EXPECT_EQ(runTask(db->updateFriendRemark(QStringLiteral("1"), QStringLiteral("Jo"))), 1);
    EXPECT_EQ(runTask(db->updateFriendName(g, QStringLiteral("annual meeting 2025"))), 1);
    EXPECT_EQ(runTask(db->updateFriendAvatar(g, QStringLiteral("http://a/new"))), 1);
    EXPECT_EQ(runTask(db->updateGroupDescription(g, QStringLiteral("once a year"))), 1);
    // The middle flag is the odd one out, so a joinApproval that took its value from either
    // neighbour would show in the checks below.
    EXPECT_EQ(runTask(db->updateGroupJoinSettings(g, true, false, true)), 1);
    EXPECT_EQ(runTask(db->updateFriendRemark(QStringLiteral("404"), QStringLiteral("x"))), 0);

    EXPECT_EQ(runTask(db->getFriendInfoById(QStringLiteral("1")))->remark, QStringLiteral("Jo"));
    // Copies the row out, because the optional it comes from is a temporary that ends with this
    // statement.
    const FriendInfoData group = *runTask(db->getFriendInfoById(g));
    EXPECT_EQ(group.friendName, QStringLiteral("annual meeting 2025"));
    EXPECT_EQ(group.friendAvatar, QStringLiteral("http://a/new"));
    EXPECT_EQ(group.friendDescription, QStringLiteral("once a year"));
    EXPECT_TRUE(group.canJoin);
    EXPECT_FALSE(group.joinApproval);
    EXPECT_TRUE(group.privateChatApproval);
}

// Two groups that share user 2, so a statement that matched on the user alone would reach into the
// wrong group.
class ChatRosterTest : public ChatStoreTest {
protected:
    void SetUp() override
    {
        ChatStoreTest::SetUp();
        runTask(db->runInBatch([](ChatBatch &b) {
            // The lambda captures nothing, so it cannot use the fixture's member g1 and needs
            // group ids of its own.
            const QString g1 = QStringLiteral("G1"), g2 = QStringLiteral("G2");
            b.insert(groupAndUserInsertCompanion(g1, QStringLiteral("1"), 9, QStringLiteral("owner")));
            b.insert(groupAndUserInsertCompanion(g1, QStringLiteral("2"), 0, QStringLiteral("admin")));
            b.insert(groupAndUserInsertCompanion(g1, QStringLiteral("3"), 1, QStringLiteral("admin")));
            b.insert(groupAndUserInsertCompanion(g1, QStringLiteral("4"), -1, QString()));
            b.insert(groupAndUserInsertCompanion(g1, QStringLiteral("1024"), -1, QString()));
            b.insert(groupAndUserInsertCompanion(g2, QStringLiteral("2"), -1, QString()));
            b.insert(groupAndUserInsertCompanion(g2, QStringLiteral("5"), 9, QString()));
            // Members 3, 4 and 5 are left without a profile on purpose: the roster has to list a
            // member whose profile has not been stored.
            for (const char *id : {"1", "2", "1024"})
                b.insert(groupMemberInfoInsertCompanion(QString::fromLatin1(id), QStringLiteral("nick"), QString()));
        }));
    }
    const QString g1 = QStringLiteral("G1");
};

TEST_F(ChatRosterTest, RosterSelectsAndTheAdminCount)
{
    // Counts members 2 and 3, with roles 0 and 1. The member with role 9 is not counted as an
    // admin, though the owner-and-admins select further down does include it.
    EXPECT_EQ(runTask(db->countGroupAdmins(g1)), 2);
    EXPECT_EQ(runTask(db->countGroupAdmins(QStringLiteral("none"))), 0);

    const auto others = runTask(db->selectGroupRosterExcluding(g1, {QStringLiteral("1024")}));
    EXPECT_EQ(memberIds(others), (QSet<QString>{"1", "2", "3", "4"}));
    // Checks both directions: members 1 and 2 must come with a profile, and members 3 and 4 must
    // be listed with an empty one.
    for (const GroupMemberRow &m : others)
        EXPECT_EQ(m.profile.has_value(), m.membership.userId == "1" || m.membership.userId == "2") << m.membership.userId.toStdString();
    EXPECT_EQ(runTask(db->selectGroupRosterExcluding(g1, {})).size(), 5);
    EXPECT_EQ(memberIds(runTask(db->selectGroupOwnerAndAdmins(g1))), (QSet<QString>{"1", "2", "3"}));

    const auto me = runTask(db->getGroupMembership(g1, QStringLiteral("1024")));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->userRole, -1);
    // User 5 is a member of G2, so a lookup that ignored the group would find a row here.
    EXPECT_FALSE(runTask(db->getGroupMembership(g1, QStringLiteral("5"))).has_value());
}

TEST_F(ChatRosterTest, RoleChangesRemovalsAndPruning)
{
    // Moves member 3 from role 1 to -1, which takes it out of the owner-and-admins select while it
    // stays on the roster.
    EXPECT_EQ(runTask(db->updateGroupMemberRole(g1, QStringLiteral("3"), -1)), 1);
    EXPECT_EQ(memberIds(runTask(db->selectGroupOwnerAndAdmins(g1))), (QSet<QString>{"1", "2"}));
    // User 2 is also in G2, so a count of 1 shows that the update is bound to the given group.
    EXPECT_EQ(runTask(db->updateGroupMemberRoleName(g1, QStringLiteral("2"), QStringLiteral("moderator"))), 1);
    EXPECT_EQ(runTask(db->getGroupMembership(g1, QStringLiteral("2")))->roleName, QStringLiteral("moderator"));

    EXPECT_EQ(runTask(db->deleteGroupMember(g1, QStringLiteral("4"))), 1);
    EXPECT_EQ(runTask(db->deleteGroupMember(g1, QStringLiteral("4"))), 0);

    // The list holds the members to keep. With 4 already deleted, g1 has 1, 2, 3 and 1024, so 3
    // and 1024 go and the count is 2.
    EXPECT_EQ(runTask(db->pruneGroupMembers(g1, {QStringLiteral("1"), QStringLiteral("2")})), 2);
    EXPECT_EQ(memberIds(runTask(db->selectGroupRosterExcluding(g1, {}))), (QSet<QString>{"1", "2"}));
    EXPECT_EQ(runTask(db->selectGroupRosterExcluding(QStringLiteral("G2"), {})).size(), 2) << "another group is untouched";
    // An empty list keeps no one and empties the group, so a caller must not pass it to mean that
    // the members are unknown.
    EXPECT_EQ(runTask(db->pruneGroupMembers(QStringLiteral("G2"), {})), 2);
    EXPECT_TRUE(runTask(db->selectGroupRosterExcluding(QStringLiteral("G2"), {})).isEmpty());

    // A plain insert of an existing membership fails on the primary key.
    const auto again = errorOf(db->insertTableRow(groupAndUserInsertCompanion(g1, QStringLiteral("1"), 9, QString())));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isConstraintViolation());
}

TEST_F(ChatStoreTest, GroupBlacklistRows)
{
    // Fills all four columns, since each of them is declared NOT NULL in the table.
    auto entry = [](const char *group, const char *user) {
        GroupBlackUserCompanion c;
        c.id = QString::fromLatin1(group);
        c.userId = QString::fromLatin1(user);
        c.avatar = QString();
        c.name = QStringLiteral("name ") + QString::fromLatin1(user);
        return c;
    };
    runTask(db->insertTableRow(entry("G1", "u1")));
    runTask(db->insertTableRow(entry("G1", "u2")));
    runTask(db->insertTableRow(entry("G2", "u1")));
    // The key is the pair of group and user. u1 was accepted in both G1 and G2 above, and it is
    // the repeated pair that fails.
    EXPECT_TRUE(errorOf(db->insertTableRow(entry("G1", "u1"))).has_value());

    const auto list = runTask(db->selectGroupBlacklist(QStringLiteral("G1")));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("name u1"));
    EXPECT_EQ(runTask(db->countGroupBlacklist(QStringLiteral("G1"))), 2);
    // Removes the pair and not the user: u1 stays on the list of G2, as the last count shows.
    EXPECT_EQ(runTask(db->deleteGroupBlackUser(QStringLiteral("G1"), QStringLiteral("u1"))), 1);
    EXPECT_EQ(runTask(db->countGroupBlacklist(QStringLiteral("G1"))), 1);
    EXPECT_EQ(runTask(db->countGroupBlacklist(QStringLiteral("G2"))), 1);
}

TEST_F(ChatStoreTest, SearchHistoryUpsertOrderAndClear)
{
    // A search term that closes a string literal and carries a statement of its own. It has to be
    // bound as a value, so that it comes back letter for letter and chatRecord survives.
    const QString hostile = QStringLiteral("x'); DROP TABLE chatRecord; --");
    runTask(db->upsertSearchHistory(QStringLiteral("btc"), atSecond(10)));
    runTask(db->upsertSearchHistory(QStringLiteral("eth"), atSecond(20)));
    runTask(db->upsertSearchHistory(hostile, atSecond(15)));
    // Searching for btc again moves its time from 10 to 30 in the existing row, which lifts it
    // from last place to first: the order becomes 30, 20, 15.
    runTask(db->upsertSearchHistory(QStringLiteral("btc"), atSecond(30)));

    const auto history = runTask(db->selectSearchHistory());
    EXPECT_EQ(keys(history, [](const SearchHistoryListData &r) { return r.id; }),
              (QStringList{"btc", "eth", hostile}));
    EXPECT_EQ(history[0].createTime, atSecond(30));

    // Four upserts left three rows, because the second btc reused the first one's row.
    EXPECT_EQ(runTask(db->clearSearchHistory()), 3);
    EXPECT_TRUE(runTask(db->selectSearchHistory()).isEmpty());
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1"))), 0) << "chatRecord is still there";
}
