// The sync's server records: every key required with its JSON type, the
// lists naming the failing record, the JSON forms, and the mention list.

#include "chatsyncrecords.h"
#include "jsonnumbers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace quorvi;

namespace {

// Text that doesn't parse gives an empty object here, not an error, so a typo in one of the
// literals below only surfaces later, when the reader reports its first required key as missing.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// One record kind: a complete JSON object of it and its reader and writer.
struct RecordKind {
    // Labels the failures of this kind through SCOPED_TRACE, as all kinds run through the same
    // loop.
    const char *name;
    // Holds every key the reader requires. Tests break copies of it, one key at a time.
    QJsonObject valid;
    // Hides the record's type, so that kinds of unrelated types fit in one vector. It lets the
    // reader's JsonReadError through.
    std::function<QJsonObject(const QJsonObject &)> readAndWrite;
};

// T is fixed when the template is instantiated, so the lambda captures nothing and the record type
// need only offer a static fromJson and a toJson.
template <typename T>
RecordKind kind(const char *name, const char *json)
{
    return RecordKind{name, objectOf(json), [](const QJsonObject &o) { return T::fromJson(o).toJson(); }};
}

// The order matters: tests below pick records by position, 0 for ServerFriend, 1 for ServerGroup
// and 5 for ServerChatRecord. Add new kinds at the end, or adjust those indexes.
std::vector<RecordKind> recordKinds()
{
    return {
        kind<ServerFriend>("ServerFriend",
                           R"({"friendId":"0815","friendAvatar":"https://a/1.png","friendName":"李雷","email":"li@x.test",
                               "gender":true,"friendDescription":"hi","isFriend":true,"remark":"Lei","addFriend":false,
                               "verificationFriend":true})"),
        kind<ServerGroup>("ServerGroup",
                          R"({"id":"7001","groupName":"Traders","groupAvatar":"","createUserId":"1024",
                              "description":"d","count":51,"joinApproval":false,"privateChatApproval":true,"canJoin":true})"),
        kind<GroupMember>("GroupMember",
                          R"({"userId":"12","avatar":"","nickName":"Zoë","level":-5,"remark":"member"})"),
        kind<ChatSnapshot>("ChatSnapshot", R"({"msgId":"10","friendId":"12"})"),
        kind<GroupSnapshot>("GroupSnapshot", R"({"groupId":"7001","lastMsgId":"100"})"),
        kind<ServerChatRecord>("ServerChatRecord",
                               R"({"id":"10","senderId":"12","receiverId":"1024","channelId":"x","message":"hello",
                                   "type":"text","isRead":false,"time":"2024-03-05 10:20:30","cover":"","width":0,
                                   "height":0,"replyId":"","version":1})"),
        kind<ServerGroupRecord>("ServerGroupRecord",
                                R"({"id":"100","senderId":"12","senderAvatar":"a","senderNickname":"n",
                                    "receiverId":"7001","groupId":"7001","message":"m","type":"image",
                                    "time":"2024-03-05T10:20:30Z","cover":"c","width":640,"height":480,
                                    "replyId":"99","extend":"","version":2})"),
        kind<GroupHomepage>("GroupHomepage",
                            R"({"id":"7001","groupName":"g","groupAvatar":"a","createUserId":"1","description":"d",
                                "link":"l","level":3,"count":2,"memberList":[{"userId":"1","avatar":"","nickName":"A"}],
                                "createTime":"2023-01-01 00:00:00","joinApproval":true,"privateChatApproval":false,
                                "canJoin":true,"isInGroup":false})"),
        kind<ChatMentionList>("ChatMentionList", R"({"at":[{"userId":"1024","nickName":"me"}]})"),
    };
}

// A value of another JSON type than the one given.
QJsonValue otherType(const QJsonValue &v)
{
    if (v.isString())
        return 7;
    // The replacement is a text that looks like a number, so a reader that quietly converted "7"
    // to 7 would be caught. The bool's replacement, 1, does the same for truthy numbers.
    if (v.isDouble())
        return QStringLiteral("7");
    if (v.isBool())
        return 1;
    // Reached by the lists, such as memberList and at.
    return QStringLiteral("x");
}

// Returns the message of the JsonReadError that the read throws, or an empty string when it
// succeeds. Any other exception passes through and fails the test.
std::string errorOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const JsonReadError &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(SyncRecords, EveryKeyIsRequiredWithItsType)
{
    for (const RecordKind &k : recordKinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.readAndWrite(k.valid), k.valid) << "a record writes back the keys it read";
        // Walks the top-level keys only; the keys of the entries inside memberList or at are not
        // broken here.
        for (auto it = k.valid.begin(); it != k.valid.end(); ++it) {
            const std::string key = it.key().toStdString();
            QJsonObject missing = k.valid;
            missing.remove(it.key());
            // A key that is present but null must be refused just like an absent one.
            QJsonObject null = k.valid;
            null.insert(it.key(), QJsonValue::Null);
            QJsonObject mistyped = k.valid;
            mistyped.insert(it.key(), otherType(it.value()));
            for (const QJsonObject &bad : {missing, null, mistyped}) {
                const std::string error = errorOf([&] { k.readAndWrite(bad); });
                // A bad object that was read without complaint also fails here: the error is then
                // empty, and the key can't be found in it.
                EXPECT_NE(error.find(key), std::string::npos) << key << ": " << error;
            }
        }
    }
}

