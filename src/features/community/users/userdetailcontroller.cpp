/*
 * Runs another user's page: the profile from the server, for a friend also the stored contact,
 * conversation and recent media, and the actions on them. loadUserDetail fetches the profile and
 * readLocalFriendData adds what the chat store knows; both compare their number with m_request and
 * stop when it has moved on. The actions wait for the server or the store before they change what
 * the page shows, and busy flags keep a second one from starting meanwhile. Slots start the
 * coroutines in the background, and onInit starts the first load.
 */
#include "userdetailcontroller.h"

#include "apierror.h"
#include "apiprovider.h"
#include "applogger.h"
#include "appnavigator.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "chatids.h"
#include "chatpages.h"
#include "communityevents.h"
#include "eventbus.h"
#include "homepages.h"
#include "liveawait.h"
#include "mediagridmodel.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socialapi.h"
#include "storekeys.h"
#include "timing.h"
#include "translationtable.h"
#include "userpages.h"
#include "userstore.h"

namespace quorvi {

namespace {

// The tiles, their count and the gallery's queries all filter by this list. If they differed, the
// number on the last tile would not fit what the gallery holds.
const QStringList kMediaTypes{QStringLiteral("video"), QStringLiteral("image")};
constexpr int kRecentTiles = 3;
constexpr int kGalleryPage = 20;

// Empty when no UserStore is registered or it holds no id; callers have to treat that as nobody
// being signed in.
QString signedInUserId()
{
    const UserStore *users = locator().isRegistered<UserStore>() ? locator().find<UserStore>() : nullptr;
    return users ? users->readUserValue<QString>(UserStoreKey::id).value_or(QString()) : QString();
}

// Lets a slot start a coroutine whose answer it does not need; the task moved in lives as long as
// this one runs.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

QCoro::Task<> followWithoutResult(QCoro::Task<std::optional<bool>> task)
{
    co_await std::move(task);
}

QList<MediaItem> mediaItemsOf(const QList<ChatRecordData> &rows)
{
    QList<MediaItem> items;
    items.reserve(rows.size());
    for (const ChatRecordData &row : rows)
        items.append(mediaItemFromChatRecord(row));
    return items;
}

// The gallery's loaders own nothing of the page: they read the store the
// session had when the gallery opened, if it is still there.
QCoro::Task<QList<MediaItem>> galleryFirstPage(QPointer<ChatDatabase> db, QString channelId)
{
    // The pointer turns null when the database object is deleted, which can happen while a gallery
    // is open. That case and a failed read both end as an empty page.
    if (!db)
        co_return {};
    QUORVI_AWAIT_ALIVE_FOR(db.data(), {}, const auto rows, db->selectChannelMediaPage(channelId, kGalleryPage, kMediaTypes));
    if (!rows) {
        qCWarning(lcCommunity) << "user media:" << channelId << rows.errorText();
        co_return {};
    }
    co_return mediaItemsOf(*rows);
}

// Continues from lastId, the record the gallery names as its last. kGalleryPage limits the first
// page's query alone; this one is given no size.
QCoro::Task<QList<MediaItem>> galleryOlderPage(QPointer<ChatDatabase> db, QString channelId, QString lastId)
{
    if (!db)
        co_return {};
    QUORVI_AWAIT_ALIVE_FOR(db.data(), {}, const auto rows, db->selectChannelMediaRecords(channelId, lastId, kMediaTypes));
    if (!rows) {
        qCWarning(lcCommunity) << "user media:" << channelId << rows.errorText();
        co_return {};
    }
    co_return mediaItemsOf(*rows);
}

} // namespace

UserDetailController::UserDetailController(QString userId, bool openedFromChat, QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_userId(std::move(userId)), m_openedFromChat(openedFromChat)
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
    // Has to be set before the two lines below, which both use it.
    m_myUserId = signedInUserId();
    // The emptiness test keeps two missing ids from counting as the same person.
    m_viewingSelf = !m_myUserId.isEmpty() && m_myUserId == m_userId;
    m_channelId = buildChannelId(m_myUserId, m_userId);
    // A post of this user deleted on another page (his flash feed above
    // this one): the Article figure follows without a reload.
    appEventBus().subscribe<PostDeletedEvent>(this, [this](const PostDeletedEvent &e) {
        // The author is compared with the id the page was opened with and with the one in the
        // profile, as either may be the id the event carries. An event without an author is
        // ignored.
        if (!m_profile || e.authorId.isEmpty() || (e.authorId != m_userId && e.authorId != m_profile->id))
            return;
        // Stops at 0, so a deletion the loaded figure already reflects cannot make it negative.
        m_profile->articleNumber = std::max(0, m_profile->articleNumber - 1);
        Q_EMIT changed();
    });
}

void UserDetailController::onInit()
{
    m_status = LoadStatus::loading;
    reload();
}

// An empty map until a profile has been loaded. titleIcon is added by hand because
// SocialUserInfo::toJson leaves it out.
QVariantMap UserDetailController::profileView() const
{
    if (!m_profile)
        return {};
    QVariantMap view = m_profile->toJson().toVariantMap();
    view.insert(QStringLiteral("titleIcon"), m_profile->titleIcon);
    return view;
}

// The remark stored for a contact wins over the nickname; without either the name is empty.
QString UserDetailController::displayName() const
{
    if (m_friendRow && !m_friendRow->remark.isEmpty())
        return m_friendRow->remark;
    return m_profile ? m_profile->nickName : QString();
}

// Builds the tiles anew from the recent rows on each call, none while mediaShown() is false.
QVariantList UserDetailController::mediaTiles() const
{
    QVariantList tiles;
    if (!mediaShown())
        return tiles;
    const int shown = int(std::min<qsizetype>(m_recentMedia.size(), kRecentTiles));
    for (int i = 0; i < shown; ++i) {
        const ChatRecordData &row = m_recentMedia.at(i);
        // Only the last tile can stand for the rest. With 10 media records and 3 tiles it gets
        // more = 7; with exactly 3 records every tile has 0.
        const bool standsForRest = i == shown - 1 && m_mediaCount > kRecentTiles;
        tiles.append(QVariantMap{{QStringLiteral("id"), row.id},
                                 {QStringLiteral("source"), mediaTileSource(row)},
                                 {QStringLiteral("url"), row.message},
                                 {QStringLiteral("type"), row.type},
                                 {QStringLiteral("more"), standsForRest ? int(m_mediaCount - kRecentTiles) : 0}});
    }
    return tiles;
}

// Signals only when the value changes, so a caller that has changed other fields as well emits
// changed() itself.
void UserDetailController::setLoading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    Q_EMIT changed();
}

