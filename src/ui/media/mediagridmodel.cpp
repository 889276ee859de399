/*
 * Backs a scrolling grid with pages that two coroutine loaders fetch. start() and reachedEnd()
 * both end in load(), which waits for a page, appends it to m_items and tells the views. m_loading
 * spans that wait and makes reachedEnd() return early.
 */
#include "mediagridmodel.h"

#include "applogger.h"
#include "liveawait.h"
#include "toastcenter.h"

namespace quorvi {

MediaGridModel::MediaGridModel(FirstLoader loadFirst, MoreLoader loadMore, QObject *parent)
    : QAbstractListModel(parent), m_loadFirst(std::move(loadFirst)), m_loadMore(std::move(loadMore))
{
}

int MediaGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant MediaGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const MediaItem &item = m_items.at(index.row());
    switch (role) {
    case IdRole: return item.id;
    case UrlRole: return item.url;
    case ThumbnailUrlRole: return item.thumbnailUrl;
    case TypeRole: return item.type;
    case IsVideoRole: return item.isVideo();
    default: return {};
    }
}

QHash<int, QByteArray> MediaGridModel::roleNames() const
{
    return {{IdRole, "itemId"}, {UrlRole, "url"}, {ThumbnailUrlRole, "thumbnailUrl"}, {TypeRole, "type"},
            {IsVideoRole, "isVideo"}};
}

void MediaGridModel::start()
{
    if (m_started || !m_loadFirst)
        return;
    m_started = true;
    load(m_loadFirst);
}

void MediaGridModel::reachedEnd()
{
    if (m_loading || m_items.isEmpty() || !m_loadMore)
        return;
    // The lambda holds its own copies of the loader and the id, and load() takes it by value, so
    // neither depends on this call or on m_items staying as it is while the coroutine waits.
    load([more = m_loadMore, last = m_items.last().id] { return more(last); });
}

QCoro::Task<> MediaGridModel::load(std::function<QCoro::Task<QList<MediaItem>>()> loader)
{
    m_loading = true;
    Q_EMIT loadingChanged();
    QUORVI_AWAIT_ALIVE(const auto loaded, loader());
    if (!loaded)
        logCaughtError(loaded.error());
    const QList<MediaItem> page = loaded.valueOr(QList<MediaItem>());
    if (!page.isEmpty()) {
        // The last row is inclusive: 20 items plus a page of 10 announce rows 20 to 29. An empty
        // page would give a last row before the first, hence the check above.
        beginInsertRows({}, int(m_items.size()), int(m_items.size() + page.size() - 1));
        m_items.append(page);
        endInsertRows();
        Q_EMIT countChanged();
    }
    m_loading = false;
    Q_EMIT loadingChanged();
}

} // namespace quorvi
