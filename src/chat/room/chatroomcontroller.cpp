/*
 * Runs one chat room between the local database, the event bus and the page. start() reads the
 * signed-in user and launches openRoom, which fills m_conversation, m_contact and m_messages; the
 * send methods refuse until it has set m_found. A send builds a row, stores it, reads it back,
 * puts it on top of the list and then runs the send hook. Failed deliveries are gathered in
 * m_failedIds by judge, and its callers then hand the list to the model, so both steps belong
 * together. Most coroutines have a start method that runs them in the background for the page.
 */
#include "chatroomcontroller.h"

#include "applogger.h"
#include "appnavigator.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "chatnames.h"
#include "chatpages.h"
#include "homepages.h"
#include "textmarkup.h"
#include "chatroomapi.h"
#include "chatroomlogic.h"
#include "chatsyncrecords.h"
#include "chatsyncstorage.h"
#include "conversationview.h"
#include "liveawait.h"
#include "mentionlinkspans.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "toastcenter.h"
#include "toastsink.h"
#include "translationtable.h"
#include "unreadcountservice.h"
#include "uploadtaskmanager.h"
#include "userstore.h"
#include "webaddress.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QUrl>

namespace quorvi {

namespace {

// Empty without a registered user store; openRoom then skips the read mark and the roster.
QString signedInUserId()
{
    UserStore *users = locator().isRegistered<UserStore>() ? locator().find<UserStore>() : nullptr;
    return users ? users->readUserValueOrSignOut(userStoreKeyText(UserStoreKey::id)) : QString();
}

// A missing store and a missing value both read as empty text, which hasOwnProfileForSend takes as
// an incomplete profile.
QString storedUserText(UserStoreKey key)
{
    const UserStore *users = locator().isRegistered<UserStore>() ? locator().find<UserStore>() : nullptr;
    return users ? users->readUserValue<QString>(key).value_or(QString()) : QString();
}

// Drops the answer of a bool task so that the start methods can hand it to startInBackground.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

// The user ids of the mention pieces in a text.
QSet<QString> mentionedIdsIn(const QString &text)
{
    QSet<QString> ids;
    // Runs on text changes while mentions are held, so a text without the opening mark of a
    // mention piece skips the span builder.
    if (!text.contains(QLatin1String("@[")))
        return ids;
    for (const TextSpan &span : MentionLinkSpanBuilder(true).buildSpans(text))
        if (span.kind == TextSpan::Kind::Mention)
            ids.insert(span.userId);
    return ids;
}

} // namespace

// Both an avatar and a nickname are needed; one of them alone does not count.
bool hasOwnProfileForSend()
{
    return !storedUserText(UserStoreKey::avatar).isEmpty() && !storedUserText(UserStoreKey::nickName).isEmpty();
}

// Hands a stored message on for delivery by event. Without an own avatar and nickname no event is
// fired.
void sendPrivateChatMessage(const QString &messageId)
{
    if (hasOwnProfileForSend())
        fireEvent(ChatMessageSentEvent{messageId});
}

void sendGroupChatMessage(const QString &messageId)
{
    Q_UNUSED(messageId);
    (void)hasOwnProfileForSend();
}

ChatRoomController::ChatRoomController(QString channelId, QObject *parent)
    : QObject(parent), m_channelId(std::move(channelId))
{
    // Without a registered database m_db stays null, and the methods that need it test for that.
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
    // The timer is only set up here; start() sets it running, and not for a room without a
    // conversation.
    m_tick.setInterval(timing::Ms(1000));
    connect(&m_tick, &AppTimer::timeout, this, &ChatRoomController::judgeTick);
}

ChatRoomController::~ChatRoomController()
{
    m_tick.stop();
    // The handlers capture this, so they are cancelled before the members they use are destroyed.
    m_subscriptions.cancelAll();
}

void ChatRoomController::start()
{
    if (m_started)
        return;
    // Set before any work, so a second call does nothing even while the first is still loading.
    m_started = true;
    // Opened without a conversation (a link or caller that named none): the
    // page shows its empty state; nothing is read, followed or ticked.
    if (m_channelId.isEmpty()) {
        qCWarning(lcChat) << "chat room: opened without a conversation (no channelId); nothing shown";
        m_loaded = true;
        Q_EMIT loadedChanged();
        return;
    }
    // A QCoro task runs at once up to its first suspension, so m_me and m_unread must be set
    // before openRoom() is called: it uses both.
    m_me = signedInUserId();
    followUnreadCounts();
    startInBackground(openRoom(), QStringLiteral("chat room ") + m_channelId);
    m_tick.start();
    subscribe();
}

// Reads the conversation, marks it read, then loads the first page and, for a group, the roster. A
// failed read mark or message page is logged and the room still ends up loaded.
QCoro::Task<> ChatRoomController::openRoom()
{
    if (!m_db) {
        qCWarning(lcChat) << "chat room: no chat database";
        co_return;
    }
    QUORVI_AWAIT_ALIVE(const auto row, m_db->selectChatSnapshotByChannelAnyVisibility(m_channelId));
    if (!row) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": the conversation could not be read:" << row.errorText();
        co_return;
    }
    // Two questions in turn: the test above asks whether the read worked, this one whether it
    // found a conversation. Only a found one sets m_found and so allows sending.
    if (*row) {
        m_conversation = (*row)->conversation;
        m_contact = (*row)->contact;
        m_found = true;
        // The context is set before the messages arrive, so their first display already has the
        // right names and sides.
        updateContext();
        Q_EMIT conversationChanged();
        Q_EMIT contactChanged();
    } else {
        qCWarning(lcChat) << "chat room" << m_channelId << ": no such conversation";
    }

