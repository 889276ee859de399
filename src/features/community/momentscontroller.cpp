/*
 * Keeps one feed of community posts, sends the user's actions on them and publishes new ones.
 * Pages are loaded by loadPage(), driven by m_paging, whose tickets tell a current answer from one
 * a reload has overtaken. An action claims its id in m_busy, awaits the server and changes the
 * rows only after a successful reply, in every living feed, through the shared list feeds().
 * Publishing prepares and uploads media first, then ends in sendPublish() or failPublication(),
 * both of which clear the publishing flag.
 */
#include "momentscontroller.h"

#include "apiprovider.h"
#include "chatdatabase.h"
#include "chatids.h"
#include "chatroomcontroller.h"
#include "chatrows.h"
#include "chatsyncstorage.h"
#include "applogger.h"
#include "appnavigator.h"
#include "communityapi.h"
#include "communityevents.h"
#include "communityroutes.h"
#include "liveawait.h"
#include "eventbus.h"
#include "mediafiles.h"
#include "postsharing.h"
#include "toastsink.h"
#include "translationtable.h"
#include "uploadtaskmanager.h"
#include "videothumbnail.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socialapi.h"
#include "timing.h"
#include "userstore.h"

#include <QFile>
#include <QPointer>

namespace quorvi {

namespace {

// Every feed alive, the session's first (the detail page finds its post's).
QList<QPointer<MomentsController>> &feeds()
{
    // Filled by the constructor and emptied by the destructor, so the order is that of
    // construction and holding() prefers the oldest feed.
    static QList<QPointer<MomentsController>> all;
    return all;
}

int storedArticleNumber(const UserStore &users)
{
    bool ok = false;
    // The number is stored as text; a missing or unreadable value counts as 0.
    const int n = users.readUserValue<QString>(UserStoreKey::articleNumber).value_or(QString()).trimmed().toInt(&ok);
    return ok ? n : 0;
}

MomentsController::VideoCoverMaker &coverMaker()
{
    // Used both for the composer's preview, through makeVideoCover(), and for the cover that
    // publishVideo() uploads.
    static MomentsController::VideoCoverMaker maker = [](QString path) { return makeVideoThumbnail(std::move(path), 50); };
    return maker;
}

void removeFiles(const QStringList &files)
{
    for (const QString &f : files)
        QFile::remove(f);
}

// The keys of m_busy: the first three go with a post's id, kFollow with the author's id.
const QString kLike = QStringLiteral("like");
const QString kSubscribe = QStringLiteral("subscribe");
const QString kDelete = QStringLiteral("delete");
const QString kFollow = QStringLiteral("follow");

} // namespace

MomentsController::MomentsController(QObject *parent) : QObject(parent)
{
    // The loader only starts the coroutine; loadPage() itself claims the page through begin(), so
    // a surplus call ends there without a request.
    m_paging.setLoader([this] { startInBackground(loadPage(), QStringLiteral("moments page")); });
    connect(&m_paging, &PagedList::changed, this, &MomentsController::loadingChanged);
    connect(&m_posts, &PostListModel::countChanged, this, &MomentsController::postCountChanged);
    feeds().append(this);
    // One's post deleted elsewhere (another feed, a user's flash feed)
    // leaves this feed too; its count went down where it was deleted.
    appEventBus().subscribe<PostDeletedEvent>(this, [this](const PostDeletedEvent &e) {
        // The feed that sent the deletion has already removed its row and signalled, so its own
        // event finds nothing here and postDeleted is not raised twice for that row.
        if (m_posts.remove(e.postId))
            Q_EMIT postDeleted(e.postId);
    });
}

MomentsController::~MomentsController()
{
    feeds().removeAll(this);
    // Entries whose feed is gone read as null and are dropped along with this one.
    feeds().removeAll(nullptr);
}

void MomentsController::onInit()
{
    loadMomentsPage();
}

void MomentsController::changeCommentCount(const QString &postId, int delta)
{
    // Held at zero, since the shown count may lag behind the real one: a count of 1 with a delta
    // of -2 becomes 0.
    changeEveryFeed(postId, [delta](CommunityPost &p) { p.commentCount = std::max(0, p.commentCount + delta); });
}

// An answered action shows in every feed of the session (the home's and a
// route's each hold their own rows of the same posts).
void MomentsController::changeEveryFeed(const QString &postId, const std::function<void(CommunityPost &)> &change)
{
    for (const QPointer<MomentsController> &feed : feeds())
        if (feed)
            feed->m_posts.update(postId, change);
}

MomentsController *MomentsController::holding(const QString &postId)
{
    // The pointer belongs to the feed's owner, and null means that no living feed lists the post,
    // for example after a reload.
    for (const QPointer<MomentsController> &feed : feeds())
        if (feed && feed->m_posts.find(postId))
            return feed;
    return nullptr;
}

void MomentsController::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    m_refreshing = on;
    Q_EMIT refreshingChanged();
}

