/*
 * Sorts a group's member rows by role and turns them into what QML reads, either as maps or
 * through a list model. Both routes share the same helpers for the avatar address and the initial,
 * so a member looks alike in each. The split keeps rows without a profile, while the map list and
 * the model drop them; a count taken from the split can therefore exceed the tiles shown.
 */
#include "grouproster.h"

#include "webaddress.h"

namespace quorvi {

GroupRole groupRoleOf(qint64 userRole)
{
    // The owner's test has to come first, because 9 would also pass the test below. So 9 gives
    // owner, 0 and 10 give administrator, and -1 gives member.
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
            // Only the first owner row is kept. With roles 9, 0, 9, -1 the split holds one owner,
            // one administrator and one member, and the second 9 is dropped.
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

namespace {

QString rowAvatarUrl(const GroupMemberRow &row, PictureMemo *pictures)
{
    if (!row.profile)
        return {};
    if (!pictures)
        return serverPictureUrl(row.profile->avatar);
    // A stored address is checked on its first use and the result kept under it, even an empty
    // one, so rows sharing an avatar cost one check. Without a memo each call checks again.
    const auto known = pictures->constFind(row.profile->avatar);
    return known != pictures->cend() ? *known
                                     : *pictures->insert(row.profile->avatar, serverPictureUrl(row.profile->avatar));
}

QString rowInitial(const QString &nickName)
{
    return nickName.isEmpty() ? QStringLiteral("#") : nickName.left(1).toUpper();
}

} // namespace

QVariantMap rosterRowMap(const GroupMemberRow &row, PictureMemo *pictures)
{
    // A row without a profile still gives a full map: an empty name and address, "#" as the
    // initial, and hasProfile false.
    const QString nickName = row.profile ? row.profile->nickName : QString();
    return QVariantMap{{QStringLiteral("userId"), row.membership.userId},
                       {QStringLiteral("userRole"), row.membership.userRole},
                       {QStringLiteral("roleName"), row.membership.roleName},
                       {QStringLiteral("nickName"), nickName},
                       {QStringLiteral("avatarUrl"), rowAvatarUrl(row, pictures)},
                       {QStringLiteral("initial"), rowInitial(nickName)},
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

GroupRosterModel::GroupRosterModel(QObject *parent) : QAbstractListModel(parent) {}

void GroupRosterModel::setRows(const QList<GroupMemberRow> &rows)
{
    // The old size is taken before the reset so that countChanged is sent only when the number of
    // kept rows differs; the reset itself tells views about changed contents.
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const GroupMemberRow &row : rows)
        if (row.profile)
            m_rows.append(row);
    endResetModel();
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

int GroupRosterModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GroupRosterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const GroupMemberRow &row = m_rows.at(index.row());
    switch (role) {
    case UserIdRole:
        return row.membership.userId;
    case UserRoleRole:
        return row.membership.userRole;
    case RoleNameRole:
        return row.membership.roleName;
    case NickNameRole:
        return row.profile ? row.profile->nickName : QString();
    case AvatarUrlRole:
        // data() is const, hence the mutable memo. setRows leaves it filled, so a reload does not
        // check known addresses again.
        return rowAvatarUrl(row, &m_pictures);
    case InitialRole:
        return rowInitial(row.profile ? row.profile->nickName : QString());
    case HasProfileRole:
        return row.profile.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> GroupRosterModel::roleNames() const
{
    // These names must stay equal to rosterRowMap's keys, so that a delegate can read either
    // source.
    return {{UserIdRole, "userId"},         {UserRoleRole, "userRole"}, {RoleNameRole, "roleName"},
            {NickNameRole, "nickName"},     {AvatarUrlRole, "avatarUrl"}, {InitialRole, "initial"},
            {HasProfileRole, "hasProfile"}};
}

} // namespace quorvi
