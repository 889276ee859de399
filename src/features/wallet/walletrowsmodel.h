#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The rows of a wallet list for QML, each a map the row delegate binds
// (`required property var row`). Appending keeps the rows already shown
// (and the list's scroll position); reset replaces them all.
class WalletRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the wallet's list controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    explicit WalletRowsModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const QVariantMap &at(int i) const { return m_rows.at(i); }
    void append(const QList<QVariantMap> &rows);
    void reset(const QList<QVariantMap> &rows = {});

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace quorvi