// Takes the flag by reference, so the follow, friend and conversation flags share one setter and
// one signal.
void UserDetailController::setBusy(bool &flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    Q_EMIT busyChanged();
}

QCoro::Task<> UserDetailController::loadUserDetail()
{
    // Gives this load its number. If load 4 is waiting when a reload takes 5, the answer to 4
    // finds 4 != 5 and leaves everything, the loading flag included, to load 5.
    const quint64 request = ++m_request;
    setLoading(true);
    auto call = fetchUserHomepage(*m_api, IdRequest{m_userId});
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    if (request != m_request)
        co_return; // a newer load is on its way
    if (!reply || !reply->data) {
        const ApiError *error = reply.errorAs<ApiError>();
        qCWarning(lcCommunity) << "user page" << m_userId << "failed:" << (reply ? QStringLiteral("no data") : reply.errorText());
        // The server's own message is preferred; without one a translated general text is shown. A
        // profile loaded earlier stays in place.
        m_errorText = error && !error->msg.isEmpty() ? error->msg : translate(QStringLiteral("api_unknownResponse"));
        setLoading(false);
        Q_EMIT changed();
        co_return;
    }
    m_profile = socialUserInfoFrom(*reply->data);
    m_errorText.clear();
    // Signals before the store is read, so the profile can appear without waiting for the local
    // data.
    Q_EMIT changed();
    // The contact, conversation and media are read just for a friend, and loading stays on until
    // that is done.
    if (m_profile->isFriend) {
        QUORVI_AWAIT_ALIVE(const auto local, readLocalFriendData(request));
    }
    // The number may have moved during the local reads, by a newer load or by removeFriend; the
    // flag is then no longer this load's to lower.
    if (request == m_request)
        setLoading(false);
}

