#pragma once

#include "newsmodels.h"
#include "newsstorymodel.h"
#include "pagedlist.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The community's news stream, read page by page, with exactly one story
// selected and its full detail fetched for the News Desk's reading pane.
// One per session, shared by every view of the stream (the compact feed,
// the desk, both layouts): attachNewsListController (communitypages.h)
// registers it in the session scope, so a sign-out takes it.
//
// Paging follows the app's one rule (PagedList): pages of 20, the next one
// asked for near the end of the list; a page shorter than 20 ends the
// stream; a failed page (its toast shown, or an unreadable reply) keeps
// the list and is asked for again on the next scroll to the end. A refresh
// empties the list and the selection and loads page 1 at once; the answer
// of a load still running then is dropped, and only the newest load's end
// clears isLoading and isInitialLoading.
//
// Selection: the first story of a page is selected while none is; a
// selection shows the listed story at once and fetches its detail, which
// is laid over the listed story when it comes. Overlapping detail requests
// are ordered by a counter: only the newest one's answer (or failure) is
// taken. Selecting the selected story again does nothing unless forced.
class NewsListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the session's, or a community home route's; CommunityPages.newsListController()")
    Q_PROPERTY(quorvi::NewsStoryModel *stories READ stories CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged)
    Q_PROPERTY(bool isInitialLoading READ isInitialLoading NOTIFY isInitialLoadingChanged)
    // The stories loaded so far, and "<n> stories".
    Q_PROPERTY(int storyCount READ storyCount NOTIFY storyCountChanged)
    Q_PROPERTY(QString storyCountText READ storyCountText NOTIFY storyCountChanged)
    // "" while nothing is selected (hasSelectedStory false).
    Q_PROPERTY(QString selectedStoryId READ selectedStoryId NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelectedStory READ hasSelectedStory NOTIFY selectionChanged)
    Q_PROPERTY(bool isDetailLoading READ isDetailLoading NOTIFY isDetailLoadingChanged)
    // The reading pane's story: the selected one, or the first loaded while
    // none is selected; newsArticleView of it (empty without stories), and
    // the same story as a list row (newsStoryRow: the chips' time text).
    Q_PROPERTY(QVariantMap readingStory READ readingStory NOTIFY readingStoryChanged)
    Q_PROPERTY(QVariantMap readingStoryRow READ readingStoryRow NOTIFY readingStoryChanged)

public:
    static constexpr int kPageSize = 20;

    explicit NewsListController(QObject *parent = nullptr);

    // Start hook: loads the first page.
    void onInit();

    NewsStoryModel *stories() { return &m_stories; }
    PagedList *paging() { return &m_paging; }
    bool isLoading() const { return m_paging.loading(); }
    bool noMore() const { return m_paging.noMore(); }
    bool isInitialLoading() const { return m_initialLoading; }
    int storyCount() const { return m_stories.count(); }
    QString storyCountText() const;
    QString selectedStoryId() const { return m_selectedId.value_or(QString()); }
    bool hasSelectedStory() const { return m_selected.has_value(); }
    const std::optional<NewsStory> &selectedStory() const { return m_selected; }
    bool isDetailLoading() const { return m_detailLoading; }
    QVariantMap readingStory() const;
    QVariantMap readingStoryRow() const;

    // The next page (near the end of the list); nothing while one loads or
    // the stream has ended.
    Q_INVOKABLE void loadNewsPage();
    // Empties the list and the selection and loads page 1 now.
    Q_INVOKABLE void refreshNewsList();
    // The story of the row at `index` (a desk row's tap, not forced).
    Q_INVOKABLE void selectStoryAt(int index);
    // The selected story's detail again (the pane's refresh); nothing
    // without a selection.
    Q_INVOKABLE void refreshSelectedStory();

    void selectNewsStory(const NewsStory &story, bool force = false);
    // The detail request of one selection (selectNewsStory starts it).
    QCoro::Task<> loadSelectedDetail(QString id, quint64 request);
    QCoro::Task<> loadPage();

Q_SIGNALS:
    void loadingChanged();
    void isInitialLoadingChanged();
    void storyCountChanged();
    void selectionChanged();
    void isDetailLoadingChanged();
    void readingStoryChanged();

private:
    void setInitialLoading(bool on);
    void setDetailLoading(bool on);
    void setSelected(std::optional<QString> id, std::optional<NewsStory> story);
    const NewsStory *reading() const;

    PagedList m_paging{kPageSize};
    bool m_initialLoading = true;
    std::optional<QString> m_selectedId;
    std::optional<NewsStory> m_selected;
    bool m_detailLoading = false;
    quint64 m_detailRequest = 0;
    // Last, so that it goes first: the views of a model that goes read the
    // controller's other properties once more, which must still be there.
    NewsStoryModel m_stories;
};

} // namespace quorvi
