/*
 * Loads a group's homepage from the server, lines it up with the rows stored on the device and
 * carries out the actions offered on it. loadGroupHome() fills the homepage, group row,
 * conversation and media fields step by step, signalling as parts arrive, and the getters work out
 * their values from those fields on demand. The conversation id is built during that load too, so
 * pinning, muting, opening the chat and reading the gallery depend on a load having come that far.
 * The start...() methods hand the coroutines to startInBackground(), so their callers do not wait
 * for a result.
 */
#include "grouphomecontroller.h"

#include "apierror.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "chatids.h"
#include "chatpages.h"
#include "chatsyncservice.h"
#include "eventbus.h"
#include "groupapi.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "timing.h"
#include "userstore.h"
#include "webaddress.h"

#include <QVariantMap>

namespace quorvi {

namespace {

// Gives an empty id when no UserStore is registered; loadGroupHome() passes the result on to
// buildChannelId() as it is.
QString signedInUserId()
{
    UserStore *users = locator().isRegistered<UserStore>() ? locator().find<UserStore>() : nullptr;
    return users ? users->readUserValueOrSignOut(userStoreKeyText(UserStoreKey::id)) : QString();
}

// The message a failed load shows under the empty text: the server's own
// for a refusal, else the failure's.
QString failureText(const AwaitedFailure &failure)
{
    if (const ApiError *api = failure.errorAs<ApiError>())
        return api->msg;
    return failure.errorText();
}

// The answer of a request the page does not show, logged when it was not
// accepted.
void logAnswer(const char *what, const QString &groupId, const GroupActionReply &reply)
{
    if (!reply.accepted())
        qCWarning(lcChat) << what << groupId << "refused:" << reply.code << reply.message;
}

// Sends the mute switch to the server; its answer changes nothing here.
QCoro::Task<> sendMutePush(QString groupId)
{
    // The group id was taken by value and lives in the coroutine's frame, so the push does not
    // depend on the controller. A thrown failure ends in the log, because nobody waits for this
    // task.
    try {
        const GroupActionReply reply = co_await muteGroupPush(groupId);
        logAnswer("group mute push", groupId, reply);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "group mute push" << groupId << "failed:" << e.what();
    }
}

} // namespace

// Built once and handed out by reference. The newest three, the count and the gallery pages pass
// this same list, which keeps the number in step with what the gallery can show.
const QStringList &GroupHomeController::mediaTypes()
{
    static const QStringList types{QStringLiteral("video"), QStringLiteral("image")};
    return types;
}

// The message text is the address of the medium itself. An image serves as its own thumbnail,
// while another type takes mediaCoverUrl: a video with text "v.mp4" and cover "c.jpg" gets its url
// from the first and its thumbnailUrl from the second.
MediaItem groupMediaItem(const ChatRecordData &message)
{
    const bool image = message.type == QLatin1String("image");
    return MediaItem{message.id, serverPictureUrl(message.message),
                     serverPictureUrl(image ? message.message : message.mediaCoverUrl), message.type};
}

GroupHomeController::GroupHomeController(QString groupId, bool openedFromChat, QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId)), m_openedFromChat(openedFromChat)
{
    // Without a registered database m_db stays null, which the methods using it test before their
    // first query.
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupHomeController::start()
{
    // m_started is not set back, so a second start() does nothing; reload() goes around this test
    // and starts a new load each time.
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadGroupHome(), QStringLiteral("group home ") + m_groupId);
}

void GroupHomeController::reload()
{
    startInBackground(loadGroupHome(), QStringLiteral("group home ") + m_groupId);
}

// Compares both texts, so a new error under an unchanged "error" status is still signalled.
// Leaving out the second argument clears the error text of an earlier failure.
void GroupHomeController::setStatus(const QString &status, const QString &error)
{
    if (m_status == status && m_errorText == error)
        return;
    m_status = status;
    m_errorText = error;
    Q_EMIT statusChanged();
}