// Reads contact, conversation and media in turn and writes the profile back to the contact. It
// runs under the number of the load that called it and checks it after awaits, before touching the
// page's fields. m_profile must be set, as loadUserDetail does before the call.
QCoro::Task<> UserDetailController::readLocalFriendData(quint64 request)
{
    if (!m_db || m_channelId.isEmpty())
        co_return;
    QUORVI_AWAIT_ALIVE(const auto row, m_db->getFriendInfoById(m_userId));
    if (request != m_request)
        co_return;
    if (!row) {
        qCWarning(lcCommunity) << "user page: the contact" << m_userId << "could not be read:" << row.errorText();
        co_return;
    }
    // The read succeeded, but the row itself may be absent: the server can name a friend this
    // store has no contact for. The field is then empty.
    m_friendRow = *row;
    QUORVI_AWAIT_ALIVE(const auto snapshot, m_db->getConversationById(m_channelId));
    if (request != m_request)
        co_return;
    if (!snapshot) {
        qCWarning(lcCommunity) << "user page: the conversation" << m_channelId << "could not be read:" << snapshot.errorText();
        co_return;
    }
    // Two layers: the test above asks whether the read worked, this one whether a conversation
    // exists.
    if (*snapshot) {
        m_chatSnapshot = **snapshot;
    } else if (m_friendRow) {
        // A friend without a conversation here yet: make it, so the friend
        // actions have one to pin, mute and open.
        QUORVI_AWAIT_ALIVE(const auto made, m_db->insertTableRow(chatSnapInfoInsertCompanion(
                                                 m_channelId, m_userId, QString(), timing::now())));
        if (!made)
            qCWarning(lcCommunity) << "user page: the conversation" << m_channelId << "could not be made:" << made.errorText();
        // Reads the store again instead of building the row here, even after a failed insert, so
        // the page holds what is really stored or keeps what it had.
        QUORVI_AWAIT_ALIVE(const auto again, m_db->getConversationById(m_channelId));
        if (request != m_request)
            co_return;
        if (again && *again)
            m_chatSnapshot = **again;
    }
    Q_EMIT changed();
    // Without a stored contact there is no row to update and no media is read, so the work ends
    // here.
    if (!m_friendRow) {
        m_status = LoadStatus::success;
        co_return;
    }
    QUORVI_AWAIT_ALIVE(const auto recent, m_db->selectChannelMediaPage(m_channelId, kRecentTiles, kMediaTypes));
    QUORVI_AWAIT_ALIVE(const auto count, m_db->countChannelMedia(m_channelId, kMediaTypes));
    if (request != m_request)
        co_return;
    // Rows and count are replaced together or not at all, because mediaTiles() subtracts the
    // number of tiles from the count and needs both from the same reading.
    if (recent && count) {
        m_recentMedia = *recent;
        m_mediaCount = *count;
    } else {
        qCWarning(lcCommunity) << "user page: the media of" << m_channelId << "could not be read";
    }
    Q_EMIT changed();

    // The contact row follows the profile. The stored e-mail stays: the
    // profile carries none, and the sync's address must not be blanked.
    FriendInfoCompanion values;
    // The remark is not among these values either, so the name the user gave this friend is not
    // replaced by the nickname.
    values.friendAvatar = m_profile->avatar;
    values.friendName = m_profile->nickName;
    values.gender = m_profile->gender;
    values.friendDescription = m_profile->description;
    values.isFriend = m_profile->isFriend;
    QUORVI_AWAIT_ALIVE(const auto updated, m_db->updateFriendInfoColumns(m_userId, values));
    if (!updated)
        qCWarning(lcCommunity) << "user page: the contact" << m_userId << "could not be updated:" << updated.errorText();
    // The row is read back so that m_friendRow, which displayName() uses, matches the store after
    // the update.
    QUORVI_AWAIT_ALIVE(const auto fresh, m_db->getFriendInfoById(m_userId));
    if (request != m_request)
        co_return;
    if (fresh && *fresh)
        m_friendRow = **fresh;
    Q_EMIT changed();
}

