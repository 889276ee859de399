/*
 * Presents the workspace's shown rows to a list view without keeping a copy of them. Reads go
 * straight to the workspace, while its change signals all lead to one handler that chooses between
 * updating single rows, resetting the list and doing nothing. The only state kept is the last
 * announced count, which reveals a changed length.
 */
#include "positionrowsmodel.h"

#include "ordersworkspacecontroller.h"

namespace quorvi {

PositionRowsModel::PositionRowsModel(OrdersWorkspaceController *workspace) : QAbstractListModel(workspace), m_workspace(workspace)
{
    connect(workspace, &OrdersWorkspaceController::rowsChanged, this, &PositionRowsModel::onRowsChanged);
    // An empty bucket with no indexes skips both shortcuts of the handler and forces a reset, as
    // the shown list itself may be a different one.
    connect(workspace, &OrdersWorkspaceController::selectedPositionsKindChanged, this, [this] { onRowsChanged({}, {}); });
    connect(workspace, &OrdersWorkspaceController::enabledPositionsKindsChanged, this, [this] { onRowsChanged({}, {}); });
}

int PositionRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    if (parent.isValid() || !m_workspace)
        return 0;
    return int(m_workspace->shownRows().size());
}

QVariant PositionRowsModel::data(const QModelIndex &index, int role) const
{
    if (!m_workspace || role != Qt::UserRole || !index.isValid())
        return {};
    const auto &rows = m_workspace->shownRows();
    if (index.row() < 0 || index.row() >= rows.size())
        return {};
    return livePositionRowMap(rows.at(index.row()));
}

QHash<int, QByteArray> PositionRowsModel::roleNames() const
{
    return {{Qt::UserRole, "row"}};
}

void PositionRowsModel::onRowsChanged(const QString &bucket, const QList<int> &indexes)
{
    if (!m_workspace)
        return;
    // Single-row updates are valid only while the length is unchanged. With 3 rows before and
    // after, indexes 0 and 2 emit two dataChanged signals and the view keeps its other rows.
    if (!indexes.isEmpty() && bucket == m_workspace->currentPositionsKind() && rowCount() == m_count) {
        static const QList<int> roles{Qt::UserRole};
        for (int i : indexes)
            Q_EMIT dataChanged(index(i), index(i), roles);
        return;
    }
    if (!bucket.isEmpty() && bucket != m_workspace->currentPositionsKind())
        return; // another bucket: nothing shown changed
    beginResetModel();
    endResetModel();
    if (rowCount() != m_count) {
        m_count = rowCount();
        Q_EMIT countChanged();
    }
}

} // namespace quorvi