QCoro::Task<> GroupHomeController::loadGroupHome()
{
    // Each load takes the next number and compares it after each wait. If a load holding 1 is
    // still waiting when reload() raises the counter to 2, it finds 1 != 2 on resuming and leaves
    // without touching fields or status.
    const quint64 ticket = ++m_loadTicket;
    const auto superseded = [this, ticket] { return ticket != m_loadTicket; };
    if (!m_db || m_groupId.isEmpty()) {
        setStatus(QStringLiteral("error"));
        co_return;
    }

    QUORVI_AWAIT_ALIVE(const auto fetched, fetchGroupHomepage(m_groupId));
    if (superseded())
        co_return;
    if (!fetched) {
        qCWarning(lcChat) << "group home" << m_groupId << ": the homepage could not be read:" << fetched.errorText();
        setStatus(QStringLiteral("error"), failureText(fetched));
        co_return;
    }
    // Two levels are unwrapped here: the call itself may have failed (handled above), or it
    // succeeded and brought no homepage. Only the second case counts as "empty".
    if (!*fetched) {
        setStatus(QStringLiteral("empty"));
        co_return;
    }
    m_homepage = **fetched;
    m_conversationId = buildChannelId(signedInUserId(), m_groupId);
    // Signalled before the local reads, so the page can show the server's data without waiting for
    // the database.
    Q_EMIT homepageChanged();

    // Shared ending for the local steps: the step's name goes to the log only, the error text also
    // to the page. What was loaded before the failing step is kept.
    const auto failed = [this](const char *step, const QString &error) {
        qCWarning(lcChat) << "group home" << m_groupId << ":" << step << "failed:" << error;
        setStatus(QStringLiteral("error"), error);
    };

    QUORVI_AWAIT_ALIVE(const auto row, m_db->getFriendInfoById(m_groupId));
    if (superseded())
        co_return;
    if (!row)
        co_return failed("reading the group", row.errorText());
    m_groupRow = *row;
    // Signalled again because displayName() prefers the remark of the row just read.
    Q_EMIT homepageChanged();

    if (!m_conversationId.isEmpty()) {
        QUORVI_AWAIT_ALIVE(const auto conversation, m_db->getConversationById(m_conversationId));
        if (superseded())
            co_return;
        if (!conversation)
            co_return failed("reading the conversation", conversation.errorText());
        if (*conversation) {
            m_conversation = *conversation;
        } else if (m_groupRow) {
            // Only a group stored on this device gets a new conversation row; for a group merely
            // looked at, m_conversation is left as it was and nothing is written.
            QUORVI_AWAIT_ALIVE(const auto made,
                               m_db->insertTableRow(chatSnapInfoInsertCompanion(
                                   m_conversationId, m_groupId, QString(),
                                   QDateTime::fromMSecsSinceEpoch(timing::nowMs()))));
            if (superseded())
                co_return;
            if (!made)
                co_return failed("making the conversation", made.errorText());
            // Read back instead of assembled here, so m_conversation holds the row as the database
            // has it.
            QUORVI_AWAIT_ALIVE(const auto again, m_db->getConversationById(m_conversationId));
            if (superseded())
                co_return;
            if (!again)
                co_return failed("reading the conversation", again.errorText());
            m_conversation = *again;
        }
        Q_EMIT conversationChanged();
    }

    // A group without a stored row is finished at this point: there is no roster to pull, no media
    // to read and no row to update.
    if (!m_groupRow) {
        setStatus(QStringLiteral("success"));
        co_return;
    }

    if (locator().isRegistered<ChatSyncService>())
        locator().find<ChatSyncService>()->startGroupMembersSync(m_groupId);

    QUORVI_AWAIT_ALIVE(const auto media, m_db->selectChannelMediaPage(m_conversationId, 3, mediaTypes()));
    if (superseded())
        co_return;
    if (!media)
        co_return failed("reading the media", media.errorText());
    QUORVI_AWAIT_ALIVE(const auto count, m_db->countChannelMedia(m_conversationId, mediaTypes()));
    if (superseded())
        co_return;
    if (!count)
        co_return failed("counting the media", count.errorText());
    // Both results are taken over together, after the second query succeeded, so the tiles and the
    // number change under one signal. With 57 stored items the page gets 3 tiles and the count 57.
    m_latestMedia = *media;
    m_mediaCount = *count;
    Q_EMIT mediaChanged();

    // Carries over only what the homepage knows. The remark is not among these columns, as it is
    // the local name that displayName() puts first.
    FriendInfoCompanion update;
    update.friendAvatar = m_homepage->groupAvatar;
    update.friendName = m_homepage->groupName;
    update.friendDescription = m_homepage->description;
    update.groupCount = m_homepage->count;
    update.joinApproval = m_homepage->joinApproval;
    update.privateChatApproval = m_homepage->privateChatApproval;
    update.canJoin = m_homepage->canJoin;
    QUORVI_AWAIT_ALIVE(const auto updated, m_db->updateFriendInfoColumns(m_groupId, update));
    if (superseded())
        co_return;
    if (!updated)
        co_return failed("updating the group", updated.errorText());
    QUORVI_AWAIT_ALIVE(const auto reread, m_db->getFriendInfoById(m_groupId));
    if (superseded())
        co_return;
    if (!reread)
        co_return failed("reading the group", reread.errorText());
    m_groupRow = *reread;
    Q_EMIT homepageChanged();
    // Fired after the update was stored and read again, so a listener that turns to the database
    // finds the new values.
    fireEvent(GroupInfoRefreshedEvent{});
    setStatus(QStringLiteral("success"));
}

