/*
 * Keeps the conversation rows the QML list shows and lays unread counts and mention marks over
 * them. Rows and counts arrive separately and in either order: replace() applies the counts held
 * to the incoming rows, and setUnread() stores new counts and applies them to the rows held. Both
 * go through applyUnread(), so a row's badge does not depend on which came last. Model signals go
 * out after the rows are updated, and bump() follows them, so bindings on the revision read
 * finished rows.
 */
#include "conversationrowsmodel.h"

#include <algorithm>

namespace quorvi {

ConversationRowsModel::ConversationRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void ConversationRowsModel::applyUnread(ConversationView &row) const
{
    // An id without an entry reads as 0, so a conversation that has dropped out of the counts
    // loses its badge here.
    row.unreadCount = m_unread.value(row.id);
    row.mentionPending = m_mentions.contains(row.id);
}

void ConversationRowsModel::bump()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}

void ConversationRowsModel::replace(QList<ConversationView> rows)
{
    // This has to come before the comparisons below: incoming rows still hold their own unread
    // values, and comparing those with rows already overlaid would report changes that are none.
    for (ConversationView &row : rows)
        applyUnread(row);
    // The size test goes first because std::equal walks m_rows for as many steps as rows has, and
    // would run past the end of a shorter list.
    const bool sameOrder = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const ConversationView &a, const ConversationView &b) { return a.id == b.id; });
    if (sameOrder) {
        // An identical reload emits nothing and leaves the revision as it was.
        if (rows == m_rows)
            return;
        m_rows = std::move(rows);
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        bump();
        return;
    }
    // Taken before the rows are swapped, since count() reads m_rows. A reordering of 5 rows resets
    // the model without countChanged.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
    bump();
}

void ConversationRowsModel::setUnread(const QHash<QString, int> &counts, const QStringList &mentions)
{
    m_unread = counts;
    m_mentions = mentions;
    bool changed = false;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        ConversationView &row = m_rows[i];
        const int unread = row.unreadCount;
        const bool mention = row.mentionPending;
        applyUnread(row);
        // Only rows whose values moved are announced. The badge role goes along because its text
        // is made from the count: 4 to 5 changes both.
        if (row.unreadCount != unread || row.mentionPending != mention) {
            changed = true;
            const QModelIndex at = index(int(i));
            Q_EMIT dataChanged(at, at, {UnreadCountRole, BadgeTextRole, MentionPendingRole});
        }
    }
    // One revision step covers the whole pass, however many rows changed.
    if (changed)
        bump();
}

int ConversationRowsModel::indexOfId(const QString &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return int(i);
    return -1;
}

QVariantMap ConversationRowsModel::rowAt(int i) const
{
    if (i < 0 || i >= count())
        return {};
    QVariantMap out;
    const QModelIndex at = index(i);
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}

int ConversationRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : count();
}

QVariant ConversationRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const ConversationView &r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case ContactIdRole: return r.contactId;
    case DisplayNameRole: return r.displayName;
    case AvatarUrlRole: return r.avatarUrl;
    case InitialRole: return r.initial;
    case IsGroupRole: return r.isGroup;
    case PinnedRole: return r.pinned;
    case MutedRole: return r.muted;
    case TimeTextRole: return r.timeText;
    case PreviewTextRole: return r.previewText;
    case PreviewKindRole: return r.previewKind;
    // The enum goes out as a plain number, so QML can compare it with -1, 0 and 1.
    case OwnReadStateRole: return int(r.ownReadState);
    case FailedRole: return r.failed;
    case DeliveryLabelRole: return r.deliveryLabel;
    case UnreadCountRole: return r.unreadCount;
    case BadgeTextRole: return unreadBadgeText(r.unreadCount);
    case MentionPendingRole: return r.mentionPending;
    default: return {};
    }
}

QHash<int, QByteArray> ConversationRowsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {IdRole, "channelId"},
        {ContactIdRole, "contactId"},
        {DisplayNameRole, "displayName"},
        {AvatarUrlRole, "avatarUrl"},
        {InitialRole, "initial"},
        {IsGroupRole, "isGroup"},
        {PinnedRole, "pinned"},
        {MutedRole, "muted"},
        {TimeTextRole, "timeText"},
        {PreviewTextRole, "previewText"},
        {PreviewKindRole, "previewKind"},
        {OwnReadStateRole, "ownReadState"},
        {FailedRole, "failed"},
        {DeliveryLabelRole, "deliveryLabel"},
        {UnreadCountRole, "unreadCount"},
        {BadgeTextRole, "badgeText"},
        {MentionPendingRole, "mentionPending"},
    };
    return names;
}

} // namespace quorvi
