#include "newsdetailcontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "appnavigator.h"
#include "communityapi.h"
#include "liveawait.h"
#include "qmlmodule.h"
#include "sessionservices.h"
#include "timing.h"
#include "webaddress.h"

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

QCoro::Task<> NewsDetailController::loadNewsDetailTask()
{
    const quint64 request = ++m_request;
    setLoading(true);
    QUORVI_AWAIT_ALIVE(const auto reply, fetchNewsDetail(*m_api, IdRequest{m_newsId}));
    std::optional<NewsDetail> data;
    if (!reply)
        qCWarning(lcCommunity) << "news detail" << m_newsId << "failed:" << reply.errorText();
    else if (!(data = reply->data))
        qCWarning(lcCommunity) << "news detail" << m_newsId << "came without data";
    if (request != m_request)
        co_return;
    if (data) {
        m_story = newsStoryFromDetail(*data, timing::now());
        Q_EMIT storyChanged();
    }
    setLoading(false);
}

void NewsDetailController::loadNewsDetail()
{
    startInBackground(loadNewsDetailTask(), QStringLiteral("news detail"));
}

void NewsDetailController::openSource(const QString &url)
{
    const WebAddress address = parseWebAddress(url.trimmed());
    if (!address.isWeb()) {
        qCInfo(lcCommunity) << "news detail: the source is no web address";
        return;
    }
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")),
                                       {{QStringLiteral("url"), address.url.toString()},
                                        {QStringLiteral("allowExternal"), true}},
                                       QStringLiteral("InAppWebPage"));
}

void NewsDetailController::openVideo(const QString &url)
{
    const WebAddress address = parseWebAddress(url.trimmed());
    if (!address.isWeb()) {
        qCInfo(lcCommunity) << "news detail: the video is no web address";
        return;
    }
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/MediaPreviewPage.qml")),
                                       {{QStringLiteral("url"), address.url.toString()}},
                                       QStringLiteral("MediaPreviewPage"));
}

} // namespace quorvi