    // Read marks are kept per user, so an empty id skips the step. The unread service is refreshed
    // only after the mark succeeded, or it would count the old state again.
    if (!m_me.isEmpty()) {
        QUORVI_AWAIT_ALIVE(const auto marked, m_db->markChannelRead(m_channelId, m_me));
        if (!marked)
            qCWarning(lcChat) << "chat room" << m_channelId << ": marking read failed:" << marked.errorText();
        else if (m_unread)
            m_unread->startChatRefresh();
    }

    QUORVI_AWAIT_ALIVE(auto page, m_db->selectChannelMessages(m_channelId));
    if (!page) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": the messages could not be read:" << page.errorText();
    } else {
        // Judged before the page is moved into the model. The failed ids follow after replaceAll,
        // because setFailedIds looks for changed rows among the items the model holds.
        judge(*page);
        m_messages.replaceAll(std::move(*page));
        m_messages.setFailedIds(m_failedIds);
        // A first page shorter than a page is the whole conversation.
        if (m_messages.count() < kPageSize && !m_noMoreOlder) {
            m_noMoreOlder = true;
            Q_EMIT noMoreOlderChanged();
        }
    }
    m_loaded = true;
    Q_EMIT loadedChanged();

    // The roster serves the mention picker, so it is read for groups only and leaves out the
    // signed-in user. It comes after loadedChanged, so the messages do not wait for it.
    if (m_found && m_contact.isGroup && !m_me.isEmpty()) {
        QUORVI_AWAIT_ALIVE(auto roster, m_db->selectGroupRosterExcluding(m_contact.id, {m_me}));
        if (!roster) {
            qCWarning(lcChat) << "chat room" << m_channelId << ": the roster could not be read:" << roster.errorText();
            co_return;
        }
        m_roster = std::move(*roster);
        Q_EMIT groupRosterChanged();
    }
}

// Leaves m_unread null when the service is not registered; the badge text is then empty.
void ChatRoomController::followUnreadCounts()
{
    if (!locator().isRegistered<UnreadCountService>())
        return;
    m_unread = locator().find<UnreadCountService>();
    if (m_unread)
        connect(m_unread, &UnreadCountService::chatUnreadCountChanged, this,
                &ChatRoomController::unreadBadgeTextChanged);
}

