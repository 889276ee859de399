#pragma once

#include "pagedlist.h"
#include "postlistmodel.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

// The moments feed: every user's posts in the server's order, page by page,
// and the actions on them (like, collect, follow the author, delete one's
// own post). The frame's community home shares the session's
// (attachMomentsController, communitypages.h); each opening of the route
// "/community" holds one of its own.
//
// Paging follows the app's one rule (PagedList): pages of 30, one load at a
// time, a page shorter than 30 ends the feed; a failed page (its toast
// shown, or an unreadable reply: a count or flag of the wrong JSON type
// fails the page) keeps the list, shows the end, and is asked for again at
// the next scroll to the end. A reload empties the list, drops the running
// load's answer, clears the end and loads page 1 at once.
//
// Actions address a post by its id, never by its position, so an answer that
// comes after a reload or a delete changes its own post or nothing. Each
// post has one request of a kind at a time: a second tap on Like while the
// first is under way does nothing (likewise collect/follow, which turn the
// same flag, and delete). An action is done when its request did not fail;
// a failure (its toast shown) leaves the post as it was.
class MomentsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the session's or a route's community home; CommunityPages.homeController(page).moments")
    Q_PROPERTY(quorvi::PostListModel *posts READ posts CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(int postCount READ postCount NOTIFY postCountChanged)
    // The list's end shows: the last page came, or the last load failed.
    Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // A reload runs (until its page 1 is in, or failed).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // A publication runs (from Post until the post is published or failed);
    // the composer's Post stays busy, in a reopened composer too.
    Q_PROPERTY(bool publishing READ publishing NOTIFY publishingChanged)

public:
    static constexpr int kPageSize = 30;

    explicit MomentsController(QObject *parent = nullptr);
    ~MomentsController() override;

    // Start hook: loads the first page.
    void onInit();

    PostListModel *posts() { return &m_posts; }
    PagedList *paging() { return &m_paging; }
    int postCount() const { return m_posts.count(); }
    bool noMore() const { return m_paging.noMore() || m_lastFailed; }
    bool loading() const { return m_paging.loading(); }
    bool refreshing() const { return m_refreshing; }
    bool publishing() const { return m_publishing; }

    // The next page (the end of the list); nothing while one loads or the
    // feed has ended.
    Q_INVOKABLE void loadMomentsPage();
    // Empties the feed and loads page 1 now.
    Q_INVOKABLE void reloadMoments();

    Q_INVOKABLE void togglePostLike(const QString &postId);
    Q_INVOKABLE void togglePostFavourite(const QString &postId);
    // Follows the post's author, or unfollows while the post says the author
    // is followed; every post of the author shows the outcome. One request
    // per author at a time.
    Q_INVOKABLE void togglePostFollow(const QString &postId);
    // One's own post (the card's confirmed Delete); postDeleted when done.
    Q_INVOKABLE void deletePost(const QString &postId);

    // A request of that post is under way ("like", "subscribe", "delete";
    // "follow": of the post's author).
    Q_INVOKABLE bool isBusy(const QString &postId, const QString &action) const;
    // postRow of the post, or an empty map once it is gone.
    Q_INVOKABLE QVariantMap postRowOf(const QString &postId) const { return m_posts.rowOf(postId); }
    // The post's detail page ("/community/post", {postId}).
    Q_INVOKABLE void openPostDetail(const QString &postId);
    // Sends the post to a friend as a chat message (the picker's OK): the
    // row is stored, its conversation made when missing, and the chat's
    // send hook told; without a signed-in user id nothing is stored.
    Q_INVOKABLE void sharePostToChat(const QString &postId, const QString &friendId);

    // Publishes a post: one video (its cover uploaded first, then the
    // video), pictures (prepared for upload, then sent in one batch), or a
    // text alone; then counts it, reloads the feed and emits published().
    // Nothing without media and text, or while a publication runs (false).
    // A failed upload shows "errorTip_postError", a failed request the
    // network layer's message; both emit publishFailed().
    bool publishPost(const QList<ComposerMediaItem> &items, int visibilityCode, const QString &text);
    // The cover picture of a video (makeVideoThumbnail by default; tests
    // give their own).
    using VideoCoverMaker = std::function<QCoro::Task<std::optional<QString>>(QString videoPath)>;
    static void setVideoCoverMaker(VideoCoverMaker maker);
    static QCoro::Task<std::optional<QString>> makeVideoCover(QString videoPath);

    // The signed-in user's own post count (the session entry
    // "personalInfo.articleNumber", missing or unreadable as 0): the
    // decrement never goes below 0.
    static void decrementArticleNumber();
    static void incrementArticleNumber();

    // The feed that holds a post of that id (the detail page's), the
    // session's first; null when none does.
    static MomentsController *holding(const QString &postId);
    // A comment written on a post or taken from it (its comment page, not a
    // reply's thread): every feed holding the post counts it, never below 0.
    static void changeCommentCount(const QString &postId, int delta);
    static void changeEveryFeed(const QString &postId, const std::function<void(CommunityPost &)> &change);

    QCoro::Task<> loadPage();
    QCoro::Task<> sendLike(QString postId, bool like);
    QCoro::Task<> sendFavourite(QString postId, bool favourite);
    QCoro::Task<> sendFollow(QString authorId, bool follow);
    QCoro::Task<> sendDelete(QString postId, QString authorId);
    QCoro::Task<> publishVideo(ComposerMediaItem item, int visibilityCode, QString text);
    QCoro::Task<> publishPictures(QList<ComposerMediaItem> items, int visibilityCode, QString text);
    QCoro::Task<> sendPublish(PublishArticleRequest request, QStringList files);

Q_SIGNALS:
    void loadingChanged();
    void refreshingChanged();
    void postCountChanged();
    void busyChanged(const QString &postId);
    // One's own post was deleted on the server and left the feed.
    void postDeleted(const QString &postId);
    void publishingChanged();
    // The post is published (the composer closes itself), or it failed
    // (the composer stays, with what it holds).
    void published();
    void publishFailed();

private:
    bool begin(const QString &postId, const QString &action);
    void end(const QString &postId, const QString &action);
    void setRefreshing(bool on);
    void setPublishing(bool on);
    void failPublication(bool toast, const QStringList &files);

    PagedList m_paging{kPageSize};
    bool m_lastFailed = false;
    bool m_refreshing = false;
    bool m_publishing = false;
    PostActionsUnderWay m_busy;
    // Last, so that it goes first: the views of a model that goes read the
    // controller's other properties once more, which must still be there.
    PostListModel m_posts;
};

} // namespace quorvi