void MomentsController::loadMomentsPage()
{
    m_paging.loadMore();
}

void MomentsController::reloadMoments()
{
    m_paging.restart(); // the running load goes stale: its answer is dropped
    m_lastFailed = false;
    // Emptied before the first page is asked for, so new rows do not land behind old ones. The
    // refreshing flag stays on until loadPage() gets an answer that is still current, whether good
    // or bad.
    m_posts.clear();
    setRefreshing(true);
    m_paging.loadMore();
}

QCoro::Task<> MomentsController::loadPage()
{
    const auto ticket = m_paging.begin();
    if (!ticket)
        co_return; // one is running, or the feed has ended
    if (m_lastFailed) {
        // The end showed for the failed page; it is asked for again.
        m_lastFailed = false;
        // m_lastFailed is this class's own flag, so its change has to be announced here.
        Q_EMIT loadingChanged();
    }
    PageQuery<ArticleSearchQuery> query{ticket->page, kPageSize, {}};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchArticleList(apiProvider(), query));
    // Checked before the refreshing flag is cleared, so an overtaken answer cannot end the refresh
    // of the load that replaced it.
    if (!m_paging.isCurrent(*ticket))
        co_return; // a reload superseded it: its answer would land in the emptied feed
    setRefreshing(false);
    // A reply without data is treated like a failed request, since there is neither a row nor an
    // end mark to read from it.
    if (!reply || !reply->data) {
        qCWarning(lcCommunity) << "moments page" << ticket->page << "failed:"
                               << (reply ? QStringLiteral("no data") : reply.errorText());
        // Set before fail(), so whoever reacts to the paging change already sees the failure.
        m_lastFailed = true;
        m_paging.fail(*ticket);
        co_return;
    }
    // Read once, so the whole page is mapped against the same moment.
    const QDateTime now = timing::now();
    QList<CommunityPost> page;
    page.reserve(reply->data->items.size());
    for (const ArticleRecord &record : reply->data->items)
        page << mapArticleToPost(record, now);
    m_posts.append(page);
    // Comes after the rows are in, so a listener told that the load has finished finds them
    // listed.
    m_paging.finish(*ticket, reply->data->sent);
}

bool MomentsController::isBusy(const QString &postId, const QString &action) const
{
    // A follow is filed under the author, so while it runs all posts of that author in this feed
    // report busy. A post that is no longer listed is not busy.
    if (action == kFollow) {
        const CommunityPost *post = m_posts.find(postId);
        return post && m_busy.contains(post->authorId, action);
    }
    return m_busy.contains(postId, action);
}

bool MomentsController::begin(const QString &postId, const QString &action)
{
    // Claims the pair of id and action, and refuses while the same pair is running. A successful
    // claim must be released by end() with the same two values, or the action stays blocked. For a
    // follow, `postId` is the author's id here and in the signal.
    if (!m_busy.begin(postId, action))
        return false;
    Q_EMIT busyChanged(postId);
    return true;
}

void MomentsController::end(const QString &postId, const QString &action)
{
    if (m_busy.end(postId, action))
        Q_EMIT busyChanged(postId);
}

