/*
 * Holds the wallet rows and announces each change to the attached views, with the storage touched
 * only between Qt's begin and end calls.
 */
#include "walletrowsmodel.h"

namespace quorvi {

WalletRowsModel::WalletRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void WalletRowsModel::append(const QList<QVariantMap> &rows)
{
    // With no rows the last index below would fall before the first.
    if (rows.isEmpty())
        return;
    // Both ends are inclusive: 30 rows held and 30 added give 30 to 59.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    Q_EMIT countChanged();
}

void WalletRowsModel::reset(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty() && m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
    Q_EMIT countChanged();
}

int WalletRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WalletRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != RowRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> WalletRowsModel::roleNames() const
{
    return {{RowRole, "row"}};
}

} // namespace quorvi
