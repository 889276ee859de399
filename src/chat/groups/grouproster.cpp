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

QVariantMap rosterRowMap(const GroupMemberRow &row, PictureMemo *pictures)
{
    const QString nickName = row.profile ? row.profile->nickName : QString();
    QString avatarUrl;
    if (row.profile && pictures) {
        const auto known = pictures->constFind(row.profile->avatar);
        avatarUrl = known != pictures->cend() ? *known
                                              : *pictures->insert(row.profile->avatar, serverPictureUrl(row.profile->avatar));
    } else if (row.profile) {
        avatarUrl = serverPictureUrl(row.profile->avatar);
    }
    return QVariantMap{{QStringLiteral("userId"), row.membership.userId},
                       {QStringLiteral("userRole"), row.membership.userRole},
                       {QStringLiteral("roleName"), row.membership.roleName},
                       {QStringLiteral("nickName"), nickName},
                       {QStringLiteral("avatarUrl"), avatarUrl},
                       {QStringLiteral("initial"), nickName.isEmpty() ? QStringLiteral("#") : nickName.left(1).toUpper()},
                       {QStringLiteral("hasProfile"), row.profile.has_value()}};
}

QVariantList rosterRowMaps(const QList<GroupMemberRow> &rows, PictureMemo *pictures)
{
    QVariantList out;
    out.reserve(rows.size());
    for (const GroupMemberRow &row : rows)
        if (row.profile)
            out.append(rosterRowMap(row, pictures));
    return out;
}

} // namespace quorvi