void MomentsController::togglePostLike(const QString &postId)
{
    const CommunityPost *post = m_posts.find(postId);
    // The claim comes last in the condition, so an unknown post leaves nothing to release.
    if (!post || !begin(postId, kLike))
        return;
    // The wanted state is fixed now, from the row as the user saw it, and does not depend on what
    // the row says when the answer arrives.
    startInBackground(sendLike(postId, !post->isLike), QStringLiteral("post like"));
}

QCoro::Task<> MomentsController::sendLike(QString postId, bool like)
{
    auto call = like ? likeArticle(apiProvider(), IdRequest{postId}) : unlikeArticle(apiProvider(), IdRequest{postId});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Released before the reply is looked at, so a failed like can be tried again.
    end(postId, kLike);
    if (!reply) {
        qCDebug(lcCommunity) << "post" << postId << "like" << like << "failed:" << reply.errorText();
        co_return;
    }
    // The rows change only now that the server has accepted, so a failure needs no rollback. Each
    // feed compares its own row: one showing 4 likes goes to 5, while one that already has the
    // like keeps its count.
    changeEveryFeed(postId, [like](CommunityPost &p) {
        if (p.isLike == like)
            return; // already so (the feed reloaded meanwhile)
        p.isLike = like;
        p.likeCount = std::max(0, p.likeCount + (like ? 1 : -1));
    });
}

void MomentsController::togglePostFavourite(const QString &postId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || !begin(postId, kSubscribe))
        return;
    startInBackground(sendFavourite(postId, !post->isSubscribe), QStringLiteral("post collect"));
}

QCoro::Task<> MomentsController::sendFavourite(QString postId, bool favourite)
{
    auto call = favourite ? favoriteArticle(apiProvider(), IdRequest{postId})
                          : unfavoriteArticle(apiProvider(), IdRequest{postId});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    end(postId, kSubscribe);
    if (!reply) {
        qCDebug(lcCommunity) << "post" << postId << "collect" << favourite << "failed:" << reply.errorText();
        co_return;
    }
    // A plain assignment can be repeated without harm; unlike the like, there is no count to keep
    // in step.
    changeEveryFeed(postId, [favourite](CommunityPost &p) { p.isSubscribe = favourite; });
}

void MomentsController::togglePostFollow(const QString &postId)
{
    const CommunityPost *post = m_posts.find(postId);
    // An empty author id would make unrelated posts share one busy entry, so it is refused before
    // the claim.
    if (!post || post->authorId.isEmpty() || !begin(post->authorId, kFollow))
        return;
    startInBackground(sendFollow(post->authorId, !post->isFollow), QStringLiteral("post follow"));
}

QCoro::Task<> MomentsController::sendFollow(QString authorId, bool follow)
{
    auto call = follow ? followUser(apiProvider(), IdRequest{authorId}) : unfollowUser(apiProvider(), IdRequest{authorId});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    end(authorId, kFollow);
    if (!reply) {
        qCDebug(lcCommunity) << "author" << authorId << "follow" << follow << "failed:" << reply.errorText();
        co_return;
    }
    for (const QPointer<MomentsController> &feed : feeds()) {
        if (!feed)
            continue;
        // Following concerns the author, so the rows of all his posts change. Their ids are
        // gathered first, because update() alters the model that the loop above is still walking
        // through.
        QStringList ofAuthor;
        for (const CommunityPost &p : feed->m_posts.posts())
            if (p.authorId == authorId)
                ofAuthor << p.id;
        for (const QString &id : std::as_const(ofAuthor))
            feed->m_posts.update(id, [follow](CommunityPost &p) { p.isFollow = follow; });
    }
}

void MomentsController::deletePost(const QString &postId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || !begin(postId, kDelete))
        return;
    // The author's id is taken along now, because the row is gone by the time the event needs it.
    startInBackground(sendDelete(postId, post->authorId), QStringLiteral("post delete"));
}

QCoro::Task<> MomentsController::sendDelete(QString postId, QString authorId)
{
    QUORVI_AWAIT_ALIVE(const auto reply, deleteArticle(apiProvider(), IdRequest{postId}));
    end(postId, kDelete);
    if (!reply) {
        qCDebug(lcCommunity) << "post" << postId << "delete failed:" << reply.errorText();
        co_return;
    }
    // Deleted on the server: the count goes down even when a reload took
    // the row meanwhile.
    m_posts.remove(postId);
    decrementArticleNumber();
    Q_EMIT postDeleted(postId);
    fireEvent(PostDeletedEvent{postId, authorId});
}

