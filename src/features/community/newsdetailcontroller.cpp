/*
 * Fetches the story whose id was set last and keeps it for the page, next to a loading flag and an
 * error text. Setting the id only stores it, so a load has to be started afterwards. Each load
 * takes the next number of one counter and compares it again after the await, which orders
 * overlapping loads whatever order their answers come in.
 */
#include "newsdetailcontroller.h"

#include "apierror.h"
#include "apiprovider.h"
#include "applogger.h"
#include "communityapi.h"
#include "communitypages.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "timing.h"
#include "translationtable.h"

namespace quorvi {

NewsDetailController::NewsDetailController(QObject *parent) : QObject(parent), m_api(&apiProvider()) {}

void NewsDetailController::setNewsId(const QString &id)
{
    if (id == m_newsId)
        return;
    m_newsId = id;
    Q_EMIT newsIdChanged();
}

QVariantMap NewsDetailController::storyView() const
{
    return m_story ? newsArticleView(*m_story) : QVariantMap();
}

void NewsDetailController::setLoading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void NewsDetailController::setErrorText(const QString &text)
{
    const bool wasFailed = failed();
    const QString before = errorText();
    m_errorText = text;
    if (failed() != wasFailed || errorText() != before)
        Q_EMIT failureChanged();
}

QCoro::Task<> NewsDetailController::loadNewsDetailTask()
{
    const quint64 request = ++m_request;
    setLoading(true);
    auto call = fetchNewsDetail(*m_api, IdRequest{m_newsId});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // With loads 1 and 2 under way the counter stands at 2, so answer 1 ends here. It leaves the
    // loading flag on, which load 2 still needs and clears itself.
    if (request != m_request)
        co_return; // a newer request is on its way
    if (reply && reply->data) {
        m_story = newsStoryFromDetail(*reply->data, timing::now());
        setErrorText({});
        Q_EMIT storyChanged();
    } else {
        // The toast has been shown; a shown story stays.
        const ApiError *error = reply.errorAs<ApiError>();
        qCWarning(lcCommunity) << "news detail" << m_newsId << "failed:" << (reply ? QStringLiteral("no data") : reply.errorText());
        // failed() takes an empty text for no failure, hence the fallback for an ApiError without
        // a message.
        setErrorText(error && !error->msg.isEmpty() ? error->msg : translate(QStringLiteral("api_unknownResponse")));
    }
    setLoading(false);
}

void NewsDetailController::loadNewsDetail()
{
    startInBackground(loadNewsDetailTask(), QStringLiteral("news detail"));
}

void NewsDetailController::openSource(const QString &url)
{
    openNewsSource(url);
}

void NewsDetailController::openVideo(const QString &url)
{
    openNewsVideo(url);
}

} // namespace quorvi
