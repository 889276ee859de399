/*
 * Loads a user's connections page by page into a list model and follows or unfollows the people in
 * it. PagedList decides when to load and calls the loader set in the constructor;
 * loadUserConnectionsPage then takes a ticket, fetches that page, turns its cards into entries and
 * reports back with the same ticket. A refresh empties the model and restarts the paging, which
 * makes older tickets stale. Follow toggles find their rows by user id, as rows can change while a
 * request runs.
 */
#include "userconnectionscontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "socialapi.h"
#include "userpages.h"

namespace quorvi {

namespace {

// Drops the bool so that a slot can hand the task to startInBackground. The task is taken by
// value, so this coroutine owns it until it has finished.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

// A flat list: a valid parent is a row, and rows have no children.
int FanEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FanEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const FanEntry &e = m_entries.at(index.row());
    switch (role) {
    case UserIdRole: return e.userId;
    case AvatarRole: return e.avatar;
    case NickNameRole: return e.nickName;
    case IsSubscribeRole: return e.isSubscribe;
    // Looked up in a set of ids rather than stored in the entry, so rows of the same user share
    // the mark.
    case BusyRole: return m_busy.contains(e.userId);
    default: return {};
    }
}

QHash<int, QByteArray> FanEntriesModel::roleNames() const
{
    return {{UserIdRole, "userId"},
            {AvatarRole, "avatar"},
            {NickNameRole, "nickName"},
            {IsSubscribeRole, "isSubscribe"},
            {BusyRole, "busy"}};
}

// m_busy is left alone: a follow request still running at a refresh keeps its user blocked when
// the entry is loaded again.
void FanEntriesModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT countChanged();
}

void FanEntriesModel::append(const QList<FanEntry> &entries)
{
    if (entries.isEmpty())
        return;
    // The last row is inclusive, hence the -1: 30 entries appended to 30 announce rows 30 to 59.
    // An empty list would give a last row before the first, so it returns earlier.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + entries.size() - 1));
    m_entries.append(entries);
    endInsertRows();
    Q_EMIT countChanged();
}

int FanEntriesModel::rowOf(const QString &userId) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).userId == userId)
            return int(i);
    }
    return -1;
}

void FanEntriesModel::changedAt(const QString &userId, const QList<int> &roles)
{
    // A user may stand in the list more than once (pages shifted between two loads).
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).userId == userId)
            Q_EMIT dataChanged(index(int(i)), index(int(i)), roles);
    }
}

// Changes the matching entries before any signal goes out, so a view that reads back on
// dataChanged finds the new value.
void FanEntriesModel::setSubscribed(const QString &userId, bool on)
{
    for (FanEntry &e : m_entries) {
        if (e.userId == userId)
            e.isSubscribe = on;
    }
    changedAt(userId, {IsSubscribeRole});
}

void FanEntriesModel::setBusy(const QString &userId, bool on)
{
    if (on)
        m_busy.insert(userId);
    else
        m_busy.remove(userId);
    changedAt(userId, {BusyRole});
}

UserConnectionsController::UserConnectionsController(QString userId, bool fans, QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_userId(std::move(userId)), m_fans(fans)
{
    m_paging.setLoader([this] { startInBackground(loadUserConnectionsPage(), QStringLiteral("connections page")); });
}

void UserConnectionsController::onInit()
{
    m_paging.loadMore();
}

void UserConnectionsController::setFailed(bool on)
{
    if (on == m_failed)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

QCoro::Task<> UserConnectionsController::loadUserConnectionsPage()
{
    const auto ticket = m_paging.begin();
    if (!ticket)
        co_return;
    auto call = fetchFansList(*m_api, ticket->page, kPageSize, m_userId);
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Comes before both outcomes, so that neither an old page nor an old failure reaches a list
    // that has been emptied for a refresh.
    if (!m_paging.isCurrent(*ticket))
        co_return; // a refresh started again meanwhile
    if (!reply || !reply->data) {
        qCWarning(lcCommunity) << "connections of" << m_userId << "page" << ticket->page << "failed:"
                               << (reply ? QStringLiteral("no data") : reply.errorText());
        m_paging.fail(*ticket);
        // With rows already shown, a failed further page does not raise the error: 30 rows loaded
        // and page 2 failing leave failed at false.
        setFailed(m_entries.rowCount() == 0);
        co_return;
    }
    QList<FanEntry> entries;
    entries.reserve(reply->data->items.size());
    for (const UserCard &card : reply->data->items)
        entries.append(fanEntryFromCard(card, m_fans));
    setFailed(false);
    m_entries.append(entries);
    m_paging.finish(*ticket, reply->data->sent);
}

// The restart comes before the load, so that the load takes its ticket from the new run. A failed
// load is handled inside loadUserConnectionsPage; here the refreshing flag is lowered either way.
QCoro::Task<> UserConnectionsController::reloadUserConnections()
{
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    m_entries.clear();
    m_paging.restart();
    QUORVI_AWAIT_ALIVE(const auto loaded, loadUserConnectionsPage());
    m_refreshing = false;
    Q_EMIT refreshingChanged();
}

void UserConnectionsController::refresh()
{
    startInBackground(reloadUserConnections(), QStringLiteral("connections refresh"));
}

// Takes the id by value because the coroutine still needs it after the await, when a caller's
// reference may be gone. The follow state is read once before the request, and its opposite is
// written after success.
QCoro::Task<bool> UserConnectionsController::toggleConnectionFollow(QString userId)
{
    const int row = m_entries.rowOf(userId);
    if (row < 0 || m_entries.isBusy(userId))
        co_return false;
    const bool wasSubscribed = m_entries.entries().at(row).isSubscribe;
    m_entries.setBusy(userId, true);
    auto call = wasSubscribed ? unfollowUser(*m_api, IdRequest{userId}) : followUser(*m_api, IdRequest{userId});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    m_entries.setBusy(userId, false);
    if (!reply) {
        qCWarning(lcCommunity) << "connections: follow of" << userId << "failed:" << reply.errorText();
        co_return false;
    }
    // By id: a refresh meanwhile may have moved the entry or dropped it.
    m_entries.setSubscribed(userId, !wasSubscribed);
    co_return true;
}

void UserConnectionsController::toggleFollow(const QString &userId)
{
    startInBackground(withoutResult(toggleConnectionFollow(userId)), QStringLiteral("connection follow"));
}

void UserConnectionsController::openUser(const QString &userId) const
{
    openUserPage(userId, false);
}

} // namespace quorvi