void MomentsController::openPostDetail(const QString &postId)
{
    // An id this feed does not list opens nothing.
    if (!m_posts.find(postId))
        return;
    AppNavigator::instance()->push(QString::fromLatin1(communityroute::PostDetail), {{QStringLiteral("postId"), postId}});
}

void MomentsController::sharePostToChat(const QString &postId, const QString &friendId)
{
    const CommunityPost *post = m_posts.find(postId);
    if (!post || friendId.isEmpty())
        return;
    startInBackground(storeSharedPost(this, *post, friendId), QStringLiteral("post share"));
}

void MomentsController::setVideoCoverMaker(VideoCoverMaker maker)
{
    // An empty maker restores the default thumbnail maker, so coverMaker() can be called without a
    // check.
    coverMaker() = maker ? std::move(maker) : [](QString path) { return makeVideoThumbnail(std::move(path), 50); };
}

QCoro::Task<std::optional<QString>> MomentsController::makeVideoCover(QString videoPath)
{
    return coverMaker()(std::move(videoPath));
}

void MomentsController::setPublishing(bool on)
{
    if (on == m_publishing)
        return;
    m_publishing = on;
    Q_EMIT publishingChanged();
}

bool MomentsController::publishPost(const QList<ComposerMediaItem> &items, int visibilityCode, const QString &text)
{
    // One publication at a time per feed, and a post needs text or media. False means nothing was
    // started; after true, the outcome comes as published or publishFailed.
    if (m_publishing || (items.isEmpty() && text.isEmpty()))
        return false;
    // Only media need the upload manager, so a post of text alone passes without one.
    if (!items.isEmpty() && !locator().isRegistered<UploadTaskManager>()) {
        qCWarning(lcCommunity) << "publish: no upload manager (signed out)";
        return false;
    }
    // Set before the work starts: a coroutine runs at once up to its first wait, and a failure in
    // that stretch must find the flag on in order to clear it.
    setPublishing(true);
    // Three ways lead to sendPublish(): a lone video sends type 1 with one address, pictures send
    // type 0 with their addresses, and text alone sends neither a type nor addresses.
    if (items.size() == 1 && items.front().video)
        startInBackground(publishVideo(items.front(), visibilityCode, text), QStringLiteral("publish video"));
    else if (!items.isEmpty())
        startInBackground(publishPictures(items, visibilityCode, text), QStringLiteral("publish pictures"));
    else
        startInBackground(sendPublish({text, std::nullopt, std::nullopt, visibilityCode}, {}), QStringLiteral("publish"));
    return true;
}

void MomentsController::failPublication(bool toast, const QStringList &files)
{
    // What was prepared stays in the chat cache (its folder is the app's own).
    Q_UNUSED(files);
    // `toast` is true for failures found on the device, which nobody has reported yet, and false
    // where the network layer has already spoken.
    if (toast)
        showErrorToast(translate(QStringLiteral("errorTip_postError")));
    // Cleared before the signal, so a handler may publish again straight away.
    setPublishing(false);
    Q_EMIT publishFailed();
}

