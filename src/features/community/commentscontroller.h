#pragma once

#include "commentmodels.h"
#include "pagedlist.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace quorvi {

// The rows of a comment page for QML: one `entry` map per row (commentRow)
// and its `entryId`. Rows are addressed by id.
class CommentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a comment page's rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { EntryRole = Qt::UserRole + 1, EntryIdRole };
    explicit CommentListModel(QObject *parent = nullptr);

    int count() const { return int(m_entries.size()); }
    const QList<CommentEntry> &entries() const { return m_entries; }
    const CommentEntry *find(const QString &id) const;
    void append(const QList<CommentEntry> &entries);
    void clear();
    bool update(const QString &id, const std::function<void(CommentEntry &)> &change);
    bool remove(const QString &id);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void entryChanged(const QString &id);

private:
    int indexOf(const QString &id) const;
    QList<CommentEntry> m_entries;
};

// The comments of one post (kind "flash") or the replies of one comment
// (kind "comment", the thread page: threadRootId is the comment), and
// what the page does with them: submit, like, delete. Each comment page
// makes its own (CommentPanel holds one), so two pages of one post never
// share or take each other's; it goes with its page.
//
// Pages of 30 (PagedList): the next one at the end of the list, one load
// at a time, a page shorter than 30 ends it; later pages only append; only
// page 1 sets the status empty or error (a failed later page is asked for
// again at the next scroll to the end). A refresh empties the list, drops
// the running load's answer and loads page 1 (refreshing while it runs).
//
// Rows are addressed by id: a like or delete whose answer comes after a
// refresh reaches its own row, or nothing. One like and one delete request
// per row at a time; one submission at a time (canSubmit). Without a
// stored user id nothing is sent (the session has ended: sign-out runs).
class CommentsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "flash" or "comment".
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString articleId READ articleId WRITE setArticleId NOTIFY articleIdChanged)
    Q_PROPERTY(QString threadRootId READ threadRootId WRITE setThreadRootId NOTIFY threadRootIdChanged)
    Q_PROPERTY(quorvi::CommentListModel *entries READ entries CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    // The comment field's text (the field writes it; a successful send empties it).
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // "loading", "success", "empty" or "error".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged)

public:
    static constexpr int kPageSize = 30;

    explicit CommentsController(QObject *parent = nullptr);
    ~CommentsController() override;

    void classBegin() override {}
    // Made by QML: its first page loads once it is complete and has its
    // article (a page's arguments may come after it was made).
    void componentComplete() override;
    // Made in C++: loads the first page.
    void start();

    QString kindName() const { return m_kind == CommentKind::comment ? QStringLiteral("comment") : QStringLiteral("flash"); }
    void setKindName(const QString &name);
    CommentKind kind() const { return m_kind; }
    QString articleId() const { return m_articleId; }
    void setArticleId(const QString &id);
    QString threadRootId() const { return m_threadRootId; }
    void setThreadRootId(const QString &id);
    CommentListModel *entries() { return &m_entries; }
    PagedList *paging() { return &m_paging; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool canSubmit() const { return m_canSubmit; }
    bool refreshing() const { return m_refreshing; }
    QString status() const { return m_status; }
    bool noMore() const { return m_paging.noMore(); }

    // The next page (the list's end).
    Q_INVOKABLE void loadMore() { m_paging.loadMore(); }
    Q_INVOKABLE void refreshComments();
    // Sends the field's text (nothing when it is empty) as a comment on
    // `parentId` (none: "", "0") answering `replyToUserId` (nobody: "", "0").
    Q_INVOKABLE void submitComment(const QString &parentId, const QString &replyToAvatar, const QString &replyToUserId,
                                   const QString &replyToName);
    Q_INVOKABLE void toggleCommentLike(const QString &id);
    Q_INVOKABLE void deleteComment(const QString &id);
    // commentRow of a row, or an empty map.
    Q_INVOKABLE QVariantMap rowOf(const QString &id) const;
    // The delete action shows: both ids neither empty nor "0", and equal.
    Q_INVOKABLE static bool canDeleteComment(const QString &operatorId);
    Q_INVOKABLE bool isBusy(const QString &id) const { return m_likeBusy.contains(id) || m_deleteBusy.contains(id); }

    // A comment page's controller of that article whose rows hold that
    // comment (the thread page's like of its root); null when none does.
    static CommentsController *holding(const QString &articleId, const QString &commentId);

    QCoro::Task<> loadPage();
    QCoro::Task<> sendComment(CommentSubmitRequest request, CommentEntry entry);
    QCoro::Task<> sendLike(QString id, bool like);
    QCoro::Task<> sendDelete(QString id);

Q_SIGNALS:
    void kindChanged();
    void articleIdChanged();
    void threadRootIdChanged();
    void textChanged();
    void canSubmitChanged();
    void refreshingChanged();
    void statusChanged();
    void loadingChanged();
    void busyChanged(const QString &id);

private:
    void setStatus(const QString &status);
    void setCanSubmit(bool on);
    void setRefreshing(bool on);
    void place(const CommentEntry &entry);
    // A reply written or deleted on a thread's page: the pages below that
    // list the thread's root (the post's comments) show its count and
    // replies as they are now.
    void changeThreadBelow(const std::function<void(CommentEntry &)> &change);
    void scheduleStart();

    CommentKind m_kind = CommentKind::flash;
    QString m_articleId;
    QString m_threadRootId = QStringLiteral("0");
    QString m_text;
    bool m_canSubmit = true;
    bool m_refreshing = false;
    bool m_started = false;
    bool m_completed = false;
    QString m_status = QStringLiteral("loading");
    QSet<QString> m_likeBusy;
    QSet<QString> m_deleteBusy;
    PagedList m_paging{kPageSize};
    // Last, so that it goes first.
    CommentListModel m_entries;
};

} // namespace quorvi
