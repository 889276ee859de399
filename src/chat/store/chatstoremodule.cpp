#include "chatstoremodule.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "sessionservices.h"

#include <QFile>
#include <QSet>

namespace quorvi {

namespace {

// Users whose database file goes once their database has closed.
QSet<QString> &filesToDelete()
{
    static QSet<QString> users;
    return users;
}

void deleteDatabaseFiles(const QString &path)
{
    if (path.isEmpty())
        return;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            qCWarning(lcChatStore).noquote() << "could not delete" << file.fileName() << file.errorString();
    }
    qCInfo(lcChatStore).noquote() << "deleted the chat database" << path;
}

// The closing awaits only the worker (held by the closing itself), never
// the database object, which the removals after it delete.
QCoro::Task<> closeThenDelete(QCoro::Task<> closing, QString path)
{
    try {
        co_await std::move(closing);
    } catch (const std::exception &e) {
        qCWarning(lcChatStore) << "closing the chat database failed:" << e.what();
    }
    deleteDatabaseFiles(path);
}

} // namespace

void deleteChatDatabaseAtSignOut(const QString &userId)
{
    if (!ChatDatabase::isAcceptableUserId(userId))
        return;
    auto *db = locator().find<ChatDatabase>();
    if (db && db->userId() == userId && !db->isClosed()) {
        filesToDelete().insert(userId);
        return;
    }
    // Nothing of this user is open: the file can go now.
    deleteDatabaseFiles(ChatDatabase(userId).filePath());
}

void registerChatStoreModule()
{
    addSessionService<ChatDatabase>(
        20, 50, [](const QString &userId) { return new ChatDatabase(userId); },
        [] {
            // Start closing without waiting for it; the object goes with the
            // removals that follow.
            auto *db = locator().find<ChatDatabase>();
            if (!db)
                return;
            if (filesToDelete().remove(db->userId())) {
                startInBackground(closeThenDelete(db->closeChatDatabase(), db->filePath()),
                                  QStringLiteral("closing and deleting the chat database"));
                return;
            }
            startInBackground(db->closeChatDatabase(), QStringLiteral("closing the chat database"));
        });
}

} // namespace quorvi