void ChatRoomController::subscribe()
{
    EventBus &bus = appEventBus();
    m_subscriptions << bus.subscribe<MentionAddedEvent>(this, [this](const MentionAddedEvent &e) {
        // A chip shows the member: its label names them from now on.
        if (mentionedIdsIn(m_text).contains(e.userId))
            m_mentions.insert(e.userId, e.nickName);
    }) << bus.subscribe<MentionRemovedEvent>(this, [this](const MentionRemovedEvent &) {
        // A member stays mentioned while a piece of theirs is in the text.
        dropAbsentMentions();
    }) << bus.subscribe<ConversationSettingsChangedEvent>(this, [this](const ConversationSettingsChangedEvent &e) {
        // The second test covers a room whose conversation has not been read: its id is still
        // empty and must not match an event with an empty id. The contact handlers below do the
        // same.
        if (e.conversation.id != m_conversation.id || m_conversation.id.isEmpty())
            return;
        m_conversation = e.conversation;
        Q_EMIT conversationChanged();
    }) << bus.subscribe<ContactInfoChangedEvent>(this, [this](const ContactInfoChangedEvent &e) {
        if (e.contact.id != m_contact.id || m_contact.id.isEmpty())
            return;
        m_contact = e.contact;
        // The rows of a private room take the peer's name and picture from the context, so a new
        // contact must be passed on to the model.
        updateContext();
        Q_EMIT contactChanged();
    }) << bus.subscribe<FriendDeletedEvent>(this, [this](const FriendDeletedEvent &e) {
        if (e.friendId != m_contact.id || m_contact.id.isEmpty())
            return;
        // Only the flag changes: the conversation and its messages stay on the page.
        m_contact.isFriend = false;
        Q_EMIT contactChanged();
    }) << bus.subscribe<UploadProgressEvent>(this, [this](const UploadProgressEvent &e) {
        // A success is the task's callback's to show (the address with it);
        // a video's cover uploads before the video and shows no progress.
        if (e.state == UploadState::success)
            return;
        // The event's key is a message id. One that is not shown here, such as an upload of
        // another room, gives -1 and is ignored.
        const int at = indexOfMessage(e.key);
        if (at < 0 || (e.state != UploadState::error && m_coverUploads.contains(e.key)))
            return;
        // A copy is changed and put back through replaceAt, since items() is read-only and the
        // view must hear of the change.
        ChatMessageItem item = m_messages.items().at(at);
        item.message.uploadProgress = e.percent;
        m_messages.replaceAt(at, std::move(item));
        if (e.state == UploadState::error)
            markUploadFailed(e.key);
    });
}

// Gathers what the rows need from the user store and the contact, for both the list and the reply
// preview. The contact's name is title(), so a remark replaces the real name.
ChatRoomContext ChatRoomController::roomContext() const
{
    ChatRoomContext context;
    context.myUserId = m_me;
    context.isGroup = m_contact.isGroup;
    context.contactAvatar = m_contact.friendAvatar;
    context.myAvatar = storedUserText(UserStoreKey::avatar);
    context.myName = storedUserText(UserStoreKey::nickName);
    context.contactName = title();
    return context;
}

void ChatRoomController::updateContext()
{
    m_messages.setContext(roomContext());
}

QString ChatRoomController::title() const
{
    return contactDisplayName(m_contact);
}

QString ChatRoomController::avatarUrl() const
{
    return serverPictureUrl(m_contact.friendAvatar);
}

QString ChatRoomController::unreadBadgeText() const
{
    return m_unread ? quorvi::unreadBadgeText(m_unread->chatUnreadCount()) : QString();
}

QVariantMap ChatRoomController::replyPreview() const
{
    if (!m_replyTarget)
        return {};
    // A throwaway model of one row gives the quoted message the same names, kinds and addresses as
    // the list, with no second set of rules to maintain.
    ChatMessagesModel one;
    one.setContext(roomContext());
    one.replaceAll({*m_replyTarget});
    return one.rowAt(0);
}

