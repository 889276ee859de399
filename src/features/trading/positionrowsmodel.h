#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class OrdersWorkspaceController;

// The shown bucket's rows for a list view (role "row": the row's map). A
// push that names rows updates those rows only; anything else resets.
class PositionRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rows of an orders workspace")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit PositionRowsModel(OrdersWorkspaceController *workspace);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

private:
    void onRowsChanged(const QString &bucket, const QList<int> &indexes);
    QPointer<OrdersWorkspaceController> m_workspace;
    int m_count = 0;
};

} // namespace quorvi
