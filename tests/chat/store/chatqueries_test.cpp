// The message-item and conversation-list selects against their earlier,
// slow texts: the earlier text of each statement is kept here as the
// reference, both run over the same file, and every result row must be the
// same, column by column, in the same order.
//
// The earlier texts joined every message of a conversation and then
// grouped; where SQL leaves a choice (messages of the same second, a reply
// held in several local rows, the latest of several messages of one
// second, conversations that tie in every ordering column) they left it to
// the query plan. The fixture has all of these, so the new texts must make
// the choices the earlier ones made on this schema.

#include "chatqueries.h"
#include "chatstoretest.h"

#include <cstdint>
#include <random>
#include <set>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// ---- The earlier texts ----

std::string items(const ChatTable &table, const char *sqlName, int group)
{
    std::string out;
    for (const ChatColumn &c : table.columns) {
        if (!out.empty())
            out += ", ";
        out += std::string("\"") + sqlName + "\".\"" + c.name + "\" AS \"nested_" + std::to_string(group) + "." + c.name
            + "\"";
    }
    return out;
}

std::string referenceMessageHead()
{
    return "SELECT" + items(ChatRecordData::table(), "chatRecord1", 0) + ","
        + items(ChatRecordData::table(), "chatRecord2", 1) + "," + items(GroupMemberInfoData::table(), "groupMemberInfo", 2)
        + "," + items(GroupAndUserData::table(), "groupAndUser", 3)
        + " FROM chatRecord AS chatRecord1 LEFT JOIN chatRecord AS chatRecord2 ON chatRecord2.serverId = "
          "chatRecord1.replyId LEFT JOIN groupMemberInfo ON groupMemberInfo.id = chatRecord1.senderId LEFT JOIN "
          "groupAndUser ON(groupAndUser.id = chatRecord1.groupId)AND(groupAndUser.userId = chatRecord1.senderId) ";
}

std::string referenceConversationHead()
{
    return "SELECT" + items(ChatSnapInfoData::table(), "chatSnapInfo", 0)
        + ", MAX(chatRecord.createTime) AS maxChatRecordCreateTime," + items(FriendInfoData::table(), "friendInfo", 1)
        + "," + items(ChatRecordData::table(), "chatRecord", 2) + "," + items(GroupMemberInfoData::table(), "groupMemberInfo", 3)
        + " FROM chatSnapInfo JOIN friendInfo ON friendInfo.id = chatSnapInfo.userId LEFT JOIN chatRecord ON "
          "chatRecord.channelId = chatSnapInfo.id LEFT JOIN groupMemberInfo ON groupMemberInfo.id = "
          "chatRecord.senderId WHERE chatSnapInfo.isHiden = 0";
}

const char *const kReferenceConversationOrder =
    " GROUP BY chatSnapInfo.id ORDER BY chatSnapInfo.isFixedTop DESC, chatRecord.createTime DESC, "
    "chatSnapInfo.createTime DESC";

// ---- Results as plain values ----

// One result row: every column's name, storage class and value.
using ResultRow = std::vector<std::string>;

