#pragma once

// Shared pieces of the chat store tests: a database in a temporary folder,
// compact builders of fixture rows, and a direct look at the file.

#include "chatdatabase.h"
#include "testutil.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvi::test {

inline QDateTime atSecond(qint64 s)
{
    return QDateTime::fromSecsSinceEpoch(s);
}

// A message row with what most tests do not care about filled in.
struct Msg {
    QString id;
    QString serverId;
    QString channelId = QStringLiteral("129");
    QString senderId = QStringLiteral("9");
    qint64 time = 1'700'000'000;
    QString type = QStringLiteral("text");
    QString replyId = QStringLiteral("none");
    QString groupId;
    bool isRead = false;
    bool isAtme = false;

    ChatRecordCompanion values() const
    {
        return chatRecordInsertCompanion(id, serverId, senderId, QStringLiteral("12"), type,
                                         QStringLiteral("text of ") + id, 100, QString(), QString(), 0, 0, isRead,
                                         channelId, replyId, atSecond(time), groupId, QString(), QString(), QString(),
                                         1, isAtme);
    }
};

inline FriendInfoCompanion contact(const QString &id, const QString &name, const QString &remark = {},
                                   bool isGroup = false)
{
    return friendInfoInsertCompanion(id, id, QStringLiteral("http://a/") + id, name, QString(), false,
                                     QStringLiteral("about ") + name, remark, isGroup, QString(), 0, false, false,
                                     false);
}

class ChatStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), m_dir.path());
    }
    void TearDown() override
    {
        if (db)
            runTask(db->closeChatDatabase());
        db.reset();
    }

    QString folder() const { return m_dir.path(); }
    QString filePath(const QString &userId = QStringLiteral("1024")) const
    {
        return m_dir.filePath(userId + QStringLiteral(".sqlite"));
    }

    // A second, read-only connection to a database file, for looking at it
    // beside the app's own.
    std::unique_ptr<SQLite::Database> peek(const QString &userId = QStringLiteral("1024")) const
    {
        return std::make_unique<SQLite::Database>(filePath(userId).toStdString(), SQLite::OPEN_READONLY);
    }

    void insertAll(const std::vector<Msg> &messages)
    {
        runTask(db->runInBatch([&](ChatBatch &b) {
            for (const Msg &m : messages)
                b.insert(m.values());
        }));
    }

    // The error a call fails with; none when it succeeds.
    template <typename T>
    static std::optional<ChatDbError> errorOf(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const ChatDbError &e) {
            return e;
        }
        return std::nullopt;
    }

    std::unique_ptr<ChatDatabase> db;

private:
    QTemporaryDir m_dir;
};

} // namespace quorvi::test
