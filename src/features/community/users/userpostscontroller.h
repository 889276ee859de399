#pragma once

#include "pagedlist.h"
#include "postlistmodel.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// One user's posts (his flash feed, the home page UserFlashFeedPage
// {userId}; one controller per opening), in pages of 30 on the app's
// paged-list rule: one load at a time, every load shows the loading state,
// a refresh drops the running answer and starts again at page 1 with the
// end flag cleared, a failed page is asked for again at the next end of
// the list. A record without a creation time or a resource list fails its
// page.
//
// Like, collect, delete and share go by the post's id, one request per
// post and action at a time; following goes by the post's author, one
// request per author, and every post of the author shows the outcome. An
// answer changes the post it was sent for wherever it stands now, or
// nothing when it has gone. A failure (its toast shown by the network
// layer) leaves the post as it was.
class UserPostsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound by the flash feed page")
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(quorvi::PostListModel *posts READ posts CONSTANT)
    // A pull-to-refresh runs (until its page 1 is in, or failed).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The newest load failed while there is no post: the error with a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    static constexpr int kPageSize = 30;

    explicit UserPostsController(QString userId, QObject *parent = nullptr);

    // The page's start hook: the first page.
    void onInit();

    const QString &userId() const { return m_userId; }
    PagedList *paging() { return &m_paging; }
    PostListModel *posts() { return &m_posts; }
    bool refreshing() const { return m_refreshing; }
    bool failed() const { return m_failed; }

    QCoro::Task<> loadUserPostsPage();
    // Empties the list and loads page 1 (a running load's answer dropped).
    QCoro::Task<> reloadUserPosts();
    // Each answers whether the request was sent and succeeded.
    QCoro::Task<bool> toggleUserPostLike(QString postId);
    QCoro::Task<bool> toggleUserPostCollect(QString postId);
    QCoro::Task<bool> toggleAuthorFollow(QString postId);
    QCoro::Task<bool> deleteUserPost(QString postId);

    Q_INVOKABLE void loadMore() { m_paging.loadMore(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleLike(const QString &postId);
    Q_INVOKABLE void toggleCollect(const QString &postId);
    Q_INVOKABLE void toggleFollow(const QString &postId);
    // One's own post (the card's confirmed Delete); postDeleted when done.
    Q_INVOKABLE void deletePost(const QString &postId);
    // Sends the post to a friend as a chat message (the share picker's OK).
    Q_INVOKABLE void sharePostToChat(const QString &postId, const QString &friendId);
    // A request of that post is under way ("like", "subscribe", "delete";
    // "follow": of the post's author).
    Q_INVOKABLE bool isBusy(const QString &postId, const QString &action) const;
    // postRow of the post, or an empty map once it is gone.
    Q_INVOKABLE QVariantMap postRowOf(const QString &postId) const { return m_posts.rowOf(postId); }
    // The post's creation time as the desktop rows show it ("yyyy/MM/dd
    // HH:mm", local time); "" once it is gone.
    Q_INVOKABLE QString dateTextOf(const QString &postId) const;
    // The post's comment page over this feed.
    Q_INVOKABLE void openComments(const QString &postId);

Q_SIGNALS:
    void refreshingChanged();
    void failedChanged();
    void busyChanged(const QString &postId);
    // The post was deleted on the server and left the list.
    void postDeleted(const QString &postId);

private:
    bool begin(const QString &postId, const QString &action);
    void end(const QString &postId, const QString &action);
    void setFailed(bool on);
    void setRefreshing(bool on);

    QString m_userId;
    PagedList m_paging{kPageSize};
    bool m_refreshing = false;
    bool m_failed = false;
    PostActionsUnderWay m_busy;
    // Last, so that it goes first: the views of a model that goes read the
    // controller's other properties once more, which must still be there.
    PostListModel m_posts;
};

} // namespace quorvi