void UserDetailController::reload()
{
    startInBackground(loadUserDetail(), QStringLiteral("user page"));
}

// Uses the gallery's own loader with this page's store and conversation; a failed read gives an
// empty list.
QCoro::Task<QList<MediaItem>> UserDetailController::loadRecentUserMedia()
{
    QUORVI_AWAIT_ALIVE_OR({}, auto items, galleryFirstPage(m_db, m_channelId));
    co_return items ? *items : QList<MediaItem>{};
}

QCoro::Task<QList<MediaItem>> UserDetailController::loadOlderUserMedia(QString lastId)
{
    QUORVI_AWAIT_ALIVE_OR({}, auto items, galleryOlderPage(m_db, m_channelId, lastId));
    co_return items ? *items : QList<MediaItem>{};
}

// Answers the new follow state, or nullopt when a request was already running or this one failed.
// Without a loaded profile the current state is unknown, and the call follows.
QCoro::Task<std::optional<bool>> UserDetailController::toggleUserFollow()
{
    if (m_followBusy)
        co_return std::nullopt;
    setBusy(m_followBusy, true);
    const bool unfollow = m_profile && m_profile->isFocus;
    auto call = unfollow ? unfollowUser(*m_api, IdRequest{m_userId}) : followUser(*m_api, IdRequest{m_userId});
    QUORVI_AWAIT_ALIVE_OR(std::nullopt, const auto reply, std::move(call));
    // Lowered before the reply is examined, so a failure leaves the button usable again.
    setBusy(m_followBusy, false);
    if (!reply) {
        qCWarning(lcCommunity) << "user page: follow of" << m_userId << "failed:" << reply.errorText();
        co_return std::nullopt;
    }
    if (m_profile) {
        // Set from the choice made before the request, not by flipping the field: a reload during
        // the wait may have replaced the profile with one that already has the new state.
        m_profile->isFocus = !unfollow;
        Q_EMIT changed();
    }
    co_return !unfollow;
}

void UserDetailController::toggleFollow()
{
    startInBackground(followWithoutResult(toggleUserFollow()), QStringLiteral("user follow"));
}

// A user who wants a message with requests makes the page ask for one, and nothing is sent yet.
// Otherwise the request goes out at once with an empty message.
void UserDetailController::requestFriendship()
{
    if (!m_profile || m_friendBusy)
        return;
    if (m_profile->verificationFriend)
        Q_EMIT friendMessageWanted();
    else
        startFriendRequest(QString());
}

QCoro::Task<bool> UserDetailController::sendFriendRequest(QString message)
{
    if (m_friendBusy)
        co_return false;
    setBusy(m_friendBusy, true);
    auto call = applyFriend(*m_api, FriendRemarkRequest{m_userId, message});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    setBusy(m_friendBusy, false);
    if (!reply) {
        qCWarning(lcCommunity) << "user page: friend request to" << m_userId << "failed:" << reply.errorText();
        co_return false;
    }
    // The page does not assume a friendship from the reply; it loads the profile again and shows
    // the state the server then gives.
    reload();
    co_return true;
}

void UserDetailController::startFriendRequest(const QString &message)
{
    startInBackground(withoutResult(sendFriendRequest(message)), QStringLiteral("friend request"));
}