QString GroupHomeController::displayName() const
{
    if (m_groupRow && !m_groupRow->remark.isEmpty())
        return m_groupRow->remark;
    return m_homepage ? m_homepage->groupName : QString();
}

QString GroupHomeController::groupAvatar() const
{
    return m_homepage ? serverPictureUrl(m_homepage->groupAvatar) : QString();
}

QString GroupHomeController::description() const
{
    return m_homepage ? m_homepage->description : QString();
}

int GroupHomeController::memberCount() const
{
    return m_homepage ? int(m_homepage->count) : 0;
}

// mid() returns what there is when the list has fewer than four entries, so a small group needs no
// special case.
QVariantList GroupHomeController::memberPreview() const
{
    QVariantList out;
    if (!m_homepage)
        return out;
    for (const GroupHomepageMember &m : m_homepage->memberList.mid(0, 4))
        out.append(QVariantMap{{QStringLiteral("userId"), m.userId},
                               {QStringLiteral("nickName"), m.nickName},
                               {QStringLiteral("avatarUrl"), serverPictureUrl(m.avatar)}});
    return out;
}

// Counts from the homepage's total, not from the length of memberList, and the 4 must match the
// preview's limit. A count of 10 gives 6; a count of 4 or less gives 0.
int GroupHomeController::moreMembers() const
{
    return m_homepage && m_homepage->count > 4 ? int(m_homepage->count - 4) : 0;
}

QVariantList GroupHomeController::latestMedia() const
{
    QVariantList out;
    for (const ChatRecordData &m : m_latestMedia) {
        const MediaItem item = groupMediaItem(m);
        // A tile without its own picture shows the cover.
        const QString tile = item.thumbnailUrl.isEmpty() ? serverPictureUrl(m.mediaCoverUrl) : item.thumbnailUrl;
        out.append(QVariantMap{{QStringLiteral("id"), item.id},
                               {QStringLiteral("type"), item.type},
                               {QStringLiteral("url"), item.url},
                               {QStringLiteral("thumbnailUrl"), tile}});
    }
    return out;
}

void GroupHomeController::setJoinBusy(bool busy)
{
    if (m_joinBusy == busy)
        return;
    m_joinBusy = busy;
    Q_EMIT joinBusyChanged();
}

// Chooses between two ways to the same request. With approval only the signal goes out, and
// m_joinBusy stays false until the page comes back with a message.
void GroupHomeController::applyToJoinGroup()
{
    if (!m_homepage || m_joinBusy || !m_homepage->canJoin)
        return;
    if (m_homepage->joinApproval)
        Q_EMIT joinMessageRequested();
    else
        startJoinGroup(QString());
}

QCoro::Task<> GroupHomeController::joinGroup(QString message)
{
    // Tested again here because the message dialog reaches this method without passing through
    // applyToJoinGroup().
    if (m_joinBusy)
        co_return;
    setJoinBusy(true);
    QUORVI_AWAIT_ALIVE(const auto reply, sendGroupJoinRequest(m_groupId, message));
    // Released before the reply is looked at, so a failure and a refusal free the button as well.
    // The homepage fields are not changed by the answer; isInGroup() follows with the next load.
    setJoinBusy(false);
    if (!reply)
        qCWarning(lcChat) << "group join request" << m_groupId << "failed:" << reply.errorText();
    else
        logAnswer("group join request", m_groupId, *reply);
}

void GroupHomeController::startJoinGroup(const QString &message)
{
    startInBackground(joinGroup(message), QStringLiteral("group join ") + m_groupId);
}

