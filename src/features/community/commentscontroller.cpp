/*
 * Holds the comments of one post, or the replies of one comment, as list rows and runs their
 * paging, submitting, liking and deleting. The first load is queued once the object is complete
 * and has an article id; loadPage then fetches a page, turns it into entries, appends them and
 * reports the outcome to the paging. Submit, like and delete send their request first and change
 * rows only after a good reply. Live controllers are kept in one shared list, through which a
 * change on a reply page also reaches the root comment's row on other pages of the same article.
 */
#include "commentscontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "communityapi.h"
#include "listedonce.h"
#include "liveawait.h"
#include "momentscontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "timing.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstore.h"

#include <QPointer>

namespace quorvi {

// ---- rows -----------------------------------------------------------------------------------------

CommentListModel::CommentListModel(QObject *parent) : QAbstractListModel(parent) {}

int CommentListModel::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).id == id)
            return int(i);
    return -1;
}

// The pointer leads into m_entries, so it holds only until rows are added or removed; take what is
// needed from it before that.
const CommentEntry *CommentListModel::find(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : &m_entries.at(i);
}

void CommentListModel::append(const QList<CommentEntry> &entries)
{
    // A later page may bring a row listed already: one written here and
    // placed at the end of the pages loaded so far.
    const QList<CommentEntry> fresh = rowsNotListed(m_entries, entries);
    if (fresh.isEmpty())
        return;
    // The last row is inclusive: 20 rows listed and 5 fresh ones give the range 20 to 24.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + fresh.size()) - 1);
    m_entries << fresh;
    endInsertRows();
    Q_EMIT countChanged();
}

void CommentListModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT countChanged();
}

// The change is applied in place and only EntryRole is announced, so it must leave the entry's id
// as it is. The signals go out even if the callback altered nothing.
bool CommentListModel::update(const QString &id, const std::function<void(CommentEntry &)> &change)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    change(m_entries[i]);
    Q_EMIT dataChanged(index(i), index(i), {EntryRole});
    Q_EMIT entryChanged(id);
    return true;
}

bool CommentListModel::remove(const QString &id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    beginRemoveRows({}, i, i);
    m_entries.removeAt(i);
    endRemoveRows();
    Q_EMIT countChanged();
    Q_EMIT entryChanged(id);
    return true;
}

int CommentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CommentListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == EntryRole)
        return commentRow(m_entries.at(index.row()));
    if (role == EntryIdRole)
        return m_entries.at(index.row()).id;
    return {};
}

QHash<int, QByteArray> CommentListModel::roleNames() const
{
    return {{EntryRole, "entry"}, {EntryIdRole, "entryId"}};
}

// ---- the controller ----------------------------------------------------------------------------

namespace {

// Each controller adds itself on construction and takes itself out on destruction. The QPointers
// turn null with their object, so readers test them before use.
QList<QPointer<CommentsController>> &pages()
{
    static QList<QPointer<CommentsController>> all;
    return all;
}

bool isSomeone(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("0");
}

QString storedText(UserStoreKey key)
{
    auto *users = locator().find<UserStore>();
    return users ? users->readUserValue<QString>(key).value_or(QString()) : QString();
}

} // namespace

CommentsController::CommentsController(QObject *parent) : QObject(parent)
{
    m_paging.setLoader([this] { startInBackground(loadPage(), QStringLiteral("comments page")); });
    connect(&m_paging, &PagedList::changed, this, &CommentsController::loadingChanged);
    pages().append(this);
}

CommentsController::~CommentsController()
{
    pages().removeAll(this);
    pages().removeAll(nullptr);
}

void CommentsController::componentComplete()
{
    m_completed = true;
    scheduleStart();
}

void CommentsController::scheduleStart()
{
    // Queued: the page's arguments (article, thread root) all arrive first.
    if (!m_completed || m_started || m_articleId.isEmpty())
        return;
    // Tied to this object, so the call is dropped if the controller is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this] { start(); }, Qt::QueuedConnection);
}

void CommentsController::start()
{
    // Both componentComplete and setArticleId may have queued a call before the first one ran;
    // only one of them loads.
    if (m_started)
        return;
    m_started = true;
    m_paging.loadMore();
}

// Searches the pages in the order they were created and looks only at rows loaded so far; null
// when no page has the comment.
CommentsController *CommentsController::holding(const QString &articleId, const QString &commentId)
{
    for (const QPointer<CommentsController> &page : pages())
        if (page && page->m_articleId == articleId && page->m_entries.find(commentId))
            return page;
    return nullptr;
}

void CommentsController::setKindName(const QString &name)
{
    const auto kind = commentKindFromName(name);
    if (!kind) {
        qCWarning(lcCommunity) << "comments: no kind" << name;
        return;
    }
    if (*kind == m_kind)
        return;
    m_kind = *kind;
    Q_EMIT kindChanged();
}

void CommentsController::setArticleId(const QString &id)
{
    if (id == m_articleId)
        return;
    m_articleId = id;
    Q_EMIT articleIdChanged();
    scheduleStart();
}

