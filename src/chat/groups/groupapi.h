#pragma once

// The legacy API calls of a group's pages. Every group id goes into a path
// as one percent-encoded segment (an id from another user's group card may
// hold "/" or ".."). A failed HTTP call or an unreadable envelope throws
// ApiError.

#include "apiprovider.h"
#include "chatsyncrecords.h"
#include "friendapi.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvi {

// A group id as one path segment; an empty id, "." and ".." are none
// (isGroupPathSegment false: the calls refuse them without a request).
bool isGroupPathSegment(const QString &groupId);
QString groupPathSegment(const QString &groupId);

// The answer of a group request that carries no data the page reads: the
// envelope's code, message and success flag (data null, {} or anything).
using GroupActionReply = FriendRequestReply;

// GET .../getGroupHomepageById/<groupId>. None when the server sent no
// homepage (data null or absent); a refusal (success false or a code
// other than 200 and 0) throws ApiError with the server's code and
// message; a homepage with a key missing or of the wrong type throws
// ApiError -2.
QCoro::Task<std::optional<GroupHomepage>> fetchGroupHomepage(QString groupId);
// POST .../sendFriendRequest with {acceptId: the group id, message}.
QCoro::Task<GroupActionReply> sendGroupJoinRequest(QString groupId, QString message);
// POST .../notice/muteApns with {muteId: the group id, type: 1}, for muting
// and for unmuting alike.
QCoro::Task<GroupActionReply> muteGroupPush(QString groupId);

// GET .../chats-group/invitation/<groupId>/<userId>, no body.
QCoro::Task<GroupActionReply> sendGroupInvitation(QString groupId, QString userId);
// POST .../chats-group/kickOutGroups with {groupId, userId}.
QCoro::Task<GroupActionReply> requestKickMember(QString groupId, QString userId);

// The body of a group's profile update: every key sent every time, the
// unchanged ones copied from the stored group.
struct GroupProfileUpdate {
    QString id;
    QString createUserId;
    QString description;
    QString groupAvatar;
    QString groupName;
};
// POST .../chats-group/update with {createUserId, description, groupAvatar, groupName, id}.
QCoro::Task<GroupActionReply> updateGroupProfile(GroupProfileUpdate update);
// POST .../chats-group/quitGroups/<groupId> and .../disbandGroups/<groupId>, no body.
QCoro::Task<GroupActionReply> requestQuitGroup(QString groupId);
QCoro::Task<GroupActionReply> requestDisbandGroup(QString groupId);

// POST .../chat-group-profile/update with {groupId, canJoin, joinApproval,
// privateChatApproval} (the three flags as booleans, every one each time).
struct GroupPermissions {
    bool canJoin = false;
    bool joinApproval = false;
    bool privateChatApproval = false;
    bool operator==(const GroupPermissions &) const = default;
};
QCoro::Task<GroupActionReply> updateGroupPermissionProfile(QString groupId, GroupPermissions permissions);

} // namespace quorvi
