/*
 * Keeps a feed's posts in one list and finds them by a linear search on the id, which lookups,
 * in-place changes and removals share. Row maps are not stored: data() builds one at each read, so
 * a changed post needs only dataChanged to be drawn anew. A separate set of post-and-action keys
 * stops the same request from running twice.
 */
#include "postlistmodel.h"

#include "listedonce.h"

namespace quorvi {

PostListModel::PostListModel(QObject *parent) : QAbstractListModel(parent) {}

int PostListModel::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_posts.size(); ++i)
        if (m_posts.at(i).id == id)
            return int(i);
    return -1;
}

// The pointer leads into the list's own storage, so use it at once and do not keep it across a
// call that changes the list.
const CommunityPost *PostListModel::find(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : &m_posts.at(i);
}

void PostListModel::append(const QList<CommunityPost> &posts)
{
    // A page may repeat a post already listed: the server's list moved by
    // the posts published since the earlier page. It is listed once, or
    // an action by its id would change one of its two rows only.
    const QList<CommunityPost> fresh = rowsNotListed(m_posts, posts);
    if (fresh.isEmpty())
        return;
    // Counts fresh, not posts: with 20 listed and 10 sent, 2 of them repeats, rows 20 to 27 are
    // announced.
    beginInsertRows({}, int(m_posts.size()), int(m_posts.size() + fresh.size()) - 1);
    m_posts << fresh;
    endInsertRows();
    Q_EMIT countChanged();
}

void PostListModel::clear()
{
    if (m_posts.isEmpty())
        return;
    beginResetModel();
    m_posts.clear();
    endResetModel();
    Q_EMIT countChanged();
}

bool PostListModel::update(const QString &id, const std::function<void(CommunityPost &)> &change)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    // The change comes before both signals, so a listener that reads the post on either one gets
    // the new values.
    change(m_posts[i]);
    Q_EMIT dataChanged(index(i), index(i), {PostRole});
    Q_EMIT postChanged(id);
    return true;
}

bool PostListModel::remove(const QString &id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    beginRemoveRows({}, i, i);
    m_posts.removeAt(i);
    endRemoveRows();
    Q_EMIT countChanged();
    // Sent once the row is gone: a listener that asks rowOf for this id gets an empty map, unless
    // another row carries the same id.
    Q_EMIT postChanged(id);
    return true;
}

QVariantMap PostListModel::rowOf(const QString &id) const
{
    const CommunityPost *post = find(id);
    return post ? postRow(*post) : QVariantMap();
}

int PostListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_posts.size());
}

QVariant PostListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_posts.size())
        return {};
    if (role == PostRole)
        return postRow(m_posts.at(index.row()));
    if (role == PostIdRole)
        return m_posts.at(index.row()).id;
    return {};
}

QHash<int, QByteArray> PostListModel::roleNames() const
{
    return {{PostRole, "post"}, {PostIdRole, "postId"}};
}

// Each begin that returns true needs an end when the answer comes, failed or not; a key left in
// the set, such as "like:42", refuses that action on that post from then on.
bool PostActionsUnderWay::begin(const QString &postId, const QString &action)
{
    const QString k = key(postId, action);
    if (m_keys.contains(k))
        return false;
    m_keys.insert(k);
    return true;
}

} // namespace quorvi
