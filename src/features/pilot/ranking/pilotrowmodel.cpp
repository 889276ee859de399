/*
 * Holds display maps as a flat list and tells attached views about each change. The begin and end
 * calls must enclose the change to m_rows, or views fall out of step with the data.
 */
#include "pilotrowmodel.h"

namespace quorvi {

int PilotRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PilotRowModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> PilotRowModel::roleNames() const
{
    return {{Qt::UserRole, "row"}};
}

void PilotRowModel::replace(QList<QVariantMap> rows)
{
    if (rows.isEmpty() && m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

void PilotRowModel::append(const QList<QVariantMap> &rows)
{
    // An empty insert would give a last index below the first. Appending 30 rows to 30 announces
    // 30 to 59.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    Q_EMIT countChanged();
}

void PilotRowModel::set(int index, QVariantMap row)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index] = std::move(row);
    const QModelIndex i = this->index(index);
    Q_EMIT dataChanged(i, i);
}

} // namespace quorvi
