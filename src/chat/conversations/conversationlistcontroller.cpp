/*
 * Keeps the conversation rows in step with the database and the unread service, and runs the mute,
 * pin and delete actions. The subscribed events and the app's resume lead to reloadRows, which
 * reads the whole list and replaces the records and the views, unless a newer reload has begun.
 * Unread counts take their own path, from the service's signals through takeUnreadCounts to the
 * rows model. The actions share runAction, which looks the conversation up in the last loaded
 * records, writes the change and reloads, so it can act only on a conversation that a reload has
 * already brought in.
 */
#include "conversationlistcontroller.h"

#include "applifecycle.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "timing.h"
#include "unreadcountservice.h"
#include "userstore.h"

namespace quorvi {

namespace {

// Gives an empty string when there is no store or it holds no id, so a reload can build its rows
// either way.
QString signedInUserId()
{
    const UserStore *users = locator().find<UserStore>();
    return users ? users->readUserValue<QString>(UserStoreKey::id).value_or(QString()) : QString();
}

// An action started without waiting: its answer is the rows it reloads.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    // The task is taken by value, so this coroutine owns it until the action has ended.
    co_await std::move(task);
}

} // namespace

ConversationListController::ConversationListController(QObject *parent) : QObject(parent)
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

ConversationListController::~ConversationListController()
{
    // The handlers hold a bare this, so they are cancelled before the members they use are
    // destroyed.
    m_subscriptions.cancelAll();
}

void ConversationListController::start()
{
    // A second pass would connect and subscribe again, and each event would then reload twice.
    if (m_started)
        return;
    m_started = true;
    connect(&appLifecycle(), &AppLifecycle::resumed, this, &ConversationListController::reload);
    followUnreadCounts();
    reload();

    EventBus &bus = appEventBus();
    // One generic handler serves all the event types, since it ignores what the event carries and
    // reads the list anew.
    const auto again = [this](const auto &) { reload(); };
    m_subscriptions << bus.subscribe<ChatMessageSentEvent>(this, again)
                    << bus.subscribe<ContactsSyncedEvent>(this, again)
                    << bus.subscribe<ConversationSnapshotsSyncedEvent>(this, again)
                    << bus.subscribe<ChatHistorySyncedEvent>(this, again)
                    << bus.subscribe<GroupMembersSyncedEvent>(this, again)
                    << bus.subscribe<ConversationSettingsChangedEvent>(this, again)
                    << bus.subscribe<ContactInfoChangedEvent>(this, again);
}

void ConversationListController::followUnreadCounts()
{
    if (!locator().isRegistered<UnreadCountService>())
        return;
    m_unread = locator().find<UnreadCountService>();
    if (!m_unread)
        return;
    connect(m_unread, &UnreadCountService::unreadByChannelChanged, this, &ConversationListController::takeUnreadCounts);
    connect(m_unread, &UnreadCountService::mentionChannelIdsChanged, this,
            &ConversationListController::takeUnreadCounts);
    // The signals report later changes only; the counts the service already holds are fetched
    // here.
    takeUnreadCounts();
}

void ConversationListController::takeUnreadCounts()
{
    QHash<QString, int> counts;
    QStringList mentions;
    if (m_unread) {
        const QVariantMap byChannel = m_unread->unreadByChannel();
        for (auto it = byChannel.cbegin(); it != byChannel.cend(); ++it)
            counts.insert(it.key(), it.value().toInt());
        mentions = m_unread->mentionChannelIds();
    }
    m_rows.setUnread(counts, mentions);
    int total = 0;
    for (int n : std::as_const(counts))
        total += n;
    // Counts can shift between conversations and leave the sum alone: 2 and 3 turning into 4 and 1
    // still make 5, and no signal is sent.
    if (total != m_unreadTotal) {
        m_unreadTotal = total;
        Q_EMIT unreadTotalChanged();
    }
}

void ConversationListController::reload()
{
    startInBackground(reloadConversationList(), QStringLiteral("conversation list"));
}

QCoro::Task<> ConversationListController::reloadConversationList()
{
    QUORVI_AWAIT_ALIVE(const auto done, reloadRows());
    Q_UNUSED(done);
}