// Asks the server first and touches the store and the page only after it agreed. It needs a
// contact row, so it refuses until the local data has been read.
QCoro::Task<bool> UserDetailController::removeFriend()
{
    if (!m_friendRow || m_friendBusy)
        co_return false;
    setBusy(m_friendBusy, true);
    auto call = deleteFriend(*m_api, IdRequest{m_userId});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    if (!reply) {
        setBusy(m_friendBusy, false);
        qCWarning(lcCommunity) << "user page: removing" << m_userId << "failed:" << reply.errorText();
        co_return false;
    }
    // The server has already removed the friend at this point, so a failed write here is logged
    // and the rest still happens.
    if (m_db) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto written, m_db->updateFriendFlag(m_userId));
        if (!written)
            qCWarning(lcCommunity) << "user page: the contact" << m_userId << "kept its flag:" << written.errorText();
    }
    setBusy(m_friendBusy, false);
    ++m_request; // a load on its way would bring the friend back
    // The load dropped by the new number will not lower the flag itself, so it is done here.
    setLoading(false);
    if (m_profile)
        m_profile->isFriend = false;
    // Without a snapshot toggleConversation refuses, so pin and mute end together with the
    // friendship.
    m_chatSnapshot.reset();
    Q_EMIT changed();
    appEventBus().publish(FriendDeletedEvent{m_userId});
    co_return true;
}

void UserDetailController::startRemoveFriend()
{
    startInBackground(withoutResult(removeFriend()), QStringLiteral("friend removal"));
}

// Sends the remark to the server, then stores it and reads the contact back. False means that one
// of these steps failed, so the server may have the new remark although the answer is false.
QCoro::Task<bool> UserDetailController::saveFriendRemark(QString remark)
{
    if (!m_friendRow || m_friendBusy)
        co_return false;
    setBusy(m_friendBusy, true);
    auto call = modifyFriendRemark(*m_api, FriendRemarkRequest{m_userId, remark});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    if (!reply || !m_db) {
        setBusy(m_friendBusy, false);
        if (!reply)
            qCWarning(lcCommunity) << "user page: the remark of" << m_userId << "failed:" << reply.errorText();
        co_return false;
    }
    QUORVI_AWAIT_ALIVE_OR(false, const auto written, m_db->updateFriendRemark(m_userId, remark));
    QUORVI_AWAIT_ALIVE_OR(false, const auto fresh, m_db->getFriendInfoById(m_userId));
    // Stays raised across the write and the read, so no other friend action can start between
    // them.
    setBusy(m_friendBusy, false);
    if (!written || !fresh) {
        qCWarning(lcCommunity) << "user page: the remark of" << m_userId << "was not stored";
        co_return false;
    }
    m_friendRow = *fresh;
    m_status = LoadStatus::success;
    Q_EMIT changed();
    // The row read back can be absent, and the event needs one to carry.
    if (m_friendRow)
        appEventBus().publish(ContactInfoChangedEvent{*m_friendRow});
    co_return true;
}

void UserDetailController::startSaveRemark(const QString &remark)
{
    startInBackground(withoutResult(saveFriendRemark(remark)), QStringLiteral("friend remark"));
}

// One path for both switches: true flips the pin, false the mute. It refuses without a snapshot or
// a store, or while another switch is being written.
QCoro::Task<bool> UserDetailController::toggleConversation(bool pin)
{
    if (!m_chatSnapshot || !m_db || m_conversationBusy)
        co_return false;
    // The new row is worked out as a copy before the write, so a failure leaves the shown state
    // untouched. Muting passes an empty value for the pin: a pinned, unmuted conversation becomes
    // pinned and muted.
    const ChatSnapInfoData changedRow = pin ? copyChatSnapshotWith(*m_chatSnapshot, !m_chatSnapshot->isFixedTop)
                                            : copyChatSnapshotWith(*m_chatSnapshot, {}, !m_chatSnapshot->isMute);
    setBusy(m_conversationBusy, true);
    auto write = pin ? m_db->setConversationPinned(changedRow.id, changedRow.isFixedTop)
                     : m_db->setConversationMuted(changedRow.id, changedRow.isMute);
    QUORVI_AWAIT_ALIVE_OR(false, const auto written, std::move(write));
    setBusy(m_conversationBusy, false);
    if (!written) {
        qCWarning(lcCommunity) << "user page: the conversation" << changedRow.id << "kept its switch:" << written.errorText();
        co_return false;
    }
    // removeFriend may have cleared the snapshot during the write, and this test keeps it from
    // coming back. The event goes out in either case, because the stored row did change.
    if (m_chatSnapshot)
        m_chatSnapshot = changedRow;
    if (pin)
        m_status = LoadStatus::success;
    Q_EMIT changed();
    appEventBus().publish(ConversationSettingsChangedEvent{changedRow});
    co_return true;
}

