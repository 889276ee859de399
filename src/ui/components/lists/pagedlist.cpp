/*
 * Lets only the ticket of the running load change the paging state. begin() opens a load, finish()
 * or fail() closes it, and restart() raises the generation so that a late answer to an older
 * ticket is refused. Each change is stored before changed() goes out, so a slot reads the new
 * values.
 */
#include "pagedlist.h"

#include <algorithm>

namespace quorvi {

PagedList::PagedList(int pageSize, QObject *parent) : PagedList(pageSize, PageEnd::ShortPage, parent) {}

PagedList::PagedList(int pageSize, PageEnd end, QObject *parent)
    : QObject(parent), m_pageSize(std::max(1, pageSize)), m_end(end)
{
}

std::optional<PagedList::Ticket> PagedList::begin()
{
    if (!canLoad())
        return std::nullopt;
    m_loading = true;
    Q_EMIT changed();
    return Ticket{m_generation, m_page};
}

bool PagedList::isCurrent(const Ticket &ticket) const
{
    return m_loading && ticket.generation == m_generation;
}

bool PagedList::finish(const Ticket &ticket, qsizetype sent)
{
    if (!isCurrent(ticket))
        return false;
    m_loading = false;
    m_lastAdvanced = sent > 0;
    if (m_lastAdvanced)
        ++m_page;
    // With a page size of 20, ShortPage ends the list at 19 items, while a full last page of 20
    // takes one more load that brings 0.
    if (m_end == PageEnd::ShortPage ? sent < m_pageSize : sent <= 0)
        m_noMore = true;
    Q_EMIT changed();
    if (m_lastAdvanced)
        Q_EMIT advanced();
    return true;
}

bool PagedList::fail(const Ticket &ticket)
{
    if (!isCurrent(ticket))
        return false;
    m_loading = false;
    m_lastAdvanced = false;
    Q_EMIT changed();
    return true;
}

void PagedList::restart()
{
    // The page alone could not tell a superseded load of page 1 from its successor.
    ++m_generation;
    m_page = 1;
    m_loading = false;
    m_noMore = false;
    m_lastAdvanced = false;
    Q_EMIT changed();
}

void PagedList::loadMore()
{
    if (canLoad() && m_loader)
        m_loader();
}

bool PagedList::wantsMore(qreal contentY, qreal originY, qreal contentHeight, qreal viewHeight, qreal nearEnd) const
{
    if (!canLoad() || viewHeight <= 0)
        return false;
    // Positions are fractional: half a pixel either way is no difference.
    if (contentHeight <= viewHeight + 0.5)
        return m_lastAdvanced;
    // For example, content of 1000 from 0 and a view of 400 at 500 leave 100: nearEnd 120 loads,
    // 80 does not.
    const qreal left = (originY + contentHeight) - (contentY + viewHeight);
    return left <= std::max<qreal>(nearEnd, 0.5);
}

} // namespace quorvi
