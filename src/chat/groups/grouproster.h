#pragma once

#include "chatrows.h"

#include <QHash>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// A member's role by its userRole: 9 the owner, 0 or more the
// administrators (every level but 9), below 0 the ordinary members.
enum class GroupRole { owner, administrator, member };
GroupRole groupRoleOf(qint64 userRole);

// A roster split by role, in roster order. The owner is the first row of
// role 9; a further row of role 9 is in none of the three.
struct RosterSplit {
    std::optional<GroupMemberRow> owner;
    QList<GroupMemberRow> admins;
    QList<GroupMemberRow> members;
};
RosterSplit splitRoster(const QList<GroupMemberRow> &roster);

// The picture addresses already checked (serverPictureUrl), by stored
// address: a big roster read again checks each avatar once.
using PictureMemo = QHash<QString, QString>;

// One member as the pages show it: {userId, userRole, roleName, nickName,
// avatarUrl, initial, hasProfile}.
QVariantMap rosterRowMap(const GroupMemberRow &row, PictureMemo *pictures = nullptr);
// The rows with a profile (the pages show no other).
QVariantList rosterRowMaps(const QList<GroupMemberRow> &rows, PictureMemo *pictures = nullptr);

} // namespace quorvi
