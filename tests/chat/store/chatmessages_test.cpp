// The message statements on small fixtures.

#include "chatstoretest.h"

#include <algorithm>

using namespace quorvi;
using namespace quorvi::test;

namespace {

QStringList idsOf(const QList<ChatRecordData> &rows)
{
    QStringList ids;
    for (const auto &r : rows)
        ids << r.id;
    return ids;
}

QStringList idsOf(const QList<ChatMessageItem> &items)
{
    QStringList ids;
    for (const auto &i : items)
        ids << i.message.id;
    return ids;
}

QString n(int i)
{
    return QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(ChatStoreTest, ChatRoomPagesWalkBackThroughAConversation)
{
    std::vector<Msg> messages;
    for (int i = 1; i <= 45; ++i)
        messages.push_back(Msg{.id = n(i), .serverId = QString::number(i), .time = 1000 + i});
    messages.push_back(Msg{.id = QStringLiteral("other"), .serverId = QStringLiteral("99"),
                           .channelId = QStringLiteral("77"), .time = 5000});
    insertAll(messages);

    const auto first = runTask(db->selectChannelMessages(QStringLiteral("129")));
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first.front().message.id, n(45));
    EXPECT_EQ(first.back().message.id, n(26));

    const auto second = runTask(db->selectChannelMessagesBefore(QStringLiteral("129"), first.back().message.createTime));
    ASSERT_EQ(second.size(), 20);
    EXPECT_EQ(second.front().message.id, n(25));

    const auto third = runTask(db->selectChannelMessagesBefore(QStringLiteral("129"), second.back().message.createTime));
    EXPECT_EQ(idsOf(third), (QStringList{n(5), n(4), n(3), n(2), n(1)}));
}

// Each item carries the replied message, the sender's group profile and the
// sender's role in the message's group, where they are stored.
TEST_F(ChatStoreTest, MessageItemsCarryTheirJoinedGroups)
{
    const QString g = QStringLiteral("G1");
    insertAll({
        Msg{.id = QStringLiteral("orig"), .serverId = QStringLiteral("10"), .senderId = QStringLiteral("5"), .time = 1, .groupId = g},
        Msg{.id = QStringLiteral("reply"), .serverId = QStringLiteral("11"), .senderId = QStringLiteral("5"), .time = 2,
            .replyId = QStringLiteral("10"), .groupId = g},
        Msg{.id = QStringLiteral("lost"), .serverId = QStringLiteral("12"), .senderId = QStringLiteral("6"), .time = 3,
            .replyId = QStringLiteral("404"), .groupId = g},
        Msg{.id = QStringLiteral("private"), .serverId = QStringLiteral("13"), .senderId = QStringLiteral("5"), .time = 4},
    });
    runTask(db->runInBatch([&](ChatBatch &b) {
        b.insert(groupMemberInfoInsertCompanion(QStringLiteral("5"), QStringLiteral("Ann"), QStringLiteral("a.png")));
        b.insert(groupAndUserInsertCompanion(g, QStringLiteral("5"), 9, QStringLiteral("owner")));
        b.insert(groupAndUserInsertCompanion(QStringLiteral("G2"), QStringLiteral("5"), -1, QString()));
        b.insert(groupAndUserInsertCompanion(g, QStringLiteral("6"), 0, QStringLiteral("admin")));
    }));

    const auto items = runTask(db->selectChannelMessages(QStringLiteral("129")));
    ASSERT_EQ(idsOf(items), (QStringList{QStringLiteral("private"), QStringLiteral("lost"), QStringLiteral("reply"),
                                         QStringLiteral("orig")}));
    const ChatMessageItem &priv = items[0], &lost = items[1], &reply = items[2], &orig = items[3];

    ASSERT_TRUE(reply.reply);
    EXPECT_EQ(reply.reply->id, QStringLiteral("orig"));
    EXPECT_EQ(reply.reply->message, QStringLiteral("text of orig"));
    EXPECT_FALSE(orig.reply) << "replyId none";
    EXPECT_FALSE(lost.reply) << "replied message not held locally";

    ASSERT_TRUE(orig.senderProfile);
    EXPECT_EQ(orig.senderProfile->nickName, QStringLiteral("Ann"));
    ASSERT_TRUE(orig.senderMembership);
    EXPECT_EQ(orig.senderMembership->id, g);
    EXPECT_EQ(orig.senderMembership->userRole, 9);
    EXPECT_FALSE(lost.senderProfile);
    ASSERT_TRUE(lost.senderMembership);
    EXPECT_EQ(lost.senderMembership->roleName, QStringLiteral("admin"));

    EXPECT_TRUE(priv.senderProfile) << "a private sender with a profile row";
    EXPECT_FALSE(priv.senderMembership) << "a private message has no group";

    const auto picked = runTask(db->selectChatRecordsJoined(QStringLiteral("11")));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->message.id, QStringLiteral("reply"));
    ASSERT_TRUE(picked->reply);
    EXPECT_EQ(picked->reply->serverId, QStringLiteral("10"));
    EXPECT_FALSE(runTask(db->selectChatRecordsJoined(QStringLiteral("999"))).has_value());
}

