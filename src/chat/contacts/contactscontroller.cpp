/*
 * Loads the groups and the friends from the chat database and feeds the friends to the entries
 * model. start runs the first load and subscribes to two events that each load again. Loads can
 * overlap at their awaits, so each takes a ticket and gives up once a newer one has been drawn.
 * show changes the entries and the index letters together, which keeps the bar in step with the
 * list. The top entry and header settings are read at the end of a load, so a later change of them
 * appears with the next load.
 */
#include "contactscontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"

namespace quorvi {

ContactsController::ContactsController(QObject *parent) : QObject(parent)
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

ContactsController::~ContactsController()
{
    m_subscriptions.cancelAll();
}

void ContactsController::start()
{
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadContactEntries(false), QStringLiteral("contacts"));
    EventBus &bus = appEventBus();
    const auto again = [this](const auto &) {
        startInBackground(loadContactEntries(true), QStringLiteral("contacts"));
    };
    m_subscriptions << bus.subscribe<FriendDeletedEvent>(this, again)
                    << bus.subscribe<ChatSyncFinishedEvent>(this, again);
}

void ContactsController::reload()
{
    startInBackground(loadContactEntries(true), QStringLiteral("contacts"));
}

void ContactsController::setShowTopEntry(bool show)
{
    if (show == m_showTopEntry)
        return;
    m_showTopEntry = show;
    Q_EMIT showTopEntryChanged();
}

void ContactsController::setHasHeader(bool has)
{
    if (has == m_hasHeader)
        return;
    m_hasHeader = has;
    Q_EMIT hasHeaderChanged();
}

void ContactsController::setDisabledIds(const QStringList &ids)
{
    if (ids == m_disabledIds)
        return;
    m_disabledIds = ids;
    // Goes straight to the model, so the marks change without a new load.
    m_entries.setDisabledIds(ids);
    Q_EMIT disabledIdsChanged();
}

void ContactsController::show(QList<ContactIndexEntry> entries)
{
    // The letters are taken first, because the next line moves the entries away.
    QStringList letters = contactIndexLetters(entries);
    m_entries.replace(std::move(entries));
    if (letters != m_indexLetters) {
        m_indexLetters = std::move(letters);
        Q_EMIT indexLettersChanged();
    }
}

QCoro::Task<> ContactsController::loadContactEntries(bool clear)
{
    if (!m_db) {
        qCWarning(lcChat) << "contacts: no chat database";
        co_return;
    }
    const quint64 ticket = ++m_loadTicket;
    // The ticket is already drawn, so an older load still waiting cannot refill the emptied list.
    if (clear)
        show({});
    QUORVI_AWAIT_ALIVE(auto groups, m_db->selectFriendsOrGroups(true));
    if (!groups) {
        qCWarning(lcChat) << "contacts: reading the groups failed:" << groups.errorText();
        co_return;
    }
    // With loads 4 and 5 under way, load 4 finds the ticket at 5 here and leaves the groups alone.
    if (ticket != m_loadTicket)
        co_return;
    m_groups = std::move(*groups);
    QUORVI_AWAIT_ALIVE(const auto friends, m_db->selectFriendsOrGroups(false));
    if (!friends) {
        qCWarning(lcChat) << "contacts: reading the friends failed:" << friends.errorText();
        co_return;
    }
    if (ticket != m_loadTicket)
        co_return; // a later load is on its way; its entries stand
    show(contactIndexEntries(*friends, m_showTopEntry || m_hasHeader));
    // Reached only when both reads succeeded, so a failed first load leaves loaded false.
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}

} // namespace quorvi
