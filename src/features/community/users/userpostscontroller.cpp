/*
 * Keeps one user's posts as a paged list and runs the actions on them. Page loads go through
 * m_paging, whose ticket ties an answer to the run that asked for it, so a refresh can empty the
 * list while a load is under way. Like, collect, follow and delete share one course: find the
 * post, mark the action busy, await the server, clear the mark, and touch the list only on
 * success. The thin invokables start these coroutines in the background for QML. Deletions also
 * travel over the event bus, in both directions.
 */
#include "userpostscontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "appnavigator.h"
#include "communityapi.h"
#include "communityevents.h"
#include "eventbus.h"
#include "liveawait.h"
#include "momentscontroller.h"
#include "postsharing.h"
#include "qmlmodule.h"
#include "sessionservices.h"
#include "socialapi.h"
#include "timehelpers.h"
#include "timing.h"
#include "userposts.h"

namespace quorvi {

namespace {

// The action half of a busy key (id, action). isBusy matches its argument against these, so
// whoever asks must use the same words.
const QString kLike = QStringLiteral("like");
const QString kSubscribe = QStringLiteral("subscribe");
const QString kDelete = QStringLiteral("delete");
const QString kFollow = QStringLiteral("follow");

// Drops the bool so that an action can be started as a plain Task<>. The task is taken by value
// and so lives in this coroutine's frame until it has finished.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

UserPostsController::UserPostsController(QString userId, QObject *parent) : QObject(parent), m_userId(std::move(userId))
{
    m_paging.setLoader([this] { startInBackground(loadUserPostsPage(), QStringLiteral("user posts page")); });
    // One's post deleted elsewhere (a moments feed, another flash feed)
    // leaves this list too.
    appEventBus().subscribe<PostDeletedEvent>(this, [this](const PostDeletedEvent &e) {
        // remove() tells whether the post was listed. When this controller's own event comes back
        // its row is already gone, so postDeleted is not emitted a second time.
        if (m_posts.remove(e.postId))
            Q_EMIT postDeleted(e.postId);
    });
}

void UserPostsController::onInit()
{
    m_paging.loadMore();
}

void UserPostsController::setFailed(bool on)
{
    if (on == m_failed)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

void UserPostsController::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    m_refreshing = on;
    Q_EMIT refreshingChanged();
}

QCoro::Task<> UserPostsController::loadUserPostsPage()
{
    const auto ticket = m_paging.begin();
    if (!ticket)
        co_return; // one is running, or the list has ended
    auto call = fetchUserArticles(apiProvider(), ticket->page, kPageSize, m_userId);
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    if (!m_paging.isCurrent(*ticket))
        co_return; // a refresh started again meanwhile: its answer would land in the emptied list
    QList<CommunityPost> page;
    QString problem;
    if (!reply || !reply->data) {
        problem = reply ? QStringLiteral("no data") : reply.errorText();
    } else {
        const QDateTime replyTime = timing::now(); // one for the whole page
        try {
            page.reserve(reply->data->items.size());
            // The posts gather in a local page first: one record that throws fails the whole page,
            // and the list never shows part of it.
            for (const ArticleRecord &record : reply->data->items)
                page.append(communityPostFromUserArticle(record, replyTime));
        } catch (const std::exception &e) {
            problem = QString::fromUtf8(e.what());
        }
    }
    if (!problem.isEmpty()) {
        qCWarning(lcCommunity) << "posts of" << m_userId << "page" << ticket->page << "failed:" << problem;
        m_paging.fail(*ticket);
        // The failure is flagged only when there is nothing else to show: with posts already
        // listed, a failed later page leaves the flag false.
        setFailed(m_posts.count() == 0);
        co_return;
    }
    setFailed(false);
    m_posts.append(page);
    m_paging.finish(*ticket, reply->data->sent);
}

QCoro::Task<> UserPostsController::reloadUserPosts()
{
    setRefreshing(true);
    m_posts.clear();
    m_paging.restart(); // the running load goes stale: its answer is dropped
    // Awaited directly rather than through the pager's loader, because the end of the load is
    // needed here: the flag falls after a success and a failure alike.
    QUORVI_AWAIT_ALIVE(const auto loaded, loadUserPostsPage());
    // A later refresh may have started meanwhile: the flag is its own.
    if (!m_paging.loading())
        setRefreshing(false);
}

void UserPostsController::refresh()
{
    startInBackground(reloadUserPosts(), QStringLiteral("user posts refresh"));
}

bool UserPostsController::isBusy(const QString &postId, const QString &action) const
{
    // A follow concerns the author, not one post, and is keyed by him: with posts a and b of one
    // author, a follow begun from a makes b busy too. A post that is not listed reads as not busy.
    if (action == kFollow) {
        const CommunityPost *post = m_posts.find(postId);
        return post && m_busy.contains(post->authorId, action);
    }
    return m_busy.contains(postId, action);
}

// Refuses when the same pair is already running, so a second press sends nothing. Each true needs
// an end() with the same id, after a failed call too, or the action stays blocked. busyChanged
// carries the id given here, which for a follow is the author's.
bool UserPostsController::begin(const QString &postId, const QString &action)
{
    if (!m_busy.begin(postId, action))
        return false;
    Q_EMIT busyChanged(postId);
    return true;
}

void UserPostsController::end(const QString &postId, const QString &action)
{
    if (m_busy.end(postId, action))
        Q_EMIT busyChanged(postId);
}

// The id is taken by value, as in the other actions: the coroutine goes on after its caller has
// returned, when a reference could dangle.
QCoro::Task<bool> UserPostsController::toggleUserPostLike(QString postId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || !begin(postId, kLike))
        co_return false;
    // The wanted state is fixed before the await. Afterwards the post pointer is not used again,
    // since a refresh may have emptied the list; the row is looked up anew by its id.
    const bool like = !post->isLike;
    auto call = like ? likeArticle(apiProvider(), IdRequest{postId}) : unlikeArticle(apiProvider(), IdRequest{postId});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    end(postId, kLike);
    if (!reply) {
        qCDebug(lcCommunity) << "user post" << postId << "like" << like << "failed:" << reply.errorText();
        co_return false;
    }
    m_posts.update(postId, [like](CommunityPost &p) {
        if (p.isLike == like)
            return; // already so (the list reloaded meanwhile)
        p.isLike = like;
        // The count moves by one from what the row shows now: 5 becomes 6 on a like, 6 becomes 5
        // on an unlike. The max keeps an unlike at 0 from giving -1.
        p.likeCount = std::max(0, p.likeCount + (like ? 1 : -1));
    });
    co_return true;
}

QCoro::Task<bool> UserPostsController::toggleUserPostCollect(QString postId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || !begin(postId, kSubscribe))
        co_return false;
    const bool collect = !post->isSubscribe;
    auto call = collect ? favoriteArticle(apiProvider(), IdRequest{postId})
                        : unfavoriteArticle(apiProvider(), IdRequest{postId});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    end(postId, kSubscribe);
    if (!reply) {
        qCDebug(lcCommunity) << "user post" << postId << "collect" << collect << "failed:" << reply.errorText();
        co_return false;
    }
    // A plain flag without a count: setting it again on a reloaded row changes nothing, so no
    // check is needed as for the like.
    m_posts.update(postId, [collect](CommunityPost &p) { p.isSubscribe = collect; });
    co_return true;
}

