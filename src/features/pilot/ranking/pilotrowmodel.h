#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// A list of rows for the pilot pages, each a map of display fields under
// the one role "row". Appending keeps the rows already shown (and the
// list's scroll position); replacing resets the list.
class PilotRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pilot controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit PilotRowModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    Q_INVOKABLE QVariantMap at(int index) const { return m_rows.value(index); }

    void replace(QList<QVariantMap> rows);
    void append(const QList<QVariantMap> &rows);
    void set(int index, QVariantMap row);

Q_SIGNALS:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace quorvi
