#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace quorvi {

// One entry of the pictures and videos grid.
struct MediaItem {
    QString id;           // the chat record it came from; pages go by it
    QString url;          // the picture or the video
    QString thumbnailUrl; // the picture itself, or the video's cover
    QString type;         // "image" or "video"

    bool isVideo() const { return type == QLatin1String("video"); }
    bool operator==(const MediaItem &) const = default;
};

// The items of MediaGridView, filled by the owner's two loaders:
// loadFirst for the first page, loadMore(id of the last item shown) for
// the next. start() runs loadFirst; reachedEnd() (the grid scrolled to its
// end) runs loadMore while the grid holds items. One load at a time: a
// scroll notification during a load starts nothing, so no page is appended
// twice. A loader that fails is logged and adds nothing.
//
//   auto *model = new MediaGridModel(
//       [db, id] { return loadGroupMediaFirstPage(db, id); },
//       [db, id](QString last) { return loadGroupMediaBefore(db, id, last); });
//   stack.push(MediaGridView.qml, {model})
class MediaGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that owns the loaders")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    using FirstLoader = std::function<QCoro::Task<QList<MediaItem>>()>;
    using MoreLoader = std::function<QCoro::Task<QList<MediaItem>>(QString lastId)>;

    enum Role { IdRole = Qt::UserRole + 1, UrlRole, ThumbnailUrlRole, TypeRole, IsVideoRole };

    MediaGridModel(FirstLoader loadFirst, MoreLoader loadMore, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<MediaItem> &items() const { return m_items; }
    bool loading() const { return m_loading; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reachedEnd();

Q_SIGNALS:
    void loadingChanged();
    void countChanged();

private:
    QCoro::Task<> load(std::function<QCoro::Task<QList<MediaItem>>()> loader);

    FirstLoader m_loadFirst;
    MoreLoader m_loadMore;
    QList<MediaItem> m_items;
    bool m_loading = false;
    bool m_started = false;
};

} // namespace quorvi