std::vector<ResultRow> resultOf(SQLite::Database &db, const std::string &sql, const std::vector<std::string> &textArgs,
                                const std::vector<std::int64_t> &intArgs)
{
    SQLite::Statement st(db, sql);
    int i = 1;
    for (const std::string &t : textArgs)
        st.bind(i++, t);
    for (std::int64_t v : intArgs)
        st.bind(i++, static_cast<int64_t>(v));
    std::vector<ResultRow> rows;
    while (st.executeStep()) {
        ResultRow row;
        for (int c = 0; c < st.getColumnCount(); ++c) {
            const SQLite::Column col = st.getColumn(c);
            row.push_back(std::string(st.getColumnName(c)) + "=" + std::to_string(col.getType()) + ":"
                          + (col.isNull() ? std::string("NULL") : col.getString()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- The fixture ----

const QString kGroup = QStringLiteral("G1");

// The conversations. A and C hold hand-made messages only; B holds
// hand-made group messages and pseudo-random ones; D, E, F and the
// conversation Z without a row hold pseudo-random ones only.
struct Snap {
    const char *id;
    const char *userId;
    qint64 created;
    bool pinned;
    bool hidden;
};

const Snap kSnaps[] = {
    {"A", "9", 100, false, false},
    {"B", "G1", 50, true, false},
    {"C", "8", 100, false, false},
    {"D", "7", 100, false, false},
    {"E", "6", 100, true, false},
    {"F", "5", 300, false, true},    // hidden
    {"N", "4", 100, false, false},   // no messages
    {"M", "3", 100, false, false},   // no messages, ties with N in every ordering column
    {"X", "404", 900, false, false}, // no contact row
};

std::vector<Msg> handMadeMessages()
{
    auto m = [](const char *id, const char *serverId, const char *channel, qint64 time, const char *sender,
                const char *replyId = "none", bool group = false) {
        return Msg{.id = QString::fromLatin1(id), .serverId = QString::fromLatin1(serverId),
                   .channelId = QString::fromLatin1(channel), .senderId = QString::fromLatin1(sender), .time = time,
                   .replyId = QString::fromLatin1(replyId), .groupId = group ? kGroup : QString()};
    };
    std::vector<Msg> v;
    // Conversation A: five messages in each of the seconds 1000 to 1005,
    // stored out of local id order, so that pages end inside a second.
    const char *ids[] = {"q", "c", "x", "a", "m"};
    for (int second = 0; second < 6; ++second) {
        for (int k = 0; k < 5; ++k) {
            const std::string id = std::string(ids[(k + second) % 5]) + std::to_string(second);
            const std::string sid = std::to_string(100 + second * 5 + k);
            v.push_back(m(id.c_str(), sid.c_str(), "A", 1000 + second, k % 2 ? "9" : "1024"));
        }
    }
    // Three local rows of the server message 300, the first stored neither
    // the lowest nor the highest local id; two not numbered yet, the first
    // stored in C.
    v.push_back(m("mm-copy", "300", "A", 400, "9"));
    v.push_back(m("zz-copy", "300", "C", 500, "8"));
    v.push_back(m("aa-copy", "300", "C", 500, "8"));
    v.push_back(m("unsent-2", "", "C", 700, "1024"));
    v.push_back(m("unsent-1", "", "A", 1011, "1024"));
    // Replies: to a message held once, to the copies, to one not held, to
    // "" (matches every message not numbered yet), and from an unsent one.
    v.push_back(m("r-once", "200", "A", 1010, "9", "101"));
    v.push_back(m("r-copies", "201", "A", 1010, "9", "300"));
    v.push_back(m("r-lost", "202", "A", 1010, "9", "404"));
    v.push_back(m("r-unsent", "203", "A", 1011, "9", ""));
    v.push_back(m("unsent-3", "", "A", 1011, "1024", "201"));
    // Group conversation B: senders with and without a profile and a role.
    v.push_back(m("b-owner", "400", "B", 2000, "5", "none", true));
    v.push_back(m("b-admin", "401", "B", 2000, "6", "400", true));
    v.push_back(m("b-member", "402", "B", 2001, "7", "none", true));
    v.push_back(m("b-stranger", "403", "B", 2001, "77", "401", true)); // no profile, no role
    v.push_back(m("b-other", "404x", "B", 2001, "8", "none", true));  // a role in another group only
    // C's latest second holds three messages; the first stored is neither
    // the lowest nor the highest local id.
    v.push_back(m("c-late-m", "500", "C", 3000, "8"));
    v.push_back(m("c-late-z", "501", "C", 3000, "1024"));
    v.push_back(m("c-late-a", "502", "C", 3000, "8"));
    return v;
}

// Pseudo-random rows with many collisions: few seconds, few server ids,
// many copies and unnumbered rows, replies to anything.
std::vector<Msg> scrambledMessages()
{
    std::mt19937 rng(20240607);
    const char *channels[] = {"B", "D", "E", "F", "Z"};
    const char *senders[] = {"5", "6", "7", "8", "9", "1024", "55"};
    std::vector<Msg> v;
    std::set<QString> ids;
    while (v.size() < 400) {
        const QString id = QStringLiteral("s%1").arg(rng() % 100000, 5, 10, QLatin1Char('0'));
        if (!ids.insert(id).second)
            continue;
        const QString serverId = rng() % 3 == 0 ? QString() : QString::number(600 + rng() % 40);
        const unsigned r = rng() % 6;
        const QString replyId = r < 2 ? QStringLiteral("none") : r == 2 ? QString() : QString::number(600 + rng() % 60);
        v.push_back(Msg{.id = id, .serverId = serverId, .channelId = QString::fromLatin1(channels[rng() % 5]),
                        .senderId = QString::fromLatin1(senders[rng() % 7]), .time = 1000 + qint64(rng() % 12),
                        .replyId = replyId, .groupId = rng() % 2 ? kGroup : QString()});
    }
    return v;
}

class ChatQueriesTest : public ChatStoreTest {
protected:
    void SetUp() override
    {
        ChatStoreTest::SetUp();
        std::vector<Msg> messages = handMadeMessages();
        for (const Msg &m : scrambledMessages())
            messages.push_back(m);
        insertAll(messages);
        runTask(db->runInBatch([](ChatBatch &b) {
            for (const Snap &s : kSnaps) {
                auto row = chatSnapInfoInsertCompanion(QString::fromLatin1(s.id), QString::fromLatin1(s.userId),
                                                       QString(), atSecond(s.created));
                row.isFixedTop = s.pinned;
                row.isHiden = s.hidden;
                b.insert(row);
                if (QLatin1StringView(s.userId) != QLatin1StringView("404"))
                    b.insert(contact(QString::fromLatin1(s.userId), QStringLiteral("name"), QString(),
                                     QLatin1StringView(s.userId) == QLatin1StringView("G1")));
            }
            for (const char *id : {"5", "6", "9", "1024"})
                b.insert(groupMemberInfoInsertCompanion(QString::fromLatin1(id), QStringLiteral("nick ") + id,
                                                        QStringLiteral("a.png")));
            b.insert(groupAndUserInsertCompanion(kGroup, QStringLiteral("5"), 9, QStringLiteral("owner")));
            b.insert(groupAndUserInsertCompanion(kGroup, QStringLiteral("6"), 0, QStringLiteral("admin")));
            b.insert(groupAndUserInsertCompanion(kGroup, QStringLiteral("7"), -1, QString()));
            b.insert(groupAndUserInsertCompanion(kGroup, QStringLiteral("1024"), 1, QStringLiteral("admin 2")));
            b.insert(groupAndUserInsertCompanion(QStringLiteral("G2"), QStringLiteral("8"), 0, QString()));
        }));
        file = peek();
    }
    void TearDown() override
    {
        file.reset();
        ChatStoreTest::TearDown();
    }

    std::vector<std::string> channelIds() const
    {
        return {"A", "B", "C", "D", "E", "F", "N", "X", "Z", "none"};
    }
    std::vector<std::int64_t> seconds() const
    {
        std::vector<std::int64_t> v{0, 401, 501, 701, 1999, 2001, 2002, 3000, 3001};
        for (std::int64_t s = 1000; s <= 1012; ++s)
            v.push_back(s);
        return v;
    }
    std::vector<std::string> serverIds()
    {
        std::vector<std::string> v{"", "none", "999"};
        SQLite::Statement st(*file, "SELECT DISTINCT serverId FROM chatRecord");
        while (st.executeStep())
            v.push_back(st.getColumn(0).getString());
        return v;
    }

    std::unique_ptr<SQLite::Database> file;
};

// Each case: the earlier text, the text in use, and the argument sets to
// run both with (text arguments first, then integers).
struct SelectCase {
    const char *name;
    std::string reference;
    std::string current;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::int64_t>>> args;
};

} // namespace

TEST_F(ChatQueriesTest, SelectsGiveTheSameRowsAsTheirEarlierTexts)
{
    const std::vector<std::int64_t> limits{1, 7, 20, 50, -1};
    std::vector<SelectCase> cases;

    SelectCase page{"newest page",
                    referenceMessageHead()
                        + "WHERE chatRecord1.channelId = ?1 GROUP BY chatRecord1.id ORDER BY chatRecord1.createTime "
                          "DESC LIMIT ?2",
                    chatsql::selectChannelMessagesSql(),
                    {}};
    for (const std::string &c : channelIds())
        for (std::int64_t limit : limits)
            page.args.push_back({{c}, {limit}});
    cases.push_back(page);

    SelectCase older{"older page",
                     referenceMessageHead()
                         + "WHERE chatRecord1.channelId = ?1 AND chatRecord1.createTime < ?2 GROUP BY chatRecord1.id "
                           "ORDER BY chatRecord1.createTime DESC LIMIT ?3",
                     chatsql::selectChannelMessagesBeforeSql(),
                     {}};
    for (const std::string &c : channelIds())
        for (std::int64_t before : seconds())
            for (std::int64_t limit : {std::int64_t(7), std::int64_t(20)})
                older.args.push_back({{c}, {before, limit}});
    cases.push_back(older);

    SelectCase byServerId{"item by server id", referenceMessageHead() + "WHERE chatRecord1.serverId = ?1 LIMIT 1",
                          chatsql::selectChatRecordsJoinedSql(),
                          {}};
    for (const std::string &s : serverIds())
        byServerId.args.push_back({{s}, {}});
    cases.push_back(byServerId);

    cases.push_back(SelectCase{"conversation list", referenceConversationHead() + kReferenceConversationOrder,
                               chatsql::selectConversationListSql(),
                               {{{}, {}}}});

    SelectCase snapshot{"conversation by id",
                        referenceConversationHead() + " AND chatSnapInfo.id = ?1" + kReferenceConversationOrder,
                        chatsql::selectChatSnapshotByChannelSql(),
                        {}};
    for (const std::string &c : channelIds())
        snapshot.args.push_back({{c}, {}});
    cases.push_back(snapshot);

    for (const SelectCase &c : cases) {
        ASSERT_NE(c.reference, c.current) << c.name;
        std::size_t rows = 0;
        for (const auto &[texts, ints] : c.args) {
            const auto expected = resultOf(*file, c.reference, texts, ints);
            const auto actual = resultOf(*file, c.current, texts, ints);
            rows += expected.size();
            std::string label = std::string(c.name) + " with";
            for (const std::string &t : texts)
                label += " '" + t + "'";
            for (std::int64_t v : ints)
                label += " " + std::to_string(v);
            ASSERT_EQ(actual.size(), expected.size()) << label;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(actual[i], expected[i]) << label << ", row " << i;
        }
        EXPECT_GT(rows, 0u) << c.name;
    }
}

// The choices the fixture puts to the selects, and how the texts in use
// make them (the comparison above ties them to the earlier texts).
TEST_F(ChatQueriesTest, TheFixturePutsEveryChoice)
{
    auto column = [&](const std::string &sql, const std::vector<std::string> &texts,
                      const std::vector<std::int64_t> &ints, const char *name) {
        QStringList values;
        for (const ResultRow &row : resultOf(*file, sql, texts, ints)) {
            const std::string prefix = std::string(name) + "=";
            for (const std::string &cell : row) {
                if (cell.rfind(prefix, 0) == 0)
                    values << QString::fromStdString(cell.substr(cell.find(':') + 1));
            }
        }
        return values;
    };
    const std::string page = chatsql::selectChannelMessagesSql();
    const std::string older = chatsql::selectChannelMessagesBeforeSql();
    const std::string byServerId = chatsql::selectChatRecordsJoinedSql();

    // Pages end inside a second; its messages go by local id, descending.
    EXPECT_EQ(column(page, {"A"}, {20}, "nested_0.id").mid(16),
              (QStringList{QStringLiteral("x3"), QStringLiteral("q3"), QStringLiteral("m3"), QStringLiteral("c3")}));
    EXPECT_EQ(column(older, {"A"}, {1006, 7}, "nested_0.id"),
              (QStringList{QStringLiteral("x5"), QStringLiteral("q5"), QStringLiteral("m5"), QStringLiteral("c5"),
                           QStringLiteral("a5"), QStringLiteral("x4"), QStringLiteral("q4")}));

    // Replies: held once, held in three rows (the first stored), not held,
    // and "" (the first stored message not numbered yet, in C).
    const QStringList replies = column(page, {"A"}, {20}, "nested_1.id");
    const QStringList messages = column(page, {"A"}, {20}, "nested_0.id");
    auto replyOf = [&](const char *id) { return replies.value(messages.indexOf(QString::fromLatin1(id))); };
    EXPECT_EQ(replyOf("r-once"), QStringLiteral("c0"));
    EXPECT_EQ(replyOf("r-copies"), QStringLiteral("mm-copy"));
    EXPECT_EQ(replyOf("r-lost"), QStringLiteral("NULL"));
    EXPECT_EQ(replyOf("r-unsent"), QStringLiteral("unsent-2"));
    EXPECT_EQ(replyOf("unsent-3"), QStringLiteral("r-copies"));
    EXPECT_EQ(replyOf("x5"), QStringLiteral("NULL")) << "replyId none";
    EXPECT_EQ(column(byServerId, {"300"}, {}, "nested_0.id"), QStringList{QStringLiteral("mm-copy")});
    EXPECT_EQ(column(byServerId, {""}, {}, "nested_0.id"), QStringList{QStringLiteral("unsent-2")});
    EXPECT_TRUE(column(byServerId, {"999"}, {}, "nested_0.id").isEmpty());

    // Profiles and roles of group senders.
    EXPECT_EQ(column(byServerId, {"400"}, {}, "nested_3.userRole"), QStringList{QStringLiteral("9")});
    EXPECT_EQ(column(byServerId, {"400"}, {}, "nested_2.nickName"), QStringList{QStringLiteral("nick 5")});
    EXPECT_EQ(column(byServerId, {"401"}, {}, "nested_3.roleName"), QStringList{QStringLiteral("admin")});
    EXPECT_EQ(column(byServerId, {"402"}, {}, "nested_3.userRole"), QStringList{QStringLiteral("-1")});
    EXPECT_EQ(column(byServerId, {"402"}, {}, "nested_2.id"), QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(column(byServerId, {"403"}, {}, "nested_3.id"), QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(column(byServerId, {"403"}, {}, "nested_1.id"), QStringList{QStringLiteral("b-admin")});
    EXPECT_EQ(column(byServerId, {"404x"}, {}, "nested_3.id"), QStringList{QStringLiteral("NULL")})
        << "a role in another group";
    EXPECT_EQ(column(byServerId, {"200"}, {}, "nested_3.id"), QStringList{QStringLiteral("NULL")})
        << "a private message";

    // The list: pinned first, then by the latest message, conversations
    // without messages last and by id among equals; not F (hidden), not X
    // (no contact row). C's latest message is the first stored of its
    // latest second.
    const std::string list = chatsql::selectConversationListSql();
    EXPECT_EQ(column(list, {}, {}, "nested_0.id"),
              (QStringList{QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("A"),
                           QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("N")}));
    EXPECT_EQ(column(list, {}, {}, "nested_2.id").value(2), QStringLiteral("c-late-m"));
    EXPECT_EQ(column(list, {}, {}, "maxChatRecordCreateTime").value(2), QStringLiteral("3000"));
    EXPECT_EQ(column(list, {}, {}, "nested_2.id").value(6), QStringLiteral("NULL"));
    EXPECT_TRUE(column(chatsql::selectChatSnapshotByChannelSql(), {"F"}, {}, "nested_0.id").isEmpty());
}

// The selects seek through the lookup indexes: no automatic index built at
// each call, no pass over every message, no grouping of a conversation's
// messages. (Any of these costs seconds on a history of a million rows.)
TEST_F(ChatQueriesTest, SelectsSeekThroughTheLookupIndexes)
{
    struct PlanCase {
        const char *name;
        std::string sql;
        std::vector<const char *> indexes; // each must appear in the plan
    };
    const char *const byTime = "chatRecord_on_channelId_createTime";
    const char *const byServerId = "chatRecord_on_serverId";
    const PlanCase cases[] = {
        {"newest page", chatsql::selectChannelMessagesSql(), {byTime, byServerId}},
        {"older page", chatsql::selectChannelMessagesBeforeSql(), {byTime, byServerId}},
        {"item by server id", chatsql::selectChatRecordsJoinedSql(), {byServerId}},
        {"conversation list", chatsql::selectConversationListSql(), {byTime}},
        {"conversation by id", chatsql::selectChatSnapshotByChannelSql(), {byTime}},
    };
    for (const PlanCase &c : cases) {
        SQLite::Statement st(*file, "EXPLAIN QUERY PLAN " + c.sql);
        std::string plan;
        while (st.executeStep()) {
            const std::string detail = st.getColumn(3).getString();
            plan += detail + "\n";
            EXPECT_EQ(detail.find("AUTOMATIC"), std::string::npos) << c.name << ": " << detail;
            EXPECT_EQ(detail.find("GROUP BY"), std::string::npos) << c.name << ": " << detail;
            if (detail.rfind("SCAN ", 0) == 0) {
                // Only the picked rows and the conversation rows are walked.
                EXPECT_TRUE(detail == "SCAN chatRecord1" || detail.rfind("SCAN chatSnapInfo", 0) == 0)
                    << c.name << ": " << detail;
            }
        }
        for (const char *index : c.indexes)
            EXPECT_NE(plan.find(index), std::string::npos) << c.name << " does not use " << index << ":\n" << plan;
    }
}
