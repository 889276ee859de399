#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvi {

// The paging of one list that the server hands out page by page, and the
// one rule every paged list of the app follows:
//
// - a load asks for `page` (the next page, from 1) unless one is running or
//   the list is complete (`noMore`);
// - the items the reply sent decide what follows, whatever the reader kept
//   of them: any item raises `page` by one, fewer than `pageSize` ends the
//   list (a list whose server may send short pages before the end says
//   PageEnd::EmptyPage: then only a reply without items ends it);
// - a failure (transport, refusal, an unreadable reply) changes neither, so
//   the next load asks for the same page again;
// - a restart (refresh, another filter) goes back to page 1 and supersedes
//   the running load: its answer is dropped when it comes;
// - the view loads near the end of the list, and, after a reply that raised
//   the page (never after a failure or an unreadable reply), again while
//   the list does not fill its pane (`wantsMore`, PagedListFeed.qml).
//
// A controller owns one and exposes it to its page:
//
//   Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
//   m_paging.setLoader([this] { startInBackground(loadPage(), "..."); });
//
//   QCoro::Task<> Controller::loadPage() {
//       const auto ticket = m_paging.begin();
//       if (!ticket) co_return;                          // running, or complete
//       auto call = fetchThings(apiProvider(), queryFor(ticket->page, m_paging.pageSize()));
//       QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
//       if (!m_paging.isCurrent(*ticket)) co_return;     // a restart superseded it
//       if (!reply) { m_paging.fail(*ticket); co_return; }
//       append(reply->data->kept);                       // what was readable
//       m_paging.finish(*ticket, reply->data->sent);     // what the server sent
//   }
//
//   ListView { id: list; model: controller.rows }
//   PagedListFeed { flickable: list; paging: controller.paging }
class PagedList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list's controller")
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool noMore READ noMore NOTIFY changed)
    // The last reply raised the page: the view may load again while the list
    // does not fill its pane. False at the start, after a failure and after a
    // restart.
    Q_PROPERTY(bool lastReplyAdvanced READ lastReplyAdvanced NOTIFY changed)

public:
    // One load of one page; a restart makes every older ticket stale.
    struct Ticket {
        quint64 generation = 0;
        int page = 1;
    };

    // What ends the list: a page shorter than pageSize, or only an empty one.
    enum class PageEnd { ShortPage, EmptyPage };

    explicit PagedList(int pageSize, QObject *parent = nullptr);
    PagedList(int pageSize, PageEnd end, QObject *parent = nullptr);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool loading() const { return m_loading; }
    bool noMore() const { return m_noMore; }
    bool lastReplyAdvanced() const { return m_lastAdvanced; }
    bool canLoad() const { return !m_loading && !m_noMore; }

    // Starts a load of the next page: its ticket, or none while a load runs
    // or the list is complete.
    std::optional<Ticket> begin();
    // The ticket is that of the running load (not superseded by a restart).
    bool isCurrent(const Ticket &ticket) const;
    // The reply of the ticket's load was read; `sent` is the number of items
    // the server sent. Answers false and changes nothing for a stale ticket.
    bool finish(const Ticket &ticket, qsizetype sent);
    // The ticket's load failed. Answers false for a stale ticket.
    bool fail(const Ticket &ticket);
    // Page 1, nothing loading, not complete; a running load goes stale.
    void restart();

    // What loadMore() runs (the controller's load of the next page).
    void setLoader(std::function<void()> loader) { m_loader = std::move(loader); }
    // Runs the loader unless a load is running or the list is complete.
    Q_INVOKABLE void loadMore();

    // The view's side of the rule, from its geometry: while the list fills
    // its pane (content taller than the view), load once the end is within
    // `nearEnd` of the view's bottom; while it does not, load only after a
    // reply that raised the page. Never while loading or complete.
    Q_INVOKABLE bool wantsMore(qreal contentY, qreal originY, qreal contentHeight, qreal viewHeight,
                               qreal nearEnd) const;

Q_SIGNALS:
    void changed();
    // A reply raised the page (the view checks whether it is filled now).
    void advanced();

private:
    int m_pageSize;
    PageEnd m_end = PageEnd::ShortPage;
    int m_page = 1;
    bool m_loading = false;
    bool m_noMore = false;
    bool m_lastAdvanced = false;
    quint64 m_generation = 0;
    std::function<void()> m_loader;
};

} // namespace quorvi
