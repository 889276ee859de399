#pragma once

#include "noticelistmodel.h"
#include "pagedlist.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The notice list that both layouts of the notice centre show: the user's
// notices of the selected category, 30 a page, refreshed on demand, marked
// read one by one or all at once (on screen at once, then on the server;
// after the server confirmed a mark the system-notice count is fetched
// again so the badges follow).
//
// One per signed-in user, in the session scope: the notice centre's page
// registers it when none is registered (the home frame's prepare step, or
// the page pushed on its own), and sign-out takes it, so the next user
// starts with a list of their own.
//
// Paging is the app's paged-list rule (PagedList): a notice that cannot be
// read is dropped and the page still counts; a page that answers after a
// refresh (a pull, another category) is dropped.
class NoticeCenterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the notice centre page")
    Q_PROPERTY(quorvi::NoticeListModel *notices READ notices CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY pagingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY pagingChanged)
    // 0 all, 1 system, 2 trade, 3 social, 4 event: the tabs' and chips' index.
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryIndexChanged)

public:
    static constexpr int kPageSize = 30;

    explicit NoticeCenterController(QObject *parent = nullptr);
    ~NoticeCenterController() override;

    // Start hook: loads the first page of all categories.
    void onInit();

    NoticeListModel *notices() { return &m_notices; }
    PagedList *paging() { return &m_paging; }
    bool isLoading() const { return m_paging.loading(); }
    bool noMore() const { return m_paging.noMore(); }
    int categoryIndex() const { return m_categoryIndex; }
    // The selected category's code; none for all.
    std::optional<int> selectedCategory() const;

    // Starts loading the next page unless one is loading or the list is
    // complete; returns at once.
    Q_INVOKABLE void loadNotices();
    // Empties the list and loads page 1 at once, also while a load runs
    // (whose page is then dropped).
    Q_INVOKABLE void refreshNotices();
    // Selects the category at index (0..4) and refreshes the list when it
    // changed; the first choice after the controller is made always counts
    // as a change.
    Q_INVOKABLE void selectCategory(int index);
    // Marks the notice at index read on screen at once, then on the server
    // (not for an empty id); nothing for a notice already read.
    Q_INVOKABLE void markNoticeRead(int index);
    // Marks every loaded notice read on screen, and all on the server (the
    // request goes whatever the list holds).
    Q_INVOKABLE void markAllNoticesRead();

    // The awaitable forms (tests).
    QCoro::Task<> loadNextPage();
    QCoro::Task<> sendMarkRead(QString id);
    QCoro::Task<> sendMarkAllRead();

Q_SIGNALS:
    void pagingChanged();
    void categoryIndexChanged();

private:
    QCoro::Task<> refreshSystemCount();

    PagedList m_paging{kPageSize};
    int m_categoryIndex = 0;
    bool m_categoryChosen = false;
    // Last, so that it goes first: the views of a model that goes read the
    // controller's other properties once more, which must still be there.
    NoticeListModel m_notices;
};

// The registered controller, registered now (session scope) when none is.
NoticeCenterController *noticeCenterController();

} // namespace quorvi
