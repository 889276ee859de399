#include "grouproster.h"

#include "webaddress.h"

namespace quorvi {

GroupRole groupRoleOf(qint64 userRole)
{
    if (userRole == 9)
        return GroupRole::owner;
    return userRole >= 0 ? GroupRole::administrator : GroupRole::member;
}

RosterSplit splitRoster(const QList<GroupMemberRow> &roster)
{
    RosterSplit split;
    for (const GroupMemberRow &row : roster) {
        switch (groupRoleOf(row.membership.userRole)) {
        case GroupRole::owner:
            if (!split.owner)
                split.owner = row;
            break;
        case GroupRole::administrator:
            split.admins.append(row);
            break;
        case GroupRole::member:
            split.members.append(row);
            break;
        }
    }
    return split;
}

QVariantMap rosterRowMap(const GroupMemberRow &row)
{
    const QString nickName = row.profile ? row.profile->nickName : QString();
    return QVariantMap{{QStringLiteral("userId"), row.membership.userId},
                       {QStringLiteral("userRole"), row.membership.userRole},
                       {QStringLiteral("roleName"), row.membership.roleName},
                       {QStringLiteral("nickName"), nickName},
                       {QStringLiteral("avatarUrl"), row.profile ? serverPictureUrl(row.profile->avatar) : QString()},
                       {QStringLiteral("initial"), nickName.isEmpty() ? QStringLiteral("#") : nickName.left(1).toUpper()},
                       {QStringLiteral("hasProfile"), row.profile.has_value()}};
}

QVariantList rosterRowMaps(const QList<GroupMemberRow> &rows)
{
    QVariantList out;
    for (const GroupMemberRow &row : rows)
        if (row.profile)
            out.append(rosterRowMap(row));
    return out;
}

} // namespace quorvi