QCoro::Task<bool> UserDetailController::toggleUserChatMute()
{
    QUORVI_AWAIT_ALIVE_OR(false, const auto done, toggleConversation(false));
    co_return done && *done;
}

QCoro::Task<bool> UserDetailController::toggleUserChatPin()
{
    QUORVI_AWAIT_ALIVE_OR(false, const auto done, toggleConversation(true));
    co_return done && *done;
}

void UserDetailController::toggleMute()
{
    startInBackground(withoutResult(toggleUserChatMute()), QStringLiteral("user chat mute"));
}

void UserDetailController::togglePin()
{
    startInBackground(withoutResult(toggleUserChatPin()), QStringLiteral("user chat pin"));
}

// Asks the store rather than m_chatSnapshot, which is filled for friends alone and emptied by a
// removal. A conversation still stored can therefore be opened for someone who is no friend.
QCoro::Task<bool> UserDetailController::openUserChat()
{
    if (!m_db || m_channelId.isEmpty())
        co_return false;
    // A conversation the list hides opens too: the user asked for it here.
    QUORVI_AWAIT_ALIVE_OR(false, const auto row, m_db->getConversationById(m_channelId));
    if (!row || !*row) {
        qCInfo(lcCommunity) << "user page: no conversation" << m_channelId << "to open";
        co_return false;
    }
    openConversation(m_channelId);
    co_return true;
}

void UserDetailController::openChat()
{
    startInBackground(withoutResult(openUserChat()), QStringLiteral("user chat"));
}

void UserDetailController::openConnections(bool fans) const
{
    openUserConnections(m_userId, fans);
}

void UserDetailController::openFlashFeed() const
{
    // Before the profile has arrived, the id the page was opened with is used.
    openUserFlashFeed(m_profile ? m_profile->id : m_userId);
}

void UserDetailController::openMediaGallery()
{
    if (!mediaShown())
        return;
    // The loaders capture copies of the store pointer and the channel id, not the controller, so a
    // read still running does not depend on the page. The controller is the model's parent and
    // deletes it with itself.
    auto *model = new MediaGridModel([db = m_db, id = m_channelId] { return galleryFirstPage(db, id); },
                                     [db = m_db, id = m_channelId](QString last) { return galleryOlderPage(db, id, last); },
                                     this);
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/MediaGridView.qml")),
                                       {{QStringLiteral("model"), QVariant::fromValue(model)}},
                                       QStringLiteral("MediaGridView"));
}

// Rebuilds the tiles and checks the index against them, since the list may have shrunk after the
// view was drawn. A tile that stands for the rest opens nothing here, and neither does a type
// other than image or video.
void UserDetailController::openMediaTile(int index) const
{
    const QVariantList tiles = mediaTiles();
    if (index < 0 || index >= tiles.size())
        return;
    const QVariantMap tile = tiles.at(index).toMap();
    if (tile.value(QStringLiteral("more")).toInt() > 0)
        return;
    const QString type = tile.value(QStringLiteral("type")).toString();
    const QString url = tile.value(QStringLiteral("url")).toString();
    if (type == QLatin1String("image"))
        AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("components/ImageViewPage.qml")),
                                           {{QStringLiteral("image"), url}}, QStringLiteral("ImageViewPage"));
    else if (type == QLatin1String("video"))
        AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/MediaPreviewPage.qml")),
                                           {{QStringLiteral("url"), url}}, QStringLiteral("MediaPreviewPage"));
}

} // namespace quorvi