// Does the work for both switches: pin true flips isFixedTop, pin false flips isMute. Without a
// loaded conversation there is nothing to flip and it returns at once.
QCoro::Task<> GroupHomeController::flipConversation(bool pin)
{
    if (!m_db || !m_conversation)
        co_return;
    const ChatSnapInfoData copy = pin ? copyChatSnapshotWith(*m_conversation, !m_conversation->isFixedTop)
                                      : copyChatSnapshotWith(*m_conversation, {}, !m_conversation->isMute);
    // The page shows the flipped switch before the database has answered. The local copy is used
    // from here on, since m_conversation may be replaced by a load during the wait.
    m_conversation = copy;
    Q_EMIT conversationChanged();
    if (pin) {
        QUORVI_AWAIT_ALIVE(const auto stored, m_db->setConversationPinned(copy.id, copy.isFixedTop));
        if (!stored) {
            qCWarning(lcChat) << "group home" << m_groupId << ": the pin could not be stored:" << stored.errorText();
            co_return;
        }
    } else {
        QUORVI_AWAIT_ALIVE(const auto stored, m_db->setConversationMuted(copy.id, copy.isMute));
        if (!stored) {
            qCWarning(lcChat) << "group home" << m_groupId << ": the mute could not be stored:" << stored.errorText();
            co_return;
        }
    }
    // Reached only when the switch was stored, so neither listeners nor the server hear of a
    // change the database did not take.
    fireEvent(ConversationSettingsChangedEvent{copy});
    if (!pin)
        startInBackground(sendMutePush(m_groupId), QStringLiteral("group mute push"));
    setStatus(QStringLiteral("success"));
}

QCoro::Task<> GroupHomeController::toggleGroupPin()
{
    return flipConversation(true);
}

QCoro::Task<> GroupHomeController::toggleGroupMute()
{
    return flipConversation(false);
}

void GroupHomeController::startTogglePin()
{
    startInBackground(toggleGroupPin(), QStringLiteral("group pin"));
}

void GroupHomeController::startToggleMute()
{
    startInBackground(toggleGroupMute(), QStringLiteral("group mute"));
}

// The row is read only to make sure it exists; openConversation() gets the id alone. Before a load
// has built m_conversationId this does nothing.
QCoro::Task<> GroupHomeController::openGroupChat()
{
    if (!m_db || m_conversationId.isEmpty())
        co_return;
    QUORVI_AWAIT_ALIVE(const auto row, m_db->selectChatSnapshotByChannelAnyVisibility(m_conversationId));
    if (!row) {
        qCWarning(lcChat) << "group home" << m_groupId << ": the conversation could not be read:" << row.errorText();
        co_return;
    }
    if (*row)
        openConversation(m_conversationId);
}

void GroupHomeController::startOpenGroupChat()
{
    startInBackground(openGroupChat(), QStringLiteral("group chat open"));
}

QCoro::Task<QList<MediaItem>> GroupHomeController::loadGroupMediaFirstPage()
{
    QList<MediaItem> items;
    if (!m_db)
        co_return items;
    QUORVI_AWAIT_ALIVE_OR(items, const auto page, m_db->selectChannelMediaPage(m_conversationId, 20, mediaTypes()));
    // Passes the failure on to the caller as an exception, so it can be told apart from an empty
    // list, which means there are no media.
    if (!page)
        page.rethrow();
    for (const ChatRecordData &m : *page)
        items.append(groupMediaItem(m));
    co_return items;
}

// messageId marks the place to continue from: the model's second loader passes it in as the last
// item it has.
QCoro::Task<QList<MediaItem>> GroupHomeController::loadGroupMediaBefore(QString messageId)
{
    QList<MediaItem> items;
    if (!m_db)
        co_return items;
    QUORVI_AWAIT_ALIVE_OR(items, const auto page,
                          m_db->selectChannelMediaRecords(m_conversationId, messageId, mediaTypes()));
    if (!page)
        page.rethrow();
    for (const ChatRecordData &m : *page)
        items.append(groupMediaItem(m));
    co_return items;
}

MediaGridModel *GroupHomeController::makeMediaGridModel()
{
    // The gallery page owns it; the loaders end quietly once this page went.
    QPointer<GroupHomeController> self(this);
    auto *model = new MediaGridModel(
        [self]() -> QCoro::Task<QList<MediaItem>> {
            if (!self)
                co_return QList<MediaItem>();
            co_return co_await self->loadGroupMediaFirstPage();
        },
        [self](QString last) -> QCoro::Task<QList<MediaItem>> {
            if (!self)
                co_return QList<MediaItem>();
            co_return co_await self->loadGroupMediaBefore(std::move(last));
        });
    return model;
}

} // namespace quorvi
