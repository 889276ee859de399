#include "newslistcontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "communityapi.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "timing.h"

namespace quorvi {

NewsListController::NewsListController(QObject *parent) : QObject(parent)
{
    m_paging.setLoader([this] { startInBackground(loadPage(), QStringLiteral("news page")); });
    connect(&m_paging, &PagedList::changed, this, &NewsListController::loadingChanged);
    connect(&m_stories, &NewsStoryModel::countChanged, this, [this] {
        Q_EMIT storyCountChanged();
        // Without a selection the pane reads the first story.
        if (!m_selected)
            Q_EMIT readingStoryChanged();
    });
}

void NewsListController::onInit()
{
    loadNewsPage();
}

QString NewsListController::storyCountText() const
{
    return QString::number(m_stories.count()) + QStringLiteral(" stories");
}

const NewsStory *NewsListController::reading() const
{
    if (m_selected)
        return &*m_selected;
    return m_stories.stories().isEmpty() ? nullptr : &m_stories.stories().front();
}

QVariantMap NewsListController::readingStory() const
{
    const NewsStory *story = reading();
    return story ? newsArticleView(*story) : QVariantMap();
}

QVariantMap NewsListController::readingStoryRow() const
{
    const NewsStory *story = reading();
    return story ? newsStoryRow(*story) : QVariantMap();
}

void NewsListController::setInitialLoading(bool on)
{
    if (on == m_initialLoading)
        return;
    m_initialLoading = on;
    Q_EMIT isInitialLoadingChanged();
}

void NewsListController::setDetailLoading(bool on)
{
    if (on == m_detailLoading)
        return;
    m_detailLoading = on;
    Q_EMIT isDetailLoadingChanged();
}

void NewsListController::setSelected(std::optional<QString> id, std::optional<NewsStory> story)
{
    m_selectedId = std::move(id);
    m_selected = std::move(story);
    Q_EMIT selectionChanged();
    Q_EMIT readingStoryChanged();
}

void NewsListController::loadNewsPage()
{
    m_paging.loadMore();
}

QCoro::Task<> NewsListController::loadPage()
{
    const auto ticket = m_paging.begin();
    if (!ticket)
        co_return; // one is running, or the stream has ended
    PageQuery<TickerMarketQuery> query{ticket->page, kPageSize, {}};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchNewsList(apiProvider(), query));
    if (!m_paging.isCurrent(*ticket))
        co_return; // a refresh superseded it: its answer would land in the emptied list
    setInitialLoading(false);
    if (!reply || !reply->data) {
        // The toast is shown; the list stays, and the next scroll asks for the same page.
        qCWarning(lcCommunity) << "news page" << ticket->page << "failed:"
                               << (reply ? QStringLiteral("no data") : reply.errorText());
        m_paging.fail(*ticket);
        co_return;
    }
    const QDateTime now = timing::now();
    QList<NewsStory> page;
    page.reserve(reply->data->items.size());
    for (const NewsListItem &item : reply->data->items)
        page << newsStoryFromListItem(item, now);
    m_stories.append(page);
    m_paging.finish(*ticket, reply->data->sent);
    if (!page.isEmpty() && !m_selectedId)
        selectNewsStory(page.front());
}

void NewsListController::refreshNewsList()
{
    // The running load goes stale (its answer is dropped); the detail
    // counter stays, so an answer for the old selection is still the
    // newest request's, and is dropped below for the selection has gone.
    m_paging.restart();
    setSelected(std::nullopt, std::nullopt);
    m_stories.clear();
    m_paging.loadMore();
}

void NewsListController::selectStoryAt(int index)
{
    if (index < 0 || index >= m_stories.count())
        return;
    selectNewsStory(m_stories.stories().at(index));
}

void NewsListController::refreshSelectedStory()
{
    if (m_selected)
        selectNewsStory(*m_selected, true);
}

void NewsListController::selectNewsStory(const NewsStory &story, bool force)
{
    if (!force && m_selected && m_selectedId == story.id)
        return;
    setSelected(story.id, story); // the listed data shows at once
    setDetailLoading(true);
    const quint64 request = ++m_detailRequest;
    startInBackground(loadSelectedDetail(story.id, request), QStringLiteral("news detail"));
}

QCoro::Task<> NewsListController::loadSelectedDetail(QString id, quint64 request)
{
    QUORVI_AWAIT_ALIVE(const auto reply, fetchNewsDetail(apiProvider(), IdRequest{id}));
    if (request != m_detailRequest)
        co_return; // a newer selection is on its way
    setDetailLoading(false);
    if (!reply || !reply->data) {
        // The listed story stays in the pane.
        qCWarning(lcCommunity) << "news detail" << id << "failed:" << (reply ? QStringLiteral("no data") : reply.errorText());
        co_return;
    }
    if (!m_selected || m_selectedId != id)
        co_return; // a refresh cleared the selection meanwhile
    setSelected(m_selectedId, newsStoryWithDetail(*m_selected, *reply->data));
}

} // namespace quorvi