void CommentsController::setThreadRootId(const QString &id)
{
    const QString root = id.isEmpty() ? QStringLiteral("0") : id;
    if (root == m_threadRootId)
        return;
    m_threadRootId = root;
    Q_EMIT threadRootIdChanged();
}

void CommentsController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void CommentsController::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void CommentsController::setCanSubmit(bool on)
{
    if (on == m_canSubmit)
        return;
    m_canSubmit = on;
    Q_EMIT canSubmitChanged();
}

void CommentsController::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    m_refreshing = on;
    Q_EMIT refreshingChanged();
}

QCoro::Task<> CommentsController::loadPage()
{
    const auto ticket = m_paging.begin();
    if (!ticket)
        co_return; // one is running, or the list has ended
    const bool thread = m_kind == CommentKind::comment;
    PageQuery<QJsonObject> query{ticket->page, kPageSize,
                                 QJsonObject{{QStringLiteral("id"), thread ? m_threadRootId : m_articleId}}};
    // Taken once, so the rows of a page that lack a creation time all get the same one.
    const QDateTime now = timing::now();
    QList<CommentEntry> rows;
    int sent = 0;
    bool ok = false;
    if (thread) {
        QUORVI_AWAIT_ALIVE(const auto reply, fetchCommentReplies(apiProvider(), query));
        // The list may have been restarted during the wait; a stale ticket leaves rows, status and
        // the refreshing flag to the newer load.
        if (!m_paging.isCurrent(*ticket))
            co_return;
        if (reply && reply->data) {
            ok = true;
            sent = reply->data->sent;
            for (const ArticleComment &c : reply->data->items)
                rows << commentEntryFromReply(c, now);
        } else {
            qCWarning(lcCommunity) << "replies of" << m_threadRootId << "page" << ticket->page << "failed:"
                                   << (reply ? QStringLiteral("no data") : reply.errorText());
        }
    } else {
        QUORVI_AWAIT_ALIVE(const auto reply, fetchCommentList(apiProvider(), query));
        if (!m_paging.isCurrent(*ticket))
            co_return;
        if (reply && reply->data) {
            ok = true;
            sent = reply->data->sent;
            for (const ArticleCommentThread &c : reply->data->items)
                rows << commentEntryFromThread(c, now);
        } else {
            qCWarning(lcCommunity) << "comments of" << m_articleId << "page" << ticket->page << "failed:"
                                   << (reply ? QStringLiteral("no data") : reply.errorText());
        }
    }
    setRefreshing(false);
    const bool first = ticket->page == 1;
    if (!ok) {
        m_paging.fail(*ticket);
        // Only a failed first page shows as an error; a later failure leaves the status as it was,
        // next to the rows already loaded.
        if (first)
            setStatus(QStringLiteral("error"));
        co_return;
    }
    m_entries.append(rows);
    // Takes the count the server sent, not the rows added: 20 sent with 3 already listed adds 17
    // rows, but 20 is reported.
    m_paging.finish(*ticket, sent);
    if (first)
        setStatus(rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("success"));
}

void CommentsController::refreshComments()
{
    // The restart comes first, so that a load still running finds its ticket stale in loadPage and
    // cannot add old rows to the emptied list.
    m_paging.restart();
    m_entries.clear();
    setRefreshing(true);
    m_paging.loadMore();
}

void CommentsController::submitComment(const QString &parentId, const QString &replyToAvatar,
                                       const QString &replyToUserId, const QString &replyToName)
{
    if (m_text.isEmpty() || !m_canSubmit)
        return;
    auto *users = locator().find<UserStore>();
    const QString me = users ? users->readUserValueOrSignOut(userStoreKeyText(UserStoreKey::id)) : QString();
    if (me.isEmpty()) {
        qCWarning(lcCommunity) << "comment: no signed-in user, nothing sent";
        return;
    }
    // Request and entry copy the article and the text now, because both can change before the
    // reply arrives.
    CommentSubmitRequest request{m_articleId, me, m_text, std::nullopt, std::nullopt};
    if (isSomeone(parentId))
        request.parentCommentId = parentId;
    if (isSomeone(replyToUserId))
        request.replyToUserId = replyToUserId;
    CommentEntry entry;
    entry.parentId = isSomeone(parentId) ? parentId : QString();
    entry.operatorId = me;
    entry.recipientId = isSomeone(replyToUserId) ? replyToUserId : QStringLiteral("0");
    entry.recipientNickName = replyToName;
    entry.recipientAvatar = replyToAvatar;
    entry.articleId = m_articleId;
    entry.content = m_text;
    entry.nickName = storedText(UserStoreKey::nickName);
    entry.avatar = storedText(UserStoreKey::avatar);
    // Locked before the coroutine starts, since that runs at once up to its first wait and sets
    // the flag again itself; locking afterwards could undo that.
    setCanSubmit(false);
    startInBackground(sendComment(std::move(request), std::move(entry)), QStringLiteral("comment submit"));
}