QVariantList ChatRoomController::groupRoster() const
{
    QVariantList list;
    // A member without a profile is still listed, with empty texts and hasProfile false;
    // insertMention refuses such a member.
    for (const GroupMemberRow &row : m_roster) {
        list.append(QVariantMap{{QStringLiteral("userId"), row.membership.userId},
                                {QStringLiteral("nickName"), row.profile ? row.profile->nickName : QString()},
                                {QStringLiteral("avatarUrl"),
                                 row.profile ? serverPictureUrl(row.profile->avatar) : QString()},
                                {QStringLiteral("hasProfile"), row.profile.has_value()}});
    }
    return list;
}

void ChatRoomController::setPeerTyping(bool typing)
{
    if (typing == m_peerTyping)
        return;
    m_peerTyping = typing;
    Q_EMIT peerTypingChanged();
}

// ---- delivery ----

void ChatRoomController::judge(const QList<ChatMessageItem> &items)
{
    // One clock reading serves the whole batch, so its messages are measured against the same
    // moment.
    const qint64 now = timing::nowMs();
    bool changed = false;
    for (const ChatMessageItem &item : items) {
        // Known failures are skipped, which keeps each id in the list once; judge adds ids and
        // does not take any out.
        if (m_failedIds.contains(item.message.id) || !isJudgedFailed(item.message, now))
            continue;
        m_failedIds.append(item.message.id);
        changed = true;
    }
    // One signal for the batch, and none when nothing new failed.
    if (changed)
        Q_EMIT failedMessageIdsChanged();
}

// Time alone can turn a pending message into a failed one, with no event to tell of it, so the
// shown rows are judged again each second. With no candidate the tick ends before it touches the
// model.
void ChatRoomController::judgeTick()
{
    QList<ChatMessageItem> candidates;
    for (const ChatMessageItem &item : m_messages.items())
        if (isTickCandidate(item.message, m_failedIds))
            candidates.append(item);
    if (candidates.isEmpty())
        return;
    judge(candidates);
    m_messages.setFailedIds(m_failedIds);
}

// ---- paging ----

void ChatRoomController::setLoadingOlder(bool on)
{
    if (m_loadingOlder == on)
        return;
    m_loadingOlder = on;
    Q_EMIT loadingOlderChanged();
}

QCoro::Task<> ChatRoomController::loadOlderMessages()
{
    // The loading flag keeps a second scroll to the end from reading the same page twice; an empty
    // list has no oldest message to start from.
    if (!m_db || m_loadingOlder || m_noMoreOlder || m_messages.count() == 0)
        co_return;
    setLoadingOlder(true);
    // Time and id together mark the place to read on from, as several messages can share one time.
    // They are copied because the list may change while the read is awaited.
    const QDateTime oldestTime = m_messages.items().constLast().message.createTime;
    const QString oldestId = m_messages.items().constLast().message.id;
    QUORVI_AWAIT_ALIVE(auto page, m_db->selectChannelMessagesOlder(m_channelId, oldestTime, oldestId));
    if (!page) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": an older page could not be read:" << page.errorText();
        // The flag is released but m_noMoreOlder stays false, so the page can be asked for again.
        setLoadingOlder(false);
        co_return;
    }
    // The count is taken before known messages are filtered out. If a full page holds two rows
    // already shown, fresh is two short, yet the history goes on; comparing fresh with kPageSize
    // would end the paging too early.
    const qsizetype read = page->size();
    // A message sent in the meantime, in the oldest loaded second, can come
    // back: only the ones not shown are added.
    QList<ChatMessageItem> fresh;
    for (ChatMessageItem &item : *page)
        if (!m_messages.contains(item.message.id))
            fresh.append(std::move(item));
    judge(fresh);
    m_messages.append(fresh);
    m_messages.setFailedIds(m_failedIds);
    if (read < kPageSize) {
        m_noMoreOlder = true;
        Q_EMIT noMoreOlderChanged();
    }
    setLoadingOlder(false);
}

void ChatRoomController::startLoadOlder()
{
    startInBackground(loadOlderMessages(), QStringLiteral("chat room older page"));
}

// ---- input ----