QCoro::Task<> MomentsController::publishVideo(ComposerMediaItem item, int visibilityCode, QString text)
{
    // The video goes up from a copy of the app's own: the picked file is
    // the user's and stays where it is.
    const QString copy = chatCacheTargetFor(item.path);
    // QFile::copy does not overwrite, so a target that already exists counts as a failure too.
    if (!QFile::copy(item.path, copy)) {
        qCWarning(lcCommunity) << "publish: the video could not be copied";
        failPublication(true, {});
        co_return;
    }
    // Made afresh from the copy; the preview the composer holds in the item is not used.
    QUORVI_AWAIT_ALIVE(const auto cover, coverMaker()(copy));
    if (!cover || !*cover || !QFile::exists(**cover)) {
        qCWarning(lcCommunity) << "publish: no cover for the video";
        failPublication(true, {copy});
        co_return;
    }
    const QString thumb = **cover;
    const QStringList files{copy, thumb};
    // Looked up again although publishPost() checked, as the session may have changed while the
    // cover was being made.
    auto *uploads = locator().find<UploadTaskManager>();
    if (!uploads) {
        failPublication(true, files);
        co_return;
    }
    QPointer<MomentsController> self(this);
    // Serves both uploads. The QPointer lets it outlive the feed: the callbacks are held by the
    // upload manager and may run after this object is gone.
    const auto failed = [self, files] {
        if (self)
            self->failPublication(true, files);
    };
    // The cover first (its address is not sent), then the video.
    uploads->enqueueUploadTask(thumb, UploadFileType::image, failed, {}, [self, copy, files, failed, visibilityCode, text](const QString &) {
        auto *manager = locator().find<UploadTaskManager>();
        if (!self || !manager)
            return;
        manager->enqueueUploadTask(copy, UploadFileType::video, failed, {},
                                   [self, files, visibilityCode, text](const QString &url) {
                                       if (self)
                                           startInBackground(self->sendPublish({text, 1, QStringList{url}, visibilityCode}, files),
                                                             QStringLiteral("publish"));
                                   });
    });
}

QCoro::Task<> MomentsController::publishPictures(QList<ComposerMediaItem> items, int visibilityCode, QString text)
{
    QStringList files;
    // One after another, so the files keep the order of the composer. With three pictures of which
    // one cannot be prepared, the post goes out with two; it fails only when none is left.
    for (const ComposerMediaItem &item : items) {
        QUORVI_AWAIT_ALIVE(const auto prepared, compressImageForUpload(item.path));
        if (prepared && *prepared)
            files << **prepared;
        else
            qCInfo(lcCommunity) << "publish: a picture could not be prepared, left out";
    }
    auto *uploads = locator().find<UploadTaskManager>();
    if (files.isEmpty() || !uploads) {
        failPublication(true, files);
        co_return;
    }
    QPointer<MomentsController> self(this);
    // The batch reports once for the whole list: either the addresses for one request, or a
    // failure that ends the publication.
    uploads->uploadBatchFiles(
        files, {},
        [self, files, visibilityCode, text](const QStringList &urls) {
            if (self)
                startInBackground(self->sendPublish({text, 0, urls, visibilityCode}, files), QStringLiteral("publish"));
        },
        [self, files] {
            // The network layer has shown its message.
            if (self)
                self->failPublication(false, files);
        });
}

QCoro::Task<> MomentsController::sendPublish(PublishArticleRequest request, QStringList files)
{
    QUORVI_AWAIT_ALIVE(const auto reply, publishArticle(apiProvider(), request));
    if (!reply) {
        qCWarning(lcCommunity) << "publish failed:" << reply.errorText();
        // The stored count, the feeds and the prepared files stay as they were.
        failPublication(false, files);
        co_return;
    }
    // Only an accepted post is counted, the counterpart of the decrement in sendDelete().
    incrementArticleNumber();
    // Every feed shows the new post (a route's feed and the home's).
    for (const QPointer<MomentsController> &feed : feeds())
        if (feed)
            feed->reloadMoments();
    // Reached only after the server took the post; for text alone the list is empty.
    removeFiles(files);
    setPublishing(false);
    Q_EMIT published();
}

void MomentsController::decrementArticleNumber()
{
    auto *users = locator().find<UserStore>();
    if (!users)
        return;
    const int n = storedArticleNumber(*users);
    // The count never goes below zero, and a value that cannot be read counts as 0 and is left
    // untouched.
    if (n > 0)
        users->writeUserValue(UserStoreKey::articleNumber, QString::number(n - 1));
}

void MomentsController::incrementArticleNumber()
{
    auto *users = locator().find<UserStore>();
    if (!users)
        return;
    // With nothing readable stored, the first post writes 1. Without a user store both counters do
    // nothing.
    users->writeUserValue(UserStoreKey::articleNumber, QString::number(storedArticleNumber(*users) + 1));
}

} // namespace quorvi
