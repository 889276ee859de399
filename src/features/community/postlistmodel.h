#pragma once

#include "postmodels.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvi {

// The posts of a feed for QML: one `post` map per row (postRow) and its
// `postId`. Posts are addressed by id, never by position: a reload or a
// delete between an action and its answer moves the rows, and the answer
// still reaches its own post (or nothing, when it has gone). Ids are not
// unique on the wire; the first row of an id is the one addressed.
class PostListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a feed's posts")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PostRole = Qt::UserRole + 1, PostIdRole };

    explicit PostListModel(QObject *parent = nullptr);

    int count() const { return int(m_posts.size()); }
    const QList<CommunityPost> &posts() const { return m_posts; }
    // The first post of that id, or null.
    const CommunityPost *find(const QString &id) const;
    // Adds the posts not listed yet (by id), in their order.
    void append(const QList<CommunityPost> &posts);
    void clear();
    // Changes the first post of that id in place (its row redraws); false
    // when there is none.
    bool update(const QString &id, const std::function<void(CommunityPost &)> &change);
    // Removes the first post of that id; false when there is none.
    bool remove(const QString &id);

    // postRow of the post of that id, or an empty map.
    Q_INVOKABLE QVariantMap rowOf(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    // A post was changed in place or removed (the detail page follows it).
    void postChanged(const QString &id);

private:
    int indexOf(const QString &id) const;

    QList<CommunityPost> m_posts;
};

// The requests under way on a feed's posts, one per post and action at a
// time ("like", "subscribe", "delete"): a second tap while one runs sends
// nothing.
class PostActionsUnderWay {
public:
    bool contains(const QString &postId, const QString &action) const { return m_keys.contains(key(postId, action)); }
    // False when that request is under way already.
    bool begin(const QString &postId, const QString &action);
    // False when it was not under way.
    bool end(const QString &postId, const QString &action) { return m_keys.remove(key(postId, action)); }

private:
    static QString key(const QString &postId, const QString &action) { return action + QLatin1Char(':') + postId; }
    QSet<QString> m_keys;
};

} // namespace quorvi