// Also true when there is no database or the read failed, as trying again at once is not wanted
// then; false is kept for rows that were read but overtaken, the one case in which runAction goes
// round again.
QCoro::Task<bool> ConversationListController::reloadRows()
{
    if (!m_db) {
        qCWarning(lcChat) << "conversation list: no chat database";
        co_return true;
    }
    // With reloads 7 and 8 overlapping, 7 finds the counter at 8 after its read and drops its
    // rows.
    const quint64 ticket = ++m_reloadTicket;
    qCDebug(lcChat) << "conversation list: reload" << ticket;
    QUORVI_AWAIT_ALIVE_OR(true, auto selected, m_db->selectConversationList());
    if (!selected) {
        qCWarning(lcChat) << "conversation list: the reload failed:" << selected.errorText();
        co_return true;
    }
    if (ticket != m_reloadTicket)
        co_return false; // a later reload is on its way; its rows stand
    // The records are kept beside the views because runAction finds a conversation and its current
    // flags in them.
    m_records = std::move(*selected);
    const QString me = signedInUserId();
    // Read once, so all rows of a reload are built against the same moment.
    const qint64 now = timing::nowMs();
    QList<ConversationView> views;
    views.reserve(m_records.size());
    for (const ConversationRow &row : std::as_const(m_records))
        views.append(conversationViewOf(row, me, now));
    m_rows.replace(std::move(views));
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
    Q_EMIT reloaded();
    co_return true;
}

QCoro::Task<bool> ConversationListController::toggleConversationMute(QString channelId)
{
    return runAction(Action::mute, std::move(channelId));
}

QCoro::Task<bool> ConversationListController::toggleConversationPin(QString channelId)
{
    return runAction(Action::pin, std::move(channelId));
}

QCoro::Task<bool> ConversationListController::deleteConversation(QString channelId)
{
    // Deleting runs the hide action: the database is asked to hide the conversation, not to remove
    // it.
    return runAction(Action::hide, std::move(channelId));
}

QCoro::Task<bool> ConversationListController::runAction(Action action, QString channelId)
{
    if (!m_db || m_acting.contains(channelId))
        co_return false;
    const auto found = std::find_if(m_records.cbegin(), m_records.cend(),
                                    [&](const ConversationRow &r) { return r.conversation.id == channelId; });
    // An id that is not among the loaded records is refused, as there would be no flag to switch.
    // The iterator must not be used after an await below, since a reload may replace m_records
    // meanwhile.
    if (found == m_records.cend())
        co_return false;
    const ChatSnapInfoData conversation = found->conversation;
    // Marked before the first await, so a press that comes while the write is pending is refused
    // by the check at the top. Every later way out that leaves the controller in use has to take
    // the id out again, or the conversation would refuse further actions.
    m_acting.insert(channelId);
    // The update is given the wanted value, worked out from the loaded row: with isMute true, mute
    // writes false. Hiding takes no value, so repeating it does not bring the conversation back.
    auto update = action == Action::mute  ? m_db->setConversationMuted(channelId, !conversation.isMute)
                : action == Action::pin   ? m_db->setConversationPinned(channelId, !conversation.isFixedTop)
                                          : m_db->setConversationHidden(channelId);
    QUORVI_AWAIT_ALIVE_OR(false, const auto written, std::move(update));
    if (!written) {
        // The rows still show the old state, so the id is released and the user can try again.
        m_acting.remove(channelId);
        qCWarning(lcChat) << "conversation list: the change of" << channelId << "failed:" << written.errorText();
        co_return false;
    }
    // The action ends only once the rows show the change: a reload that a sync's event started meanwhile drops
    // this one's rows, and a second press before that reload is in would read the old flag and write it again.
    // A reload started now is the newest and reads the change; a failed one keeps the rows and has logged why.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Four rounds at most, so a steady stream of newer reloads cannot hold the action open.
        // After the fourth it still answers true, because the write itself succeeded.
        QUORVI_AWAIT_ALIVE_OR(false, const auto ended, reloadRows());
        if (!ended || *ended)
            break;
    }
    m_acting.remove(channelId);
    co_return true;
}

void ConversationListController::startToggleMute(const QString &channelId)
{
    // The answer of a refused or failed action is dropped here, so a caller that needs it has to
    // await toggleConversationMute itself.
    startInBackground(withoutResult(toggleConversationMute(channelId)), QStringLiteral("conversation mute"));
}

void ConversationListController::startTogglePin(const QString &channelId)
{
    startInBackground(withoutResult(toggleConversationPin(channelId)), QStringLiteral("conversation pin"));
}

void ConversationListController::startDelete(const QString &channelId)
{
    startInBackground(withoutResult(deleteConversation(channelId)), QStringLiteral("conversation delete"));
}

} // namespace quorvi