void ChatRoomController::setText(const QString &text)
{
    // An equal text stops here, so an input field that writes back what it was just given does not
    // start another round of signals.
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    onInputChanged(text);
}

void ChatRoomController::onInputChanged(const QString &text)
{
    const bool has = !text.isEmpty();
    // The member picker opens on the last character only, and only in a group: "hi @" sets the
    // trigger and "hi @a" clears it again.
    const bool trigger = m_contact.isGroup && text.endsWith(QLatin1Char('@'));
    if (has != m_hasText) {
        m_hasText = has;
        Q_EMIT hasTextChanged();
    }
    if (trigger != m_mentionTrigger) {
        m_mentionTrigger = trigger;
        Q_EMIT mentionTriggerChanged();
    }
    dropAbsentMentions();
}

// Keeps m_mentions a subset of the pieces in the text. A member mentioned twice stays until both
// pieces are gone. Erasing yields the next entry, so the loop advances in either branch.
void ChatRoomController::dropAbsentMentions()
{
    if (m_mentions.isEmpty())
        return;
    const QSet<QString> present = mentionedIdsIn(m_text);
    for (auto it = m_mentions.begin(); it != m_mentions.end();)
        it = present.contains(it.key()) ? std::next(it) : m_mentions.erase(it);
}

void ChatRoomController::insertAtCursor(const QString &piece, int selectionStart, int selectionEnd)
{
    const TextInsertion next = quorvi::insertAtCursor(m_text, selectionStart, selectionEnd, piece);
    // The cursor is stored before the text changes but announced after it, so a listener that
    // moves the cursor finds the new text in place. It is announced even when the text stays equal
    // and setText returns early.
    m_cursor = next.cursor;
    setText(next.text);
    Q_EMIT cursorPositionChanged();
}

void ChatRoomController::insertMention(const QString &userId, int selectionStart, int selectionEnd)
{
    const auto found = std::find_if(m_roster.cbegin(), m_roster.cend(),
                                    [&](const GroupMemberRow &r) { return r.membership.userId == userId; });
    // The piece is built from the nickname, so a member outside the roster or without a profile
    // cannot be mentioned.
    if (found == m_roster.cend() || !found->profile)
        return;
    const QString nickName = found->profile->nickName;
    // Noted before the text changes: setText drops mentions that have no piece, and by then the
    // new piece is already in m_text, so this one stays.
    m_mentions.insert(userId, nickName);
    insertAtCursor(mentionPiece(nickName, userId), selectionStart, selectionEnd);
}

// ---- one message ----

int ChatRoomController::indexOfMessage(const QString &messageId) const
{
    // Positions shift as messages come and go, so an index found here holds only until the next
    // change or await.
    const auto &items = m_messages.items();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).message.id == messageId)
            return int(i);
    return -1;
}

void ChatRoomController::clearReplyTarget()
{
    if (!m_replyTarget)
        return;
    m_replyTarget.reset();
    Q_EMIT replyTargetChanged();
}

QCoro::Task<bool> ChatRoomController::setReplyTarget(QString serverId)
{
    // A message without a server id cannot be named by a reply.
    if (!m_db || serverId.isEmpty())
        co_return false;
    // Read from the database and not from the list, so the target need not be among the loaded
    // pages.
    QUORVI_AWAIT_ALIVE_OR(false, auto target, m_db->selectChatRecordsJoined(serverId));
    // Covers a failed read and a message that does not exist; in both cases an earlier reply
    // target stays.
    if (!target || !*target) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": no message to reply to"
                          << (target ? QString() : target.errorText());
        co_return false;
    }
    m_replyTarget = std::move(**target);
    Q_EMIT replyTargetChanged();
    co_return true;
}

void ChatRoomController::startReply(const QString &serverId)
{
    startInBackground(withoutResult(setReplyTarget(serverId)), QStringLiteral("chat room reply"));
}

