/*
 * Makes the session's community controllers on demand and opens the community's pages through the
 * navigator. The attach functions share one template that registers a controller in the session
 * scope once and then finds it; the home controller is built from the other two, so the frame's
 * pages work on the same stream and feed. Picture, source and video addresses are trimmed and
 * parsed first, and one that is not a web address is logged and opens nothing.
 */
#include "communitypages.h"

#include "applogger.h"
#include "appnavigator.h"
#include "appstatecontroller.h"
#include "chatpages.h"
#include "homepages.h"
#include "communityroutes.h"
#include "communityslots.h"
#include "qmlmodule.h"
#include "routetable.h"
#include "servicelocator.h"
#include "webaddress.h"

namespace quorvi {

namespace {

// Type and tag together pick the registration. It is made only when there is none yet, so later
// calls get the instance already in use and their `make` is dropped.
template <typename T, typename F>
T *attachSessionController(const QString &tag, F make)
{
    if (!locator().isRegistered<T>(tag))
        locator().lazyPut<T>(std::move(make), Registration{tag, false, Scope::Session});
    return locator().find<T>(tag);
}

} // namespace

CommunityHomeController *attachCommunityHomeController()
{
    // The factory attaches the stream and the feed itself, so it does not matter whether a caller
    // attached them before. As both are passed in, the home controller's onInit leaves them alone.
    return attachSessionController<CommunityHomeController>(QString::fromLatin1(kFrameHomeTag), [] {
        return new CommunityHomeController(attachNewsListController(), attachMomentsController());
    });
}

NewsListController *attachNewsListController()
{
    return attachSessionController<NewsListController>(QString(), [] { return new NewsListController; });
}

MomentsController *attachMomentsController()
{
    return attachSessionController<MomentsController>(QString(), [] { return new MomentsController; });
}

bool CommunityPages::isSelf(const QString &userId) const
{
    return isSelfUserId(userId);
}

bool CommunityPages::canDeleteComment(const QString &operatorId) const
{
    return CommentsController::canDeleteComment(operatorId);
}

CommentsController *CommunityPages::commentsHolding(const QString &articleId, const QString &commentId) const
{
    return CommentsController::holding(articleId, commentId);
}

void CommunityPages::openCommentThread(const QString &articleId, const QVariantMap &root) const
{
    // A root without an id gives an empty string here, and no page opens.
    const QString rootId = root.value(QStringLiteral("id")).toString();
    if (rootId.isEmpty())
        return;
    AppNavigator::instance()->push(QString::fromLatin1(communityroute::CommentThread),
                                   {{QStringLiteral("articleId"), articleId},
                                    {QStringLiteral("threadRootId"), rootId},
                                    {QStringLiteral("root"), root}});
}

void CommunityPages::openUser(const QString &userId) const
{
    if (userId.isEmpty())
        return;
    openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                         {{QStringLiteral("userId"), userId}, {QStringLiteral("openedFromChat"), false}});
}

void CommunityPages::openPicture(const QString &url) const
{
    const WebAddress address = parseWebAddress(url.trimmed());
    if (!address.isWeb()) {
        // The log line leaves the address itself out.
        qCInfo(lcCommunity) << "post: the picture is no web address";
        return;
    }
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("components/ImageViewPage.qml")),
                                       {{QStringLiteral("image"), address.url}}, QStringLiteral("ImageViewPage"));
}

CommunityHomeController *communityHomeControllerFor(QObject *page)
{
    // Null for a page that is not the route's, such as the frame's tab, which then gets the
    // session's controller.
    if (auto *own = routeController<CommunityHomeController>(page))
        return own;
    return prepareCommunityHome();
}

CommunityHomeController *prepareCommunityHome()
{
    attachNewsListController();
    // registerCommunityModule fills this with attachMomentsController; the check covers a slot
    // without one. Calling the whole function again in one session answers the same home
    // controller, as each attach keeps what is registered.
    if (communitySlots().momentsView.prepare)
        communitySlots().momentsView.prepare();
    return attachCommunityHomeController();
}

bool openNewsStory(const QString &id)
{
    return AppNavigator::instance()->push(QString::fromLatin1(communityroute::NewsDetail), {{QStringLiteral("id"), id}});
}

void openNewsSource(const QString &url)
{
    const WebAddress address = parseWebAddress(url.trimmed());
    if (!address.isWeb()) {
        qCInfo(lcCommunity) << "news: the source is no web address";
        return;
    }
    // The page gets the parsed address as text, not the raw input.
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")),
                                       {{QStringLiteral("url"), address.url.toString()},
                                        {QStringLiteral("allowExternal"), true}},
                                       QStringLiteral("InAppWebPage"));
}

void openNewsVideo(const QString &url)
{
    const WebAddress address = parseWebAddress(url.trimmed());
    if (!address.isWeb()) {
        qCInfo(lcCommunity) << "news: the video is no web address";
        return;
    }
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/MediaPreviewPage.qml")),
                                       {{QStringLiteral("url"), address.url.toString()}},
                                       QStringLiteral("MediaPreviewPage"));
}

} // namespace quorvi