QCoro::Task<> CommentsController::sendComment(CommentSubmitRequest request, CommentEntry entry)
{
    QUORVI_AWAIT_ALIVE(const auto reply, postComment(apiProvider(), request));
    setCanSubmit(true);
    // The reply's data is the new comment's id; without it the row could not be found for a later
    // like or delete.
    if (!reply || !reply->data) {
        qCWarning(lcCommunity) << "comment on" << request.articleId << "failed:"
                               << (reply ? QStringLiteral("no id") : reply.errorText());
        showErrorToast(translate(QStringLiteral("errorTip_postError")));
        co_return; // the text stays in the field
    }
    entry.id = *reply->data;
    entry.createDate = timing::now();
    place(entry);
    if (m_kind == CommentKind::flash && entry.parentId.isEmpty())
        MomentsController::changeCommentCount(m_articleId, +1);
    if (m_kind == CommentKind::comment)
        changeThreadBelow([&entry](CommentEntry &root) {
            root.stairReply << entry;
            ++root.subCount;
        });
    // Cleared only if the field still holds what was sent: with "ok" sent and "ok then" typed
    // meanwhile, the new text stays.
    if (m_text == request.context)
        setText(QString());
    setStatus(QStringLiteral("success"));
}

void CommentsController::place(const CommentEntry &entry)
{
    // update returns false when the parent is not among these rows; the entry then becomes a row
    // of its own at the end.
    if (isSomeone(entry.parentId) && m_entries.update(entry.parentId, [&](CommentEntry &parent) {
            parent.stairReply << entry;
            ++parent.subCount;
        }))
        return;
    m_entries.append({entry});
}

void CommentsController::toggleCommentLike(const QString &id)
{
    const CommentEntry *row = m_entries.find(id);
    // The id stays in m_likeBusy until the reply, so a second call cannot send a request based on
    // the same old state.
    if (!row || m_likeBusy.contains(id))
        return;
    m_likeBusy.insert(id);
    Q_EMIT busyChanged(id);
    startInBackground(sendLike(id, !row->isLike), QStringLiteral("comment like"));
}

// The id is taken by value because the coroutine uses it after the wait, when the caller's text
// may be gone.
QCoro::Task<> CommentsController::sendLike(QString id, bool like)
{
    auto call = like ? likeArticleComment(apiProvider(), IdRequest{id}) : unlikeArticleComment(apiProvider(), IdRequest{id});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Released before the result is looked at, so a failed request can be tried again.
    m_likeBusy.remove(id);
    Q_EMIT busyChanged(id);
    if (!reply) {
        qCDebug(lcCommunity) << "comment" << id << "like" << like << "failed:" << reply.errorText();
        co_return;
    }
    m_entries.update(id, [like](CommentEntry &e) {
        if (e.isLike == like)
            return; // already so (the list reloaded meanwhile)
        e.isLike = like;
        // Never below zero: an unlike on a row showing 0 leaves 0.
        e.likeCount = std::max(0, e.likeCount + (like ? 1 : -1));
    });
    setStatus(QStringLiteral("success"));
}

void CommentsController::deleteComment(const QString &id)
{
    if (!m_entries.find(id) || m_deleteBusy.contains(id))
        return;
    m_deleteBusy.insert(id);
    Q_EMIT busyChanged(id);
    startInBackground(sendDelete(id), QStringLiteral("comment delete"));
}

QCoro::Task<> CommentsController::sendDelete(QString id)
{
    QUORVI_AWAIT_ALIVE(const auto reply, deleteArticleComment(apiProvider(), IdRequest{id}));
    m_deleteBusy.remove(id);
    Q_EMIT busyChanged(id);
    if (!reply) {
        qCDebug(lcCommunity) << "comment" << id << "delete failed:" << reply.errorText();
        co_return;
    }
    // The parent id must be read before remove, which invalidates the pointer. If the row has left
    // the list meanwhile, the post's count is not touched.
    const CommentEntry *row = m_entries.find(id);
    const bool onThePost = row && row->parentId.isEmpty();
    m_entries.remove(id);
    if (m_kind == CommentKind::flash && onThePost)
        MomentsController::changeCommentCount(m_articleId, -1);
    if (m_kind == CommentKind::comment)
        changeThreadBelow([&id](CommentEntry &root) {
            root.stairReply.removeIf([&id](const CommentEntry &r) { return r.id == id; });
            // The count drops even if the reply was not in stairReply, which may hold only some of
            // the replies: 5 becomes 4, and 0 stays 0.
            root.subCount = std::max(0, root.subCount - 1);
        });
    setStatus(QStringLiteral("success"));
}

// Runs the callback once for each other page of the article that lists the thread root, so it must
// bear being called several times or not at all.
void CommentsController::changeThreadBelow(const std::function<void(CommentEntry &)> &change)
{
    for (const QPointer<CommentsController> &page : pages())
        if (page && page != this && page->m_articleId == m_articleId)
            page->m_entries.update(m_threadRootId, change);
}

QVariantMap CommentsController::rowOf(const QString &id) const
{
    const CommentEntry *row = m_entries.find(id);
    return row ? commentRow(*row) : QVariantMap();
}

bool CommentsController::canDeleteComment(const QString &operatorId)
{
    // Nobody is ruled out first, so isSelfUserId is not asked about "" or "0".
    return isSomeone(operatorId) && isSelfUserId(operatorId);
}

} // namespace quorvi
