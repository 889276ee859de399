#pragma once

#include "newsmodels.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The loaded stories of the news stream for QML: one `story` map per row
// (newsStoryRow). Appending keeps the rows already shown, and the list's
// scroll position; clear empties it.
class NewsStoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the news list controller's stories")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { StoryRole = Qt::UserRole + 1 };

    explicit NewsStoryModel(QObject *parent = nullptr);

    int count() const { return int(m_stories.size()); }
    const QList<NewsStory> &stories() const { return m_stories; }
    void append(const QList<NewsStory> &stories);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<NewsStory> m_stories;
    QList<QVariantMap> m_rows;
};

} // namespace quorvi
