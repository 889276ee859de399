#pragma once

// The legacy API calls of the add friend page: a user looked up by user ID
// or by e-mail address, and a friend request sent to one. A failed HTTP
// call throws ApiError; a lookup's reply whose data is no user throws
// ApiError -2 (an unreadable reply).

#include "apiprovider.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi {

// A user a lookup found. Every key but shortId must be there with its type
// (texts as JSON strings, flags as booleans); shortId may be absent, or
// sent as a text or a number.
struct FoundUser {
    std::optional<QString> shortId; // the user ID people search for
    QString friendId;               // the account id a friend request goes to
    QString friendAvatar;
    QString friendName;
    QString background;             // the profile's banner picture, may be empty
    QString email;
    bool gender = false;            // true: male
    QString friendDescription;
    bool isFriend = false;          // already the signed-in user's friend
    QString remark;
    bool addFriend = false;         // accepts requests (read, not used)
    bool verificationFriend = false; // a request needs a verification message

    static FoundUser fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const FoundUser &) const = default;
};

// The answer of a friend request: the server's code, message and success
// flag (the reply holds no data, or data the page does not read).
struct FriendRequestReply {
    int code = 0;
    QString message;
    bool success = false;
    bool accepted() const { return success && (code == 200 || code == 0); }
};

// POST .../find-user-by-shotId/<id> and .../find-user-by-email/<address>,
// no body; the id or address is one percent-encoded path segment.
QCoro::Task<LegacyApiResponse<FoundUser>> findUserByShortId(const LegacyApiProvider &api, QString shortId);
QCoro::Task<LegacyApiResponse<FoundUser>> findUserByEmail(const LegacyApiProvider &api, QString address);
// POST .../sendFriendRequest with {acceptId, message}.
QCoro::Task<FriendRequestReply> sendFriendRequest(QString acceptId, QString message);

} // namespace quorvi