TEST_F(ChatStoreTest, SeveralLocalCopiesOfARepliedMessageStillGiveOneItem)
{
    insertAll({
        Msg{.id = QStringLiteral("a"), .serverId = QStringLiteral("10"), .time = 1},
        Msg{.id = QStringLiteral("b"), .serverId = QStringLiteral("10"), .time = 2},
        Msg{.id = QStringLiteral("c"), .serverId = QStringLiteral("11"), .time = 3, .replyId = QStringLiteral("10")},
    });
    const auto items = runTask(db->selectChannelMessages(QStringLiteral("129")));
    EXPECT_EQ(idsOf(items), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(ChatStoreTest, LatestChannelRecordOrdersServerIdsAsText)
{
    insertAll({
        Msg{.id = QStringLiteral("nine"), .serverId = QStringLiteral("9"), .time = 1},
        Msg{.id = QStringLiteral("ten"), .serverId = QStringLiteral("10"), .time = 2},
        Msg{.id = QStringLiteral("unsent"), .serverId = QString(), .channelId = QStringLiteral("77"), .time = 3},
    });
    const auto latest = runTask(db->getLatestChannelRecord(QStringLiteral("129")));
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->id, QStringLiteral("nine"));
    const auto unsent = runTask(db->getLatestChannelRecord(QStringLiteral("77")));
    ASSERT_TRUE(unsent);
    EXPECT_EQ(unsent->id, QStringLiteral("unsent"));
    EXPECT_FALSE(runTask(db->getLatestChannelRecord(QStringLiteral("404"))).has_value());
}

TEST_F(ChatStoreTest, MediaStatementsCountOnlyNumberedMediaOfTheConversation)
{
    const QString img = QStringLiteral("image"), vid = QStringLiteral("video");
    insertAll({
        Msg{.id = QStringLiteral("i1"), .serverId = QStringLiteral("1"), .time = 10, .type = img},
        Msg{.id = QStringLiteral("t2"), .serverId = QStringLiteral("2"), .time = 20},
        Msg{.id = QStringLiteral("v3"), .serverId = QStringLiteral("3"), .time = 30, .type = vid},
        Msg{.id = QStringLiteral("i4"), .serverId = QStringLiteral("4"), .time = 40, .type = img},
        Msg{.id = QStringLiteral("uploading"), .serverId = QString(), .time = 50, .type = img},
        Msg{.id = QStringLiteral("elsewhere"), .serverId = QStringLiteral("6"), .channelId = QStringLiteral("77"),
            .time = 60, .type = img},
    });
    const QStringList both{vid, img};
    const QString ch = QStringLiteral("129");

    EXPECT_EQ(runTask(db->countChannelMedia(ch, both)), 3);
    EXPECT_EQ(runTask(db->countChannelMedia(ch, {vid})), 1);
    EXPECT_EQ(runTask(db->countChannelMedia(ch, {})), 0) << "an empty IN list matches nothing";

    EXPECT_EQ(idsOf(runTask(db->selectChannelMediaPage(ch, 2, both))), (QStringList{QStringLiteral("i4"), QStringLiteral("v3")}));
    EXPECT_EQ(idsOf(runTask(db->selectChannelMediaPage(ch, 2, 1, both))), (QStringList{QStringLiteral("v3"), QStringLiteral("i1")}));
    EXPECT_EQ(idsOf(runTask(db->selectChannelMediaPage(ch, 20, {img}))), (QStringList{QStringLiteral("i4"), QStringLiteral("i1")}));

    EXPECT_EQ(idsOf(runTask(db->selectChannelMediaRecords(ch, QStringLiteral("i4"), both))),
              (QStringList{QStringLiteral("v3"), QStringLiteral("i1")}));
    EXPECT_TRUE(runTask(db->selectChannelMediaRecords(ch, QStringLiteral("i1"), both)).isEmpty());
    EXPECT_TRUE(runTask(db->selectChannelMediaRecords(ch, QStringLiteral("unknown"), both)).isEmpty());
}

TEST_F(ChatStoreTest, UnreadCountsPerConversationAndMentions)
{
    const QString me = QStringLiteral("1024");
    insertAll({
        Msg{.id = QStringLiteral("a1"), .serverId = QStringLiteral("1"), .channelId = QStringLiteral("A")},
        Msg{.id = QStringLiteral("a2"), .serverId = QStringLiteral("2"), .channelId = QStringLiteral("A"), .isAtme = true},
        Msg{.id = QStringLiteral("a3"), .serverId = QStringLiteral("3"), .channelId = QStringLiteral("A"), .isRead = true, .isAtme = true},
        Msg{.id = QStringLiteral("mine"), .serverId = QStringLiteral("4"), .channelId = QStringLiteral("A"), .senderId = me},
        Msg{.id = QStringLiteral("b1"), .serverId = QStringLiteral("5"), .channelId = QStringLiteral("B")},
        Msg{.id = QStringLiteral("c1"), .serverId = QStringLiteral("6"), .channelId = QStringLiteral("C"), .isRead = true},
    });
    // Only B has a conversation row, and it is hidden: the counts do not care.
    auto hidden = chatSnapInfoInsertCompanion(QStringLiteral("B"), QStringLiteral("9"), QString(), atSecond(1));
    hidden.isHiden = true;
    runTask(db->insertTableRow(hidden));

    EXPECT_EQ(runTask(db->countUnreadMessages(me)), 3);

    auto perChannel = runTask(db->selectUnreadByChannel(me));
    std::sort(perChannel.begin(), perChannel.end(),
              [](const auto &x, const auto &y) { return x.record.channelId < y.record.channelId; });
    ASSERT_EQ(perChannel.size(), 2);
    EXPECT_EQ(perChannel[0].record.channelId, QStringLiteral("A"));
    EXPECT_EQ(perChannel[0].unReadCount, 2);
    EXPECT_FALSE(perChannel[0].conversation);
    EXPECT_EQ(perChannel[1].record.channelId, QStringLiteral("B"));
    EXPECT_EQ(perChannel[1].unReadCount, 1);
    ASSERT_TRUE(perChannel[1].conversation);
    EXPECT_TRUE(perChannel[1].conversation->isHiden);

    const auto mentions = runTask(db->selectUnreadMentionsByChannel(me));
    ASSERT_EQ(mentions.size(), 1);
    EXPECT_EQ(mentions[0].channelId, QStringLiteral("A"));

    // Reading A marks the others' messages of A only.
    EXPECT_EQ(runTask(db->markChannelRead(QStringLiteral("A"), me)), 3);
    EXPECT_FALSE(runTask(db->getChatRecordById(QStringLiteral("mine"))).isRead);
    EXPECT_FALSE(runTask(db->getChatRecordById(QStringLiteral("b1"))).isRead);
    EXPECT_EQ(runTask(db->countUnreadMessages(me)), 1);
}

TEST_F(ChatStoreTest, MessageUpdatesChangeOneColumnOfOneRow)
{
    insertAll({Msg{.id = QStringLiteral("m1"), .serverId = QString(), .type = QStringLiteral("video")},
               Msg{.id = QStringLiteral("m2"), .serverId = QStringLiteral("2")}});
    const QString m1 = QStringLiteral("m1"), none = QStringLiteral("404");
    auto get = [&] { return runTask(db->getChatRecordById(m1)); };

    EXPECT_EQ(runTask(db->setRecordUploadProgress(m1, 42)), 1);
    EXPECT_EQ(get().uploadProgress, 42);
    EXPECT_EQ(runTask(db->setRecordMessage(m1, QStringLiteral("http://v/1.mp4"))), 1);
    EXPECT_EQ(get().message, QStringLiteral("http://v/1.mp4"));
    EXPECT_EQ(runTask(db->updateChatMessageMedia(m1, QStringLiteral("http://v/2.mp4"), QStringLiteral("http://v/2.jpg"))), 1);
    EXPECT_EQ(get().message, QStringLiteral("http://v/2.mp4"));
    EXPECT_EQ(get().mediaCoverUrl, QStringLiteral("http://v/2.jpg"));
    EXPECT_EQ(runTask(db->setRecordUploadStatus(m1)), 1);
    EXPECT_FALSE(get().uploadStatue);
    EXPECT_EQ(runTask(db->markVoiceMessageRead(m1)), 1);
    EXPECT_TRUE(get().isReadVoice);

    const ChatRecordData untouched = runTask(db->getChatRecordById(QStringLiteral("m2")));
    EXPECT_EQ(untouched.message, QStringLiteral("text of m2"));
    EXPECT_TRUE(untouched.uploadStatue);
    EXPECT_FALSE(untouched.isReadVoice);

    EXPECT_EQ(runTask(db->setRecordUploadProgress(none, 1)), 0);
    EXPECT_EQ(runTask(db->markVoiceMessageRead(none)), 0);
    EXPECT_EQ(runTask(db->deleteChatRecord(none)), 0);

    EXPECT_EQ(runTask(db->deleteChatRecord(m1)), 1);
    const auto gone = errorOf(db->getChatRecordById(m1));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->kind(), ChatDbError::Kind::RowCount);
}
