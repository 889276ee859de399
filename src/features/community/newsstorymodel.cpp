/*
 * Each story is held twice: as the story itself and as the map QML draws, built once on append so
 * that data() hands out a finished map. Both lists grow and empty together between the same model
 * notifications, so a row number means the same story in both.
 */
#include "newsstorymodel.h"

namespace quorvi {

NewsStoryModel::NewsStoryModel(QObject *parent) : QAbstractListModel(parent) {}

void NewsStoryModel::append(const QList<NewsStory> &stories)
{
    if (stories.isEmpty())
        return;
    // The last row is inclusive: with 20 rows held and 10 added, rows 20 to 29 are announced.
    beginInsertRows({}, int(m_stories.size()), int(m_stories.size() + stories.size()) - 1);
    for (const NewsStory &story : stories) {
        m_stories << story;
        m_rows << newsStoryRow(story);
    }
    endInsertRows();
    Q_EMIT countChanged();
}

void NewsStoryModel::clear()
{
    if (m_stories.isEmpty())
        return;
    beginResetModel();
    m_stories.clear();
    m_rows.clear();
    endResetModel();
    Q_EMIT countChanged();
}

int NewsStoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NewsStoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != StoryRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> NewsStoryModel::roleNames() const
{
    return {{StoryRole, "story"}};
}

} // namespace quorvi
