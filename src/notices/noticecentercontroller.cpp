/*
 * Keeps the notice list and its paging in step with the server. Loads go through PagedList, whose
 * loader starts loadNextPage; that takes a ticket, awaits the page and applies it only while the
 * ticket is current. A change of category ends in the same path through refreshNotices. Read marks
 * change the model at once and go to the server in a background task, which has the unread count
 * fetched again when the reply carried data.
 */
#include "noticecentercontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "liveawait.h"
#include "noticeapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "unreadcountservice.h"

#include <array>

namespace quorvi {

namespace {
// Position 0 stands for all categories.
constexpr std::array<int, 5> kCategoryCodes{0, int(NotificationType::system), int(NotificationType::trade),
                                            int(NotificationType::social), int(NotificationType::event)};
} // namespace

NoticeCenterController::NoticeCenterController(QObject *parent) : QObject(parent)
{
    connect(&m_paging, &PagedList::changed, this, &NoticeCenterController::pagingChanged);
    m_paging.setLoader([this] { startInBackground(loadNextPage(), QStringLiteral("notice page")); });
    if (auto *app = locator().find<AppStateController>())
        connect(app, &AppStateController::localeChanged, &m_notices, &NoticeListModel::refreshTexts);
}

NoticeCenterController::~NoticeCenterController() = default;

void NoticeCenterController::onInit()
{
    loadNotices();
}

std::optional<int> NoticeCenterController::selectedCategory() const
{
    // Index 0 and an index outside the table give no filter; index 2, say, gives the trade code.
    if (m_categoryIndex <= 0 || m_categoryIndex >= int(kCategoryCodes.size()))
        return std::nullopt;
    return kCategoryCodes[std::size_t(m_categoryIndex)];
}

void NoticeCenterController::loadNotices()
{
    m_paging.loadMore();
}

QCoro::Task<> NoticeCenterController::loadNextPage()
{
    // No ticket means that a page is loading or the list is complete, so a surplus call ends here
    // without a request.
    const std::optional<PagedList::Ticket> ticket = m_paging.begin();
    if (!ticket)
        co_return;
    PageQuery<NoticeQuery> query;
    query.page = ticket->page;
    query.pageSize = kPageSize;
    query.query.type = selectedCategory();
    QUORVI_AWAIT_ALIVE(const auto reply, fetchMessageList(apiProvider(), query));
    if (!m_paging.isCurrent(*ticket))
        co_return; // a refresh came in between: this page belongs to the list as it was
    if (!reply || !reply->data) {
        // The toast is shown; the same page is asked for again later.
        qCInfo(lcNotices) << "notices: page" << ticket->page << "not loaded:"
                          << (reply ? QStringLiteral("no data") : reply.errorText());
        m_paging.fail(*ticket);
        co_return;
    }
    // The rows go in before the page is closed. finish gets the number the server sent, not the
    // number kept: 30 sent with 2 unreadable adds 28 rows but still counts as a full page.
    m_notices.append(reply->data->items);
    m_paging.finish(*ticket, reply->data->sent);
}

void NoticeCenterController::refreshNotices()
{
    // restart comes first: it outdates the ticket of a running load, whose reply is then dropped,
    // and lets loadNotices begin page 1 without waiting for it.
    m_paging.restart();
    m_notices.clear();
    loadNotices();
}

void NoticeCenterController::selectCategory(int index)
{
    if (index < 0 || index >= int(kCategoryCodes.size()))
        return;
    // A first choice of index 0 equals the initial index and still refreshes, though without
    // categoryIndexChanged; choosing 0 again then does nothing.
    const bool changed = index != m_categoryIndex || !m_categoryChosen;
    m_categoryChosen = true;
    if (!changed)
        return;
    if (index != m_categoryIndex) {
        m_categoryIndex = index;
        Q_EMIT categoryIndexChanged();
    }
    refreshNotices();
}

void NoticeCenterController::markNoticeRead(int index)
{
    const NoticeItem *item = m_notices.at(index);
    if (!item || item->isRead)
        return;
    // Copied before markRead, since item points into the list that markRead changes.
    const QString id = item->id;
    m_notices.markRead(index);
    if (!id.isEmpty())
        startInBackground(sendMarkRead(id), QStringLiteral("notice mark read"));
}

void NoticeCenterController::markAllNoticesRead()
{
    startInBackground(sendMarkAllRead(), QStringLiteral("notices mark all read"));
    m_notices.markAllRead();
}

QCoro::Task<> NoticeCenterController::sendMarkRead(QString id)
{
    QUORVI_AWAIT_ALIVE(const auto reply, markMessageRead(apiProvider(), IdRequest{id}));
    if (!reply || !reply->data) {
        qCInfo(lcNotices) << "notices: mark read failed:" << (reply ? QStringLiteral("no data") : reply.errorText());
        co_return; // the row stays read on screen
    }
    QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto counted, refreshSystemCount());
}

QCoro::Task<> NoticeCenterController::sendMarkAllRead()
{
    QUORVI_AWAIT_ALIVE(const auto reply, markMessageAllRead(apiProvider()));
    if (!reply || !reply->data) {
        qCInfo(lcNotices) << "notices: mark all read failed:" << (reply ? QStringLiteral("no data") : reply.errorText());
        co_return;
    }
    QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto counted, refreshSystemCount());
}

QCoro::Task<> NoticeCenterController::refreshSystemCount()
{
    // The signed-in user's service as it is now.
    if (!locator().isRegistered<UnreadCountService>())
        co_return;
    // Looked up after the mark was answered, not kept as a member, because the registered service
    // can have gone or changed during the wait.
    UnreadCountService *counts = locator().find<UnreadCountService>();
    QUORVI_AWAIT_ALIVE(const auto done, counts->refreshSystemUnreadCount());
    if (!done)
        qCInfo(lcNotices) << "notices: system count not refreshed:" << done.errorText();
}

NoticeCenterController *noticeCenterController()
{
    // Checked on each call instead of kept in a static: the session scope drops the controller at
    // sign-out, and the next call then makes a new one.
    if (!locator().isRegistered<NoticeCenterController>())
        locator().put(new NoticeCenterController, Registration{{}, false, Scope::Session});
    return locator().find<NoticeCenterController>();
}

} // namespace quorvi
