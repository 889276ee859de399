#pragma once

#include "commentscontroller.h"
#include "communityhomecontroller.h"
#include "newslistcontroller.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The community's session controllers, for the home frame's own pages
// (the desktop section NewsDeskView, the compact tab CommunityHomePage):
// registered in the session scope by the first that needs one (the
// frame's prepare) and kept by every later one, so both layouts share them
// and a sign-out takes them. Answer the registered instance. The session's
// home controller holds the session's news stream and is registered under
// kFrameHomeTag, apart from the route's openings (untagged for the first).
inline constexpr char kFrameHomeTag[] = "frame";
CommunityHomeController *attachCommunityHomeController();
NewsListController *attachNewsListController();
// The session's moments feed (the frame's Moments tab), untagged.
MomentsController *attachMomentsController();
// What the frame's community home needs before it is built, in either
// layout: its controller, the news stream (the News tab) and what the
// Moments tab's view asks for (communityslots.h). Answers the home's
// controller.
CommunityHomeController *prepareCommunityHome();
// The home controller of the community home `page`: its route opening's
// when the page is the route "/community"'s (each opening has its own,
// bound by the route, with a news stream of its own), else the frame's
// (prepareCommunityHome).
CommunityHomeController *communityHomeControllerFor(QObject *page);

// A story's page ("/community/news/detail", {id}) on top.
bool openNewsStory(const QString &id);
// A story's source page in the system browser, through the in-app web
// page's external form; anything but an http or https address is refused
// with a log line.
void openNewsSource(const QString &url);
// A story's video in the player (http or https only).
void openNewsVideo(const QString &url);

// The community pages' view of the module, as the QML singleton CommunityPages.
class CommunityPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(CommunityPages)
public:
    // The home controller of the community home `page` (communityHomeControllerFor).
    Q_INVOKABLE quorvi::CommunityHomeController *homeController(QObject *page) { return communityHomeControllerFor(page); }
    Q_INVOKABLE quorvi::NewsListController *newsListController() { return attachNewsListController(); }
    Q_INVOKABLE void openStory(const QString &id) { openNewsStory(id); }
    Q_INVOKABLE void openSource(const QString &url) { openNewsSource(url); }
    Q_INVOKABLE void openVideo(const QString &url) { openNewsVideo(url); }
    // The feed that holds the post (a post's detail page), or null.
    Q_INVOKABLE quorvi::MomentsController *momentsHolding(const QString &postId)
    {
        return MomentsController::holding(postId);
    }
    // The id is the signed-in user's (a post's or a comment's author).
    Q_INVOKABLE bool isSelf(const QString &userId) const;
    // A comment row's delete shows (CommentsController::canDeleteComment).
    Q_INVOKABLE bool canDeleteComment(const QString &operatorId) const;
    // The comment page's controller whose rows hold the comment, or null.
    Q_INVOKABLE quorvi::CommentsController *commentsHolding(const QString &articleId, const QString &commentId) const;
    // The replies of a comment of a post's page ("/community/comment/thread").
    Q_INVOKABLE void openCommentThread(const QString &articleId, const QVariantMap &root) const;
    // Another user's page ("/community/user", {userId, openedFromChat false}).
    Q_INVOKABLE void openUser(const QString &userId) const;
    // A post's picture full size (a video: openVideo).
    Q_INVOKABLE void openPicture(const QString &url) const;

private:
    CommunityPages() = default;
};

} // namespace quorvi
