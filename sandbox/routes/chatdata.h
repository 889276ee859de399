#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvi::sandbox {

// One user's chat as the legacy chat endpoints serve it: friends, groups,
// the conversation snapshots, the group read positions, each conversation's
// history (oldest first) and each group's roster. Every list is served in
// the legacy envelope with its single-key wrapper ({"list": [...]}).
//
// The builders keep the book consistent: a message added to a conversation
// moves its snapshot's msgId to the new id (adding the snapshot when the
// conversation has none), a roster sets its group's count.
struct ChatBook {
    QList<QJsonObject> friends;
    QList<QJsonObject> groups;
    // Groups the user is not in (their rosters in rosters): a group card or
    // a search may lead to them.
    QList<QJsonObject> otherGroups;
    QList<QJsonObject> snapshots;      // {"msgId", "friendId"}, in the order served
    QList<QJsonObject> readPositions;  // {"groupId", "lastMsgId"}
    QHash<QString, QList<QJsonObject>> privateHistory; // peer id -> messages
    QHash<QString, QList<QJsonObject>> groupHistory;   // group id -> messages
    QHash<QString, QList<QJsonObject>> rosters;        // group id -> members
    int historyPageSize = 20;

    QJsonObject &addFriend(const QString &id, const QString &name, const QString &remark = {});
    QJsonObject &addGroup(const QString &id, const QString &name, const QString &createUserId);
    QJsonObject &addOtherGroup(const QString &id, const QString &name, const QString &createUserId);
    // The group's homepage as the user sees it (level, isInGroup from the
    // roster; the first ten members); {} for a group the book does not know.
    QJsonObject homepageOf(const QString &groupId, const QString &me) const;
    // count members: the first is the owner (level 9), then administrators
    // of levels 0, 1, 2 and 10, then members of levels -1 and -5 by turns;
    // ids from firstUserId on; includeUser (when not empty) is the second,
    // named includeNickName.
    void setRoster(const QString &groupId, int count, qint64 firstUserId, const QString &includeUser = {},
                   const QString &includeNickName = {});
    void setReadPosition(const QString &groupId, const QString &lastMsgId);

    // A message of a private conversation (with: the peer); mine says who
    // sent it. Answers the stored record, to adjust.
    QJsonObject &addPrivateMessage(const QString &me, const QString &with, bool mine, const QString &id,
                                   const QString &type, const QString &message, const QString &time);
    QJsonObject &addGroupMessage(const QString &groupId, const QString &senderId, const QString &id,
                                 const QString &type, const QString &message, const QString &time,
                                 const QString &extend = {});
    // A snapshot of a conversation with no contact and no history.
    void addStrangerSnapshot(const QString &peerId, const QString &msgId);

    // The page of a pull: the messages after the one whose id is cursor (all
    // from the first when the cursor is "" or unknown and below every id),
    // at most historyPageSize; and the page's number in that pull (1 for
    // the first).
    QList<QJsonObject> historyPage(const QList<QJsonObject> &history, const QString &cursor, int *pageNumber) const;

private:
    void moveSnapshot(const QString &peerId, const QString &msgId);
};

// What an endpoint does instead of answering normally.
enum class ChatFault {
    none,
    refused,       // success false with a message
    httpError,     // HTTP 500
    malformedJson, // a body cut off in the middle
    missingKey,    // the first record lacks a required key
    badTime,       // the first message's time is not a date and time
    repeatCursor,  // history: the page ends on the cursor's own message; roster: page 1 again
    nullData,      // success with data null
    emptyData,     // success with data {}
};

// A switch of one endpoint: the fault, limited to one conversation or group
// (target) and to one page of a pull (page, 1 up; 0 every page), and a delay
// before the answer (real milliseconds) or, held, no answer until the test
// releases it (Sandbox::releaseHeld).
struct ChatFaultSwitch {
    ChatFault fault = ChatFault::none;
    QString target;
    int page = 0;
    int delayMs = 0;
    bool held = false;
};

// The chat side of one sandbox: a book per user (the demo user's seeded with
// 30 conversations, every other user's empty until a test fills it) and the
// switches, by endpoint: "friends", "groups", "snapshots", "readPositions",
// "privateHistory", "groupHistory", "roster", "groupHomepage", "muteApns",
// "invitation", "kick", "groupUpdate", "quit", "disband", "permissions",
// "setPermission", "cancelPermission", "setBlackList", "removeBlackList".
struct ChatSandbox {
    QHash<QString, ChatBook> books;
    QHash<QString, ChatFaultSwitch> switches;
    // Answers to the history and roster endpoints, by endpoint (counted for tests).
    QHash<QString, int> served;
    // The server ids that "deleteById" deleted, in the order asked.
    QStringList deletedIds;
    // The bodies "muteApns" received, in order.
    QList<QJsonObject> mutePushes;
    // The invitations asked ("groupId/userId", switch "invitation") and the
    // removals done ("groupId/userId", switch "kick"; the member leaves the
    // book's roster).
    QStringList invitations;
    QStringList kicks;
    // The group updates received (bodies, switch "groupUpdate"; the book's
    // group takes the name, introduction and avatar), and the groups quit
    // and dissolved (switches "quit", "disband").
    QList<QJsonObject> groupUpdates;
    QStringList quits;
    QStringList disbands;
    // The permission bodies received (switch "permissions").
    QList<QJsonObject> permissionUpdates;
    // The administrator changes received (bodies of "setPermission" and
    // "cancelPermission", in order; the book's roster follows) and the
    // blacklist changes ("setBlackList" and "removeBlackList" bodies).
    QList<QJsonObject> adminChanges;
    QList<QJsonObject> blacklistChanges;

    ChatBook &bookFor(const QString &userId);
    // The switch that applies to a request of endpoint for target, page.
    ChatFaultSwitch switchFor(const QString &endpoint, const QString &target, int page) const;
};

// The demo user's chat: 24 friends (among them ids beginning with "0",
// Chinese, digit and accented names) and 6 groups (rosters of 50, 51 and
// 120 among them, one without a read position), 30 conversations with
// histories of every message kind, and a snapshot of a stranger.
ChatBook demoChatBook(const QString &userId, const QDateTime &now);

} // namespace quorvi::sandbox