// Takes the message off the list, then out of the database, and last off the server.
QCoro::Task<bool> ChatRoomController::deleteMessage(QString messageId)
{
    if (!m_db)
        co_return false;
    QString serverId;
    // Searches again after each removal, so it ends only when no row with this id is left. The
    // server id is taken before the row goes, as it is needed further down.
    for (int at = indexOfMessage(messageId); at >= 0; at = indexOfMessage(messageId)) {
        serverId = m_messages.items().at(at).message.serverId;
        m_messages.removeAt(at);
    }
    // A reply to a message that is being deleted would point at nothing, so the target goes with
    // it.
    if (m_replyTarget && m_replyTarget->message.id == messageId)
        clearReplyTarget();
    QUORVI_AWAIT_ALIVE_OR(false, const auto deleted, m_db->deleteChatRecord(messageId));
    if (!deleted) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": deleting" << messageId << "failed:"
                          << deleted.errorText();
        co_return false;
    }
    // Only a message the server knows is deleted there; a failure there
    // is not shown and the local deletion stays.
    if (!serverId.isEmpty())
        startInBackground(deleteMessagesOnServerQuietly({serverId}), QStringLiteral("chat message delete"));
    co_return true;
}

void ChatRoomController::startDelete(const QString &messageId)
{
    startInBackground(withoutResult(deleteMessage(messageId)), QStringLiteral("chat room delete"));
}

QCoro::Task<> ChatRoomController::markVoicePlayed(QString messageId)
{
    // The row shows as heard before the database is asked. A voice message that is not in the list
    // is still marked there.
    const int at = indexOfMessage(messageId);
    if (at >= 0) {
        ChatMessageItem item = m_messages.items().at(at);
        item.message.isReadVoice = true;
        m_messages.replaceAt(at, std::move(item));
    }
    if (!m_db)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto marked, m_db->markVoiceMessageRead(messageId));
    if (!marked)
        qCWarning(lcChat) << "chat room: marking voice" << messageId << "heard failed:" << marked.errorText();
}

void ChatRoomController::startMarkVoicePlayed(const QString &messageId)
{
    startInBackground(markVoicePlayed(messageId), QStringLiteral("chat room voice heard"));
}

// ---- sending ----

ChatRecordCompanion ChatRoomController::outgoingRow(const QString &type, const QString &message) const
{
    // "none" stands for no reply. A target whose server id is empty is stored the same way, since
    // a reply can name its message only by that id.
    const QString replyId = m_replyTarget ? m_replyTarget->message.serverId : QStringLiteral("none");
    // The common base of the messages sent here. Callers change what differs: stickers and media
    // rows set uploadProgress to 0, and a text with mentions adds extend.
    ChatRecordCompanion row = chatRecordInsertCompanion(
        newMessageId(), QString(), m_me, m_contact.id, type, message, 100, QString(), QString(), 0, 0, false,
        m_channelId, replyId.isEmpty() ? QStringLiteral("none") : replyId, timing::now(), QString(), QString(),
        QString(), QString(), 1, false);
    row.uploadStatue = true;
    row.errorMsg = QString();
    return row;
}

ChatRecordCompanion ChatRoomController::outgoingMediaRow(const QString &type, const QString &message) const
{
    ChatRecordCompanion row = outgoingRow(type, message);
    row.uploadProgress = 0;
    // A group's media rows name the group.
    if (m_contact.isGroup) {
        row.groupId = m_contact.id;
        row.avatar = m_contact.friendAvatar;
        row.nickName = m_contact.friendName;
    }
    return row;
}

// The caller must have checked m_db and built the row with an id. False means that the row could
// not be stored or read back, and nothing was added to the list.
QCoro::Task<bool> ChatRoomController::storeAndShow(ChatRecordCompanion row)
{
    // Copied first because the row is moved into the insert on the next line.
    const QString id = *row.id;
    QUORVI_AWAIT_ALIVE_OR(false, const auto inserted, m_db->insertTableRow(std::move(row)));
    if (!inserted) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": storing a message failed:" << inserted.errorText();
        co_return false;
    }
    // Read back so that the list shows the record as the database holds it, including what the
    // companion left out.
    QUORVI_AWAIT_ALIVE_OR(false, auto stored, m_db->getChatRecordById(id));
    if (!stored) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": reading the sent message failed:" << stored.errorText();
        co_return false;
    }
    ChatMessageItem item;
    item.message = std::move(*stored);
    // Takes the quote from the current target, so the target may be cleared only after this;
    // runSendHook does that.
    if (m_replyTarget)
        item.reply = m_replyTarget->message;
    m_messages.prepend(std::move(item));
    Q_EMIT messageSent(id);
    co_return true;
}

