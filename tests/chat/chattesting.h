#pragma once

// A signed-in demo user (100001) with a chat database of the test's own
// (the sign-in's chat sync changes nothing unless the test asks for the
// sandbox's demo book), and small builders of its rows: contacts and
// groups, conversations, messages.
//
//   class MyTest : public quorvi::test::ChatTest {};
//   TEST_F(MyTest, X) {
//       addContact(friendRow("200", "Zoe"));
//       addConversation("200100001", "200", minutesAgo(10));
//       addMessage(textMessage("m1", "200100001", "200", "hi", minutesAgo(5)));
//       signIn();   // the per-user services start, this database kept
//   }

#include "appstatecontroller.h"
#include "chatdata.h"
#include "chatdatabase.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "timing.h"
#include "translationtable.h"

#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

namespace quorvi::test {

inline const QString kMe = QStringLiteral("100001");

inline FriendInfoCompanion friendRow(const QString &id, const QString &name, const QString &remark = {},
                                     bool isGroup = false, const QString &avatar = {})
{
    return friendInfoInsertCompanion(id, id, avatar, name, QString(), false, QString(), remark, isGroup, QString(),
                                     isGroup ? 3 : 0, false, false, false);
}

inline ChatRecordCompanion chatMessage(const QString &id, const QString &channel, const QString &sender,
                                       const QString &type, const QString &text, const QDateTime &at,
                                       const QString &serverId = QStringLiteral("s"), bool isRead = false,
                                       const QString &nickName = {}, bool mentionsMe = false)
{
    const QString server = serverId == QLatin1String("s") ? QStringLiteral("9") + id : serverId;
    return chatRecordInsertCompanion(id, server, sender, QString(), type, text, 100, QString(), QString(), 0, 0, isRead,
                                     channel, QStringLiteral("none"), at, QString(), QString(), nickName, QString(), 1,
                                     mentionsMe);
}

// A time this long before the app clock's now, in local time.
inline QDateTime minutesAgo(qint64 minutes)
{
    return QDateTime::fromMSecsSinceEpoch(timing::nowMs() - minutes * 60'000);
}

class ChatTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(m_dbDir.isValid());
        setTranslationLocale(QLocale(QStringLiteral("en_US")));
        db = locator().put(new ChatDatabase(kMe, m_dbDir.path()), sessionPermanent());
        // The sign-in's chat sync changes nothing: the rows are the test's
        // (its first step fails, before it could mark the test's contacts as
        // no longer friends). useDemoChatBook() lets it run.
        sandbox::ChatSandbox &chat = sandbox().state<sandbox::ChatSandbox>();
        chat.books.insert(kMe, sandbox::ChatBook{});
        chat.switches.insert(QStringLiteral("friends"), {sandbox::ChatFault::httpError});
    }
    void TearDown() override
    {
        if (locator().isRegistered<ChatDatabase>())
            runTask(locator().find<ChatDatabase>()->closeChatDatabase());
        SandboxTest::TearDown();
    }

    // The sign-in's sync fills the database from the sandbox's demo book.
    void useDemoChatBook()
    {
        sandbox::ChatSandbox &chat = sandbox().state<sandbox::ChatSandbox>();
        chat.books.remove(kMe);
        chat.switches.remove(QStringLiteral("friends"));
    }

    // The demo user signs in as the login does; the database above is kept.
    void signIn()
    {
        users->writeUserValue(UserStoreKey::id, kMe);
        signInAs(QStringLiteral("demo@quorvi.test"));
    }

    void addContact(const FriendInfoCompanion &row) { runTask(db->insertTableRow(row)); }
    void addConversation(const QString &id, const QString &contactId, const QDateTime &createdAt)
    {
        runTask(db->insertTableRow(chatSnapInfoInsertCompanion(id, contactId, QString(), createdAt)));
    }
    void addMessage(const ChatRecordCompanion &row) { runTask(db->insertTableRow(row)); }

    // A list to look at: seven conversations of every kind of row. Zoe
    // (pinned, 99 unread), the Forex Desk group (100 unread, a mention,
    // the last word from a member), Bob (remark over Alice; muted, 3
    // unread), 张三 (the user's own read picture), 1st Friend (the user's
    // own message that never got a server id: failed), Quiet (no message)
    // and an old conversation with a sticker.
    void seedConversationList()
    {
        const QString me = kMe;
        addContact(friendRow("200", "Zoe"));
        addContact(friendRow("700", "Forex Desk", {}, true));
        addContact(friendRow("201", "Alice", "Bob"));
        addContact(friendRow("202", QString::fromUtf8("张三")));
        addContact(friendRow("203", "1st Friend"));
        addContact(friendRow("204", "Quiet"));
        addContact(friendRow("205", "Marco Rossi"));
        const QStringList ids{"200", "700", "201", "202", "203", "204", "205"};
        for (const QString &id : ids)
            addConversation(id + me, id, minutesAgo(id == "204" ? 2 : 5000));
        runTask(db->setConversationPinned("200" + me, true));
        runTask(db->setConversationMuted("201" + me, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            for (int i = 0; i < 99; ++i)
                b.insert(chatMessage(QString("z%1").arg(i), "200" + me, "200", "text",
                                     "Stop at 1.0815, target 1.0950.", minutesAgo(200 - i)));
            for (int i = 0; i < 100; ++i)
                b.insert(chatMessage(QString("f%1").arg(i), "700" + me, "300", "text",
                                     i == 99 ? "@[Demo Trader-100001] closing gold at 2,345.10" : "gm",
                                     minutesAgo(150 - i), "s", false, "Ann", i == 99));
            for (int i = 0; i < 3; ++i)
                b.insert(chatMessage(QString("b%1").arg(i), "201" + me, "201", "voice", "https://x/v.aac",
                                     minutesAgo(45 - i)));
            b.insert(chatMessage("c1", "202" + me, me, "image", "https://x/i.jpg", minutesAgo(30 * 60), "s", true));
            b.insert(chatMessage("o1", "203" + me, me, "text", "Are you there?", minutesAgo(20), ""));
            b.insert(chatMessage("m1", "205" + me, "205", "sticker", "smile", minutesAgo(60 * 24 * 40), "s", true));
        }));
    }

    ChatDatabase *db = nullptr;

private:
    QTemporaryDir m_dbDir;
};

} // namespace quorvi::test
