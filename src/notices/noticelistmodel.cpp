/*
 * Holds the loaded notices in list order and serves them to views by role, or as maps to callers
 * that want a whole row. Each change goes through the model's begin/end calls or dataChanged, and
 * the constructor ties the revision counter to those same signals. The count signals are sent
 * separately, after the rows have changed. Titles and time texts are not stored but worked out at
 * each read, so refreshTexts only has to announce the rows.
 */
#include "noticelistmodel.h"

#include "noticetemplates.h"
#include "timing.h"

namespace quorvi {

NoticeListModel::NoticeListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Counts signals, not rows: appending 30 notices raises the revision by one, while marking
    // three unread ones read in one go raises it by three.
    const auto bump = [this] {
        ++m_revision;
        Q_EMIT revisionChanged();
    };
    connect(this, &QAbstractItemModel::dataChanged, this, bump);
    connect(this, &QAbstractItemModel::rowsInserted, this, bump);
    connect(this, &QAbstractItemModel::modelReset, this, bump);
}

int NoticeListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QHash<int, QByteArray> NoticeListModel::roleNames() const
{
    return {{NoticeIdRole, "noticeId"},     {IsReadRole, "isRead"},
            {StyleTypeRole, "styleType"},   {CategoryRole, "category"},
            {TimeRole, "time"},             {TimeAgoRole, "timeAgo"},
            {TitleRole, "title"},           {SubtitleRole, "subtitle"},
            {SubtitleIsWarningRole, "subtitleIsWarning"},
            {HasDetailRole, "hasDetail"},   {NoticeRole, "notice"}};
}

QVariant NoticeListModel::data(const QModelIndex &index, int role) const
{
    // at checks the range, so an invalid index (row -1) or a row past the end gives an empty
    // value.
    const NoticeItem *item = at(index.row());
    if (!item || index.column() != 0)
        return {};
    switch (role) {
    case NoticeIdRole: return item->id;
    case IsReadRole: return item->isRead;
    case StyleTypeRole: return item->styleType;
    case CategoryRole: return item->type;
    case TimeRole: return item->time;
    case TimeAgoRole: return formatTimeAgo(item->time, timing::now());
    case TitleRole: return noticeListTitle(*item).title;
    case SubtitleRole: return noticeListTitle(*item).subtitle;
    case SubtitleIsWarningRole: return noticeListTitle(*item).subtitleIsWarning;
    case HasDetailRole: return hasNoticeTemplate(item->styleType);
    case NoticeRole: return toVariantMap(*item);
    default: return {};
    }
}

int NoticeListModel::unreadCount() const
{
    // Counted afresh at each read, so there is no stored number to keep in step.
    return int(std::count_if(m_items.cbegin(), m_items.cend(), [](const NoticeItem &n) { return !n.isRead; }));
}

const NoticeItem *NoticeListModel::at(int index) const
{
    // The pointer leads into the list itself: use it before the next change and don't keep it.
    return index >= 0 && index < m_items.size() ? &m_items.at(index) : nullptr;
}

int NoticeListModel::indexOfId(const QString &id) const
{
    // A search from the top; with duplicate ids the first row wins.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == id)
            return int(i);
    return -1;
}

QVariantMap NoticeListModel::noticeAt(int index) const
{
    const NoticeItem *item = at(index);
    return item ? toVariantMap(*item) : QVariantMap();
}

QVariantMap NoticeListModel::rowAt(int index) const
{
    QVariantMap row;
    if (!at(index))
        return row;
    const QHash<int, QByteArray> names = roleNames();
    const QModelIndex i = this->index(index);
    // Each value comes through data, so a role added to roleNames and data shows up here too.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        row.insert(QString::fromLatin1(it.value()), data(i, it.key()));
    return row;
}

void NoticeListModel::append(const QList<NoticeItem> &items)
{
    if (items.isEmpty())
        return;
    // The last row is inclusive: 30 rows held and 28 added gives 30 to 57. An empty list would put
    // the last row before the first, hence the return above.
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
    m_items.append(items);
    endInsertRows();
    Q_EMIT countChanged();
    Q_EMIT unreadCountChanged();
}

void NoticeListModel::clear()
{
    if (m_items.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
    Q_EMIT countChanged();
    Q_EMIT unreadCountChanged();
}

bool NoticeListModel::markRead(int index)
{
    if (index < 0 || index >= m_items.size() || m_items.at(index).isRead)
        return false;
    m_items[index].isRead = true;
    const QModelIndex i = this->index(index);
    // Both roles are named because the map under NoticeRole carries isRead as well.
    Q_EMIT dataChanged(i, i, {IsReadRole, NoticeRole});
    Q_EMIT unreadCountChanged();
    return true;
}

void NoticeListModel::markAllRead()
{
    bool any = false;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).isRead)
            continue;
        m_items[i].isRead = true;
        const QModelIndex at = index(int(i));
        // One signal for each row that changed, so rows already read are left alone; the unread
        // count is announced once, after the loop.
        Q_EMIT dataChanged(at, at, {IsReadRole, NoticeRole});
        any = true;
    }
    if (any)
        Q_EMIT unreadCountChanged();
}

void NoticeListModel::refreshTexts()
{
    // Without a role list dataChanged stands for all roles. An empty list has no first or last row
    // to name.
    if (!m_items.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_items.size()) - 1));
}

QVariantMap NoticeListModel::toVariantMap(const NoticeItem &item)
{
    // These keys are the ones NoticeItem::fromVariantMap reads, so a change here needs the same
    // change there.
    return QVariantMap{{"id", item.id},
                       {"isRead", item.isRead},
                       {"styleType", item.styleType},
                       {"type", item.type},
                       {"time", item.time},
                       {"content", item.content.toVariantMap()},
                       {"senderName", item.senderName}};
}

} // namespace quorvi
