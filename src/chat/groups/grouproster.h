#pragma once

#include "chatrows.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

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

// A roster page's tiles: the rows with a profile, with rosterRowMap's keys
// as roles. A big roster is shown without a map a member; the avatar
// address is checked when a tile asks for it, each address once.
class GroupRosterModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the roster page's controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { UserIdRole = Qt::UserRole + 1, UserRoleRole, RoleNameRole, NickNameRole, AvatarUrlRole, InitialRole,
                HasProfileRole };

    explicit GroupRosterModel(QObject *parent = nullptr);

    // Takes the rows with a profile, in order.
    void setRows(const QList<GroupMemberRow> &rows);
    const QList<GroupMemberRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<GroupMemberRow> m_rows;
    mutable PictureMemo m_pictures;
};

} // namespace quorvi