TEST(SyncRecords, IntegersHaveNoFractionAndTextsAreNotEchoedInErrors)
{
    QJsonObject group = recordKinds()[1].valid;
    group.insert(QStringLiteral("count"), 1.5);
    EXPECT_NE(errorOf([&] { ServerGroup::fromJson(group); }).find("count"), std::string::npos);
    // The literal rounds to 2^53 as a double, so the product is exactly 2^55. That is a whole
    // number, so it must be refused for its size and not for a fraction.
    group.insert(QStringLiteral("count"), 9007199254740993.0 * 4);
    EXPECT_FALSE(errorOf([&] { ServerGroup::fromJson(group); }).empty());

    // A number too long for a double, kept as its own text by the reply's
    // parser, is still no text, and a whole number of the int64 range is read
    // exactly.
    const QJsonObject longId = parseExactJson(R"({"msgId":123456789012345678901,"friendId":"12"})").object();
    EXPECT_NE(errorOf([&] { ChatSnapshot::fromJson(longId); }).find("msgId: expected a text"), std::string::npos);
    const QJsonObject exact = parseExactJson(R"({"userId":"1","avatar":"","nickName":"n","level":9007199254740993,"remark":""})").object();
    // This is 2^53 + 1, the first whole number a double can't hold. A detour through double would
    // give 9007199254740992 and fail the comparison.
    EXPECT_EQ(GroupMember::fromJson(exact).level, 9007199254740993);

    QJsonObject message = recordKinds()[5].valid;
    // The wrong value is a recognisable text, so the checks below can tell the key's name, which
    // the error must give, from the value, which it must not.
    message.insert(QStringLiteral("isRead"), QStringLiteral("a private word"));
    const std::string error = errorOf([&] { ServerChatRecord::fromJson(message); });
    EXPECT_NE(error.find("isRead"), std::string::npos);
    EXPECT_EQ(error.find("private"), std::string::npos);
}

TEST(SyncRecords, AListFailsWholeNamingTheRecord)
{
    QJsonObject noEmail = recordKinds()[0].valid;
    noEmail.remove(QStringLiteral("email"));
    const QJsonArray friends{recordKinds()[0].valid, noEmail};
    // Positions count from 0: the complete friend is record 0 and the one without an email is
    // record 1. The good record doesn't rescue the list.
    EXPECT_EQ(errorOf([&] { readRecordList<ServerFriend>(friends); }), "record 1: email: missing");
    EXPECT_EQ(errorOf([&] { readRecordList<ServerFriend>(QJsonArray{1}); }), "record 0: expected an object");
    EXPECT_EQ(errorOf([&] { readRecordList<ServerFriend>(QJsonObject{}); }), "expected a list of records");
    // An empty list is a valid answer, not an error.
    EXPECT_EQ(readRecordList<ServerFriend>(QJsonArray{}).size(), 0);
    EXPECT_EQ(readRecordList<ServerFriend>(QJsonArray{recordKinds()[0].valid}).first().friendName,
              QString::fromUtf8("李雷"));
}

TEST(ChatMentions, ParsedFromExtendOrNone)
{
    struct Case {
        const char *extend;
        // Zero differs from -1: an empty "at" list is still a list, while -1 stands for no list at
        // all.
        int mentions; // -1: none
    };
    // Unknown extra keys are tolerated, but one malformed entry, such as a numeric userId or a
    // missing nickName, drops the whole list.
    const Case cases[] = {
        {R"({"at":[{"userId":"1024","nickName":"me"},{"userId":"12","nickName":"Zoë"}]})", 2},
        {R"({"at":[],"other":1})", 0},
        {"", -1},
        {"not json", -1},
        {R"([{"userId":"1","nickName":"a"}])", -1},
        {R"({"at":{}})", -1},
        {R"({"mentions":[]})", -1},
        {R"({"at":[{"userId":1024,"nickName":"me"}]})", -1},
        {R"({"at":[{"userId":"1024"}]})", -1},
        {R"({"at":["1024"]})", -1},
        {R"({"at":[{"userId":"1024","nickName":"me"}])", -1}, // cut off
    };
    for (const Case &c : cases) {
        // Unlike the record readers, bad text must come back as an empty result; an exception
        // would fail the test.
        const auto list = parseChatMentions(QString::fromUtf8(c.extend));
        EXPECT_EQ(list ? int(list->at.size()) : -1, c.mentions) << c.extend;
    }
}

TEST(ChatMentions, ExtendTextKeepsKeyOrderAndReadsBack)
{
    // The second name has quotes, a line break, a backslash and non-ASCII letters, so it survives
    // the round trip only if the writer escapes it properly.
    const ChatMentionList list{{{QStringLiteral("1024"), QStringLiteral("me")},
                                {QStringLiteral("12"), QString::fromUtf8("Zoë \"Z\"\n\\ 李")}}};
    const ChatMentionList one{{{QStringLiteral("7"), QStringLiteral("a")}}};
    // Compared as text, because the order counts: QJsonObject sorts its keys and would put
    // nickName before userId.
    EXPECT_EQ(one.toExtendText(), QStringLiteral(R"({"at":[{"userId":"7","nickName":"a"}]})"));
    EXPECT_EQ(ChatMentionList{}.toExtendText(), QStringLiteral(R"({"at":[]})"));
    const auto back = parseChatMentions(list.toExtendText());
    // Stops the test here when nothing was parsed, since the next line dereferences the result.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
}
