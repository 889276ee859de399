/*
 * Hands a prepared list of contact entries to QML, one row per entry. The entries arrive whole
 * through replace, while the disabled ids are kept apart from them, so either can change without
 * the other and an id may be disabled before its entry is there. data joins the two when a row is
 * read, and entryAt goes through data as well, so a map and a delegate get the same values.
 */
#include "contactentriesmodel.h"

#include "chatnames.h"
#include "webaddress.h"

namespace quorvi {

ContactEntriesModel::ContactEntriesModel(QObject *parent) : QAbstractListModel(parent) {}

void ContactEntriesModel::replace(QList<ContactIndexEntry> entries)
{
    const int before = count();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    // Told only when the length differs: 5 entries replaced by 5 others reset the model without
    // this signal.
    if (count() != before)
        Q_EMIT countChanged();
}

void ContactEntriesModel::setDisabledIds(const QStringList &ids)
{
    QSet<QString> disabled(ids.cbegin(), ids.cend());
    if (disabled == m_disabled)
        return;
    m_disabled = std::move(disabled);
    // An empty list has no range of rows to report; the stored set is read once rows come.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {DisabledRole});
}

QVariantMap ContactEntriesModel::entryAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    QVariantMap map;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return map;
}

int ContactEntriesModel::sectionRowOf(const QString &tag) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).tag == tag)
            return int(i);
    }
    return -1;
}

int ContactEntriesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant ContactEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const ContactIndexEntry &e = m_entries.at(index.row());
    switch (role) {
    case IdRole: return e.id;
    case NameRole: return e.name;
    case AvatarUrlRole: return serverPictureUrl(e.avatar.trimmed());
    case InitialRole: return contactInitialOf(e.name);
    case TagRole: return e.tag;
    case ShowSectionHeaderRole: return e.showSectionHeader;
    case IsTopRole: return e.tag == QStringView(kTopEntryTag);
    case DisabledRole: return m_disabled.contains(e.id);
    default: return {};
    }
}

QHash<int, QByteArray> ContactEntriesModel::roleNames() const
{
    return {{IdRole, "contactId"},          {NameRole, "name"},   {AvatarUrlRole, "avatarUrl"},
            {InitialRole, "initial"},       {TagRole, "tag"},     {ShowSectionHeaderRole, "showSectionHeader"},
            {IsTopRole, "isTop"},           {DisabledRole, "disabled"}};
}

} // namespace quorvi
