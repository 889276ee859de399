#pragma once

#include "groupapi.h"
#include "liveawait.h"

namespace quorvi {

// POST .../chats-group/setPermission with {groupId, level, name, userId}:
// a member made administrator of a tier (level 0, 1 or 2) with a label.
QCoro::Task<GroupActionReply> setGroupPermission(QString groupId, qint64 level, QString name, QString userId);
// POST .../chats-group/cancelPermission with {groupId, level: -1, name: "",
// userId}: an administrator made a member again.
QCoro::Task<GroupActionReply> cancelGroupPermission(QString groupId, QString userId);
// POST .../chat-group-black-list-entity/setBlackList and .../removeBlackList
// with {groupId, userId}.
QCoro::Task<GroupActionReply> setGroupBlackList(QString groupId, QString userId);
QCoro::Task<GroupActionReply> removeGroupBlackList(QString groupId, QString userId);

// The server's or the transport's reason for a change not taken; "" when it
// was taken.
QString groupActionRefusal(const Awaited<GroupActionReply> &answer);

} // namespace quorvi
