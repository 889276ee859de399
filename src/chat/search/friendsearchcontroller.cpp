/*
 * Searches the chat database for friends by name while the user types and offers the rows as a
 * list model. A new keyword marks the search as pending and starts a short timer, whose timeout
 * runs the search as a coroutine. Each search takes a ticket, and rows that arrive after a later
 * search has begun are dropped.
 */
#include "friendsearchcontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "chatnames.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "webaddress.h"

namespace quorvi {

FriendSearchResultsModel::FriendSearchResultsModel(QObject *parent) : QAbstractListModel(parent) {}

void FriendSearchResultsModel::replace(QList<FriendInfoData> rows)
{
    // Taken before the reset, so that replacing three rows with three others resets the views
    // without a countChanged.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

int FriendSearchResultsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant FriendSearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const FriendInfoData &f = m_rows.at(index.row());
    switch (role) {
    case IdRole: return f.id;
    case DisplayNameRole: return contactDisplayName(f);
    case FriendNameRole: return f.friendName;
    case RemarkRole: return f.remark;
    case AvatarUrlRole: return serverPictureUrl(f.friendAvatar.trimmed());
    // Made from the same display name as DisplayNameRole, so the letter matches the name shown.
    case InitialRole: return contactInitialOf(contactDisplayName(f));
    case IsGroupRole: return f.isGroup;
    case GroupCountRole: return f.groupCount;
    default: return {};
    }
}

QHash<int, QByteArray> FriendSearchResultsModel::roleNames() const
{
    return {{IdRole, "contactId"}, {DisplayNameRole, "displayName"}, {FriendNameRole, "friendName"},
            {RemarkRole, "remark"}, {AvatarUrlRole, "avatarUrl"},     {InitialRole, "initial"},
            {IsGroupRole, "isGroup"}, {GroupCountRole, "groupCount"}};
}

FriendSearchController::FriendSearchController(QObject *parent) : QObject(parent)
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounce);
    // Reads the keyword when the timer fires, not when it was started, so the latest one is
    // searched.
    connect(&m_debounce, &AppTimer::timeout, this,
            [this] { startInBackground(runSearch(m_keyword), QStringLiteral("directory search")); });
}

void FriendSearchController::setKeyword(const QString &keyword)
{
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    Q_EMIT keywordChanged();
    setPending(true);
    m_debounce.start();
}

void FriendSearchController::setPending(bool pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

// The keyword is taken by value: the coroutine's copy stays intact while it waits and the member
// changes.
QCoro::Task<> FriendSearchController::runSearch(QString keyword)
{
    // Taken before the empty check, so clearing the field also outdates a search still under way.
    const quint64 ticket = ++m_ticket;
    if (keyword.isEmpty()) {
        m_results.replace({});
        // Stays pending when a newer keyword is already waiting for its timer.
        setPending(m_debounce.isActive());
        Q_EMIT searched();
        co_return;
    }
    if (!m_db) {
        qCWarning(lcChat) << "directory search: no chat database";
        setPending(false);
        co_return;
    }
    // The % signs form a pattern for a match anywhere in the name: "an" becomes "%an%".
    QUORVI_AWAIT_ALIVE(auto found, m_db->searchFriendsByName(QLatin1Char('%') + keyword + QLatin1Char('%')));
    if (ticket != m_ticket)
        co_return; // a later search is on its way; its rows stand
    // Comes after the ticket check, so an outdated search cannot end the pending state of a later
    // one.
    setPending(m_debounce.isActive());
    // A failed search leaves the earlier rows in place and does not emit searched().
    if (!found) {
        qCWarning(lcChat) << "directory search: the search failed:" << found.errorText();
        co_return;
    }
    m_results.replace(std::move(*found));
    Q_EMIT searched();
}

} // namespace quorvi
