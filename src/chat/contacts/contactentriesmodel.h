#pragma once

#include "contactindex.h"

#include <QAbstractListModel>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The entries of a contact list for QML. Roles: contactId, name,
// avatarUrl (as the page may load it), initial, tag, showSectionHeader,
// isTop (the top entry) and disabled (shown, not to be chosen).
class ContactEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the entries of a ContactsController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        AvatarUrlRole,
        InitialRole,
        TagRole,
        ShowSectionHeaderRole,
        IsTopRole,
        DisabledRole,
    };

    explicit ContactEntriesModel(QObject *parent = nullptr);

    int count() const { return int(m_entries.size()); }
    const QList<ContactIndexEntry> &entries() const { return m_entries; }
    void replace(QList<ContactIndexEntry> entries);
    void setDisabledIds(const QStringList &ids);

    // The entry at row as a map of the role names ({} outside the list).
    Q_INVOKABLE QVariantMap entryAt(int row) const;
    // The row of the first entry of a section letter, -1 when none has it.
    Q_INVOKABLE int sectionRowOf(const QString &tag) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<ContactIndexEntry> m_entries;
    QSet<QString> m_disabled;
};

} // namespace quorvi