QCoro::Task<bool> UserPostsController::toggleAuthorFollow(QString postId)
{
    const CommunityPost *post = m_posts.find(postId);
    // An empty author id is refused: there is nobody to follow, and all posts without an author
    // would share one busy key.
    if (!post || post->authorId.isEmpty() || !begin(post->authorId, kFollow))
        co_return false;
    const bool follow = !post->isFollow;
    const QString authorId = post->authorId;
    auto call = follow ? followUser(apiProvider(), IdRequest{authorId}) : unfollowUser(apiProvider(), IdRequest{authorId});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    end(authorId, kFollow);
    if (!reply) {
        qCDebug(lcCommunity) << "author" << authorId << "follow" << follow << "failed:" << reply.errorText();
        co_return false;
    }
    // Every post of the author shows it (here, most often, every post).
    QStringList ofAuthor;
    for (const CommunityPost &p : m_posts.posts())
        if (p.authorId == authorId)
            ofAuthor << p.id;
    // The ids are collected first and the rows changed afterwards, so no update happens while the
    // loop above is still walking the list.
    for (const QString &id : std::as_const(ofAuthor))
        m_posts.update(id, [follow](CommunityPost &p) { p.isFollow = follow; });
    co_return true;
}

QCoro::Task<bool> UserPostsController::deleteUserPost(QString postId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || !begin(postId, kDelete))
        co_return false;
    // Copied before the await, because the event needs it when the row, and the pointer with it,
    // may be gone.
    const QString authorId = post->authorId;
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, deleteArticle(apiProvider(), IdRequest{postId}));
    end(postId, kDelete);
    // The row stays until the server has agreed, so a failed delete has nothing to put back.
    if (!reply) {
        qCDebug(lcCommunity) << "user post" << postId << "delete failed:" << reply.errorText();
        co_return false;
    }
    // Deleted on the server: the counts go down even when a refresh took
    // the row meanwhile (the signed-in user's own here, the author's page
    // through the event).
    m_posts.remove(postId);
    MomentsController::decrementArticleNumber();
    Q_EMIT postDeleted(postId);
    fireEvent(PostDeletedEvent{postId, authorId});
    co_return true;
}

// The result is dropped here as in the three below: QML learns the outcome from the list and from
// busyChanged.
void UserPostsController::toggleLike(const QString &postId)
{
    startInBackground(withoutResult(toggleUserPostLike(postId)), QStringLiteral("user post like"));
}

void UserPostsController::toggleCollect(const QString &postId)
{
    startInBackground(withoutResult(toggleUserPostCollect(postId)), QStringLiteral("user post collect"));
}

void UserPostsController::toggleFollow(const QString &postId)
{
    startInBackground(withoutResult(toggleAuthorFollow(postId)), QStringLiteral("user post follow"));
}

void UserPostsController::deletePost(const QString &postId)
{
    startInBackground(withoutResult(deleteUserPost(postId)), QStringLiteral("user post delete"));
}

void UserPostsController::sharePostToChat(const QString &postId, const QString &friendId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || friendId.isEmpty())
        return;
    startInBackground(storeSharedPost(this, *post, friendId), QStringLiteral("user post share"));
}

QString UserPostsController::dateTextOf(const QString &postId) const
{
    const CommunityPost *post = m_posts.find(postId);
    // Worked out at each call and not stored, so the text is only as fresh as the last time it was
    // asked for. An unlisted post gives an empty one.
    return post ? formatRelativeTime(post->createTime.toLocalTime(), TimeFormatMode::compact) : QString();
}

void UserPostsController::openComments(const QString &postId)
{
    if (!m_posts.find(postId))
        return;
    // The page receives this controller itself and not a copy of the post, so it has the same list
    // and the same busy marks to work with.
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Community", QStringLiteral("users/UserPostCommentsPage.qml")),
                                       {{QStringLiteral("feed"), QVariant::fromValue(this)},
                                        {QStringLiteral("postId"), postId}},
                                       QStringLiteral("UserPostCommentsPage"));
}

} // namespace quorvi