void ChatRoomController::runSendHook(const QString &messageId)
{
    // A group without an own profile stops before the reply target is cleared, so the reply stays
    // ready along with the text. A private room clears it either way.
    if (m_contact.isGroup) {
        if (!hasOwnProfileForSend())
            return;
        clearReplyTarget();
        sendGroupChatMessage(messageId);
    } else {
        clearReplyTarget();
        sendPrivateChatMessage(messageId);
    }
}

QCoro::Task<bool> ChatRoomController::sendTextMessage()
{
    // m_sending rejects a second send, such as a double click, while the first is still being
    // stored.
    if (!m_db || !m_found || m_sending)
        co_return false;
    const QString typed = m_text;
    // Trimming serves the test only: "   " is refused, but " hi " is stored with its spaces.
    if (typed.trimmed().isEmpty()) {
        showErrorToast(translate(QStringLiteral("chat_emptyMsgErrorTip")));
        co_return false;
    }
    dropAbsentMentions();
    ChatRecordCompanion row = outgoingRow(QStringLiteral("text"), typed);
    if (!m_mentions.isEmpty()) {
        ChatMentionList list;
        QStringList ids = m_mentions.keys();
        // Sorted by user id, so the same mentions give the same extend text whatever order the
        // keys come in.
        std::sort(ids.begin(), ids.end());
        for (const QString &userId : std::as_const(ids))
            list.at.append(ChatMention{userId, m_mentions.value(userId)});
        row.extend = list.toExtendText();
    }
    const QString id = *row.id;
    m_sending = true;
    Q_EMIT sendingChanged();
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    // Released before the result is looked at, so a failed store does not block the next send. The
    // text is then still in the input.
    m_sending = false;
    Q_EMIT sendingChanged();
    if (!shown || !*shown)
        co_return false;
    // The same condition on which runSendHook returns early for a group; the two must stay alike.
    const bool stops = m_contact.isGroup && !hasOwnProfileForSend();
    runSendHook(id);
    // A group send that stops before its hook keeps the text.
    if (!stops) {
        // The mentions and cursor are reset before the text, so that listeners to the text signals
        // already see the cleared state.
        m_mentions.clear();
        m_cursor = 0;
        setText(QString());
        Q_EMIT cursorPositionChanged();
    }
    co_return true;
}

QCoro::Task<bool> ChatRoomController::sendStickerMessage(QString name)
{
    // Only listed names are accepted; contentKindOf would show another one as an error.
    if (!m_db || !m_found || !stickerNames().contains(name))
        co_return false;
    ChatRecordCompanion row = outgoingRow(QStringLiteral("sticker"), name);
    row.uploadProgress = 0;
    const QString id = *row.id;
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    if (!shown || !*shown)
        co_return false;
    // The hook is the last step here: text and mentions in the input survive a sticker.
    runSendHook(id);
    co_return true;
}

QCoro::Task<bool> ChatRoomController::sendContactCard(QString avatar, QString id, bool isGroup, QString nickname)
{
    if (!m_db || !m_found || id.isEmpty())
        co_return false;
    // The fourth value records the signed-in user as the one who shares the card.
    const ContactCard card{id, avatar, nickname, m_me};
    ChatRecordCompanion row =
        outgoingRow(isGroup ? QStringLiteral("groupCard") : QStringLiteral("privateCard"), card.toJsonText());
    const QString messageId = *row.id;
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    if (!shown || !*shown)
        co_return false;
    runSendHook(messageId);
    // Unlike a sticker, a sent card also empties the input.
    m_mentions.clear();
    setText(QString());
    co_return true;
}

