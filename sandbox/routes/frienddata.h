#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace quorvi::sandbox {

// What a find-user or friend-request endpoint does instead of answering
// normally.
enum class FriendFault {
    none,
    httpError,     // HTTP 500
    malformedJson, // a body cut off in the middle
    notAUser,      // lookups: success with data that is no user ({"list": []})
    refused,       // requests: success false with a message
};

// The users the add friend page can find, by user ID (shortId) or e-mail,
// and the friend requests sent to them.
//
// Each user is the lookup's answer as the server sends it (the keys of the
// found-user record); a user without "shortId" has none. A lookup of an
// unknown ID or address is refused (success false, data null).
struct FriendDirectory {
    QList<QJsonObject> users;
    struct SentRequest {
        QString senderId;
        QString acceptId;
        QString message;
    };
    QList<SentRequest> sent;
    // Users whose requests the server refuses (success false): by friendId.
    QList<QString> refusing;
    FriendFault lookupFault = FriendFault::none;
    FriendFault requestFault = FriendFault::none;
    // The data a request's answer holds, accepted or refused: null, or {}.
    QJsonValue requestData;
    // Every answer of these endpoints held back (Sandbox::releaseHeld).
    bool holdAnswers = false;

    // The demo directory (below).
    FriendDirectory();

    // A user of the directory; shortId as given (a QJsonValue: a text, a
    // number, or undefined for none).
    QJsonObject &addUser(const QString &friendId, const QJsonValue &shortId, const QString &name,
                         const QString &email, bool verification);
    const QJsonObject *byShortId(const QString &id) const;
    const QJsonObject *byEmail(const QString &address) const;
};

} // namespace quorvi::sandbox