void ChatRoomController::startSendText()
{
    startInBackground(withoutResult(sendTextMessage()), QStringLiteral("chat room send"));
}

void ChatRoomController::startSendSticker(const QString &name)
{
    startInBackground(withoutResult(sendStickerMessage(name)), QStringLiteral("chat room sticker"));
}

void ChatRoomController::startSendContactCard(const QString &avatar, const QString &id, bool isGroup,
                                              const QString &nickname)
{
    startInBackground(withoutResult(sendContactCard(avatar, id, isGroup, nickname)),
                      QStringLiteral("chat room card"));
}

void ChatRoomController::openContactPage() const
{
    if (m_contact.id.isEmpty())
        return;
    // Not sent through the free function of the same name, because that one passes openedFromChat
    // as false and the pages opened from here get true.
    if (m_contact.isGroup)
        openRouteOrStayTuned(QString::fromLatin1(chatroute::GroupHome),
                             {{QStringLiteral("groupId"), m_contact.id}, {QStringLiteral("openedFromChat"), true}});
    else
        openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                             {{QStringLiteral("userId"), m_contact.id}, {QStringLiteral("openedFromChat"), true}});
}

void ChatRoomController::openTextTarget(const QString &target) const
{
    // A mention is tried first; only a target that names no user is read as a web address.
    const QString userId = TextMarkup::mentionUserId(target);
    if (!userId.isEmpty()) {
        openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                             {{QStringLiteral("userId"), userId}, {QStringLiteral("openedFromChat"), false}});
        return;
    }
    const QUrl url(target);
    // Other schemes open nothing, so a "file:" or "mailto:" target in a message has no effect.
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        openHomePage(QString::fromLatin1(homepage::InAppWebPage),
                     {{QStringLiteral("url"), target}, {QStringLiteral("withSession"), false},
                      {QStringLiteral("allowExternal"), false}});
}

void ChatRoomController::openCard(const QString &id, bool isGroup) const
{
    // The qualifier is needed: inside the class the plain name means the member, which takes no
    // arguments and opens the room's own contact.
    if (!id.isEmpty())
        quorvi::openContactPage(id, isGroup);
}

void ChatRoomController::openSender(const QString &senderId) const
{
    if (!senderId.isEmpty())
        openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                             {{QStringLiteral("userId"), senderId}, {QStringLiteral("openedFromChat"), true}});
}

void ChatRoomController::openMedia(const QString &messageId) const
{
    // Only images and videos open a viewer; other kinds and unknown ids do nothing.
    const int at = indexOfMessage(messageId);
    if (at < 0)
        return;
    // The addresses as the bubble shows them: the model's rules of which
    // address a page may load.
    const QModelIndex index = m_messages.index(at);
    const QString kind = m_messages.data(index, ChatMessagesModel::KindRole).toString();
    if (kind == QLatin1String("image")) {
        const QString picture = m_messages.data(index, ChatMessagesModel::PictureUrlRole).toString();
        // Empty while an own picture is still uploading, as the model gives server addresses only;
        // the tap then opens nothing.
        if (!picture.isEmpty())
            AppNavigator::instance()->pushPage(
                moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("components/ImageViewPage.qml")),
                {{QStringLiteral("image"), picture}}, QStringLiteral("ImageViewPage"));
    } else if (kind == QLatin1String("video")) {
        const QString source = m_messages.data(index, ChatMessagesModel::MediaUrlRole).toString();
        if (!source.isEmpty())
            AppNavigator::instance()->pushPage(
                moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/MediaPreviewPage.qml")),
                {{QStringLiteral("url"), source}}, QStringLiteral("MediaPreviewPage"));
    }
}

void ChatRoomController::copyText(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
        showToast(translate(QStringLiteral("CopySuccess")));
    }
}

QVariantList ChatRoomController::stickers() const
{
    QVariantList list;
    // Offers the same list that sendStickerMessage checks against, so each sticker shown here can
    // be sent.
    for (const QString &name : stickerNames())
        list.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("url"), stickerPictureUrl(name)}});
    return list;
}

} // namespace quorvi
