#include "unreadcountservice.h"

#include "apiprovider.h"
#include "applifecycle.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "liveawait.h"
#include "noticeapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "storekeys.h"
#include "userstore.h"

#include <algorithm>

namespace quorvi {

UnreadCountService::UnreadCountService(QObject *parent) : QObject(parent)
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

UnreadCountService::~UnreadCountService() = default;

void UnreadCountService::onInit()
{
    connect(&appLifecycle(), &AppLifecycle::resumed, this, &UnreadCountService::onAppResumed);
    startInBackground(refreshChatUnreadCounts(), QStringLiteral("chat unread counts"));
    startInBackground(refreshFriendUnreadCount(), QStringLiteral("friend unread count"));
    startInBackground(refreshSystemUnreadCount(), QStringLiteral("system unread count"));
}

void UnreadCountService::onClose()
{
    m_closed = true;
    disconnect(&appLifecycle(), nullptr, this, nullptr);
}

QVariantMap UnreadCountService::unreadByChannel() const
{
    QVariantMap out;
    for (auto it = m_byChannel.cbegin(); it != m_byChannel.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

int UnreadCountService::countFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::max(0, value) : 0;
}

void UnreadCountService::onAppResumed()
{
    if (m_closed)
        return;
    startInBackground(refreshAfterResume(), QStringLiteral("unread counts on resume"));
}

QCoro::Task<> UnreadCountService::refreshAfterResume()
{
    QUORVI_AWAIT_ALIVE(const auto friends, refreshFriendUnreadCount());
    if (!friends)
        qCInfo(lcNotices) << "unread counts: friend count not refreshed:" << friends.errorText();
    QUORVI_AWAIT_ALIVE(const auto system, refreshSystemUnreadCount());
    if (!system)
        qCInfo(lcNotices) << "unread counts: system count not refreshed:" << system.errorText();
}

QCoro::Task<> UnreadCountService::refreshSystemUnreadCount()
{
    return refreshServerCount(ServerCount::system);
}

QCoro::Task<> UnreadCountService::refreshFriendUnreadCount()
{
    return refreshServerCount(ServerCount::friends);
}

QCoro::Task<> UnreadCountService::refreshServerCount(ServerCount which)
{
    if (m_closed)
        co_return;
    quint64 &counter = which == ServerCount::system ? m_systemRequest : m_friendRequest;
    const quint64 request = ++counter;
    auto call = runSilently([which] {
        return which == ServerCount::system ? fetchUnreadSystemMessageCount(apiProvider())
                                            : fetchUnreadFriendMessageCount(apiProvider());
    });
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    reply.rethrow();
    if (m_closed)
        co_return;
    if (!reply->data) {
        qCWarning(lcNotices) << "unread counts: a count reply without data";
        throw ApiError(-2, QStringLiteral("the unread count is missing"));
    }
    if (request != (which == ServerCount::system ? m_systemRequest : m_friendRequest))
        co_return; // a later refresh of this count is under way; its answer stands
    setServerCount(which, countFromText(*reply->data));
}

void UnreadCountService::setServerCount(ServerCount which, int value)
{
    int &slot = which == ServerCount::system ? m_system : m_friend;
    if (slot == value)
        return;
    slot = value;
    if (which == ServerCount::system) {
        Q_EMIT systemUnreadCountChanged();
    } else {
        Q_EMIT friendUnreadCountChanged();
        Q_EMIT unreadSubtotalChanged();
    }
}

QCoro::Task<> UnreadCountService::refreshChatUnreadCounts()
{
    if (m_closed)
        co_return;
    const UserStore *users = locator().find<UserStore>();
    const QString userId = users ? users->readUserValue<QString>(UserStoreKey::id).value_or(QString()) : QString();
    if (userId.isEmpty()) {
        qCInfo(lcNotices) << "unread counts: no stored user; chat counts kept";
        co_return;
    }
    if (!m_db)
        throw ChatDbError(ChatDbError::Kind::Closed, QStringLiteral("no chat database"));
    const quint64 request = ++m_chatRequest;

    QUORVI_AWAIT_ALIVE(const auto rows, m_db->selectUnreadByChannel(userId));
    rows.rethrow();
    QHash<QString, int> byChannel;
    for (const UnreadChannelRow &row : *rows)
        byChannel.insert(row.record.channelId, int(row.unReadCount));
    if (!m_db)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto total, m_db->countUnreadMessages(userId));
    total.rethrow();
    if (!m_db)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto mentionRows, m_db->selectUnreadMentionsByChannel(userId));
    mentionRows.rethrow();
    if (m_closed || request != m_chatRequest)
        co_return; // gone, or a later refresh is under way
    QStringList mentions;
    mentions.reserve(mentionRows->size());
    for (const ChatRecordData &r : *mentionRows)
        mentions << r.channelId;
    setChatCounts(int(*total), std::move(byChannel), std::move(mentions));
}

void UnreadCountService::setChatCounts(int total, QHash<QString, int> byChannel, QStringList mentions)
{
    if (total != m_chat) {
        m_chat = total;
        Q_EMIT chatUnreadCountChanged();
        Q_EMIT unreadSubtotalChanged();
    }
    if (byChannel != m_byChannel) {
        m_byChannel = std::move(byChannel);
        Q_EMIT unreadByChannelChanged();
    }
    if (mentions != m_mentions) {
        m_mentions = std::move(mentions);
        Q_EMIT mentionChannelIdsChanged();
    }
}

void UnreadCountService::startChatRefresh()
{
    startInBackground(refreshChatUnreadCounts(), QStringLiteral("chat unread counts"));
}

void UnreadCountService::startSystemRefresh()
{
    startInBackground(refreshSystemUnreadCount(), QStringLiteral("system unread count"));
}

} // namespace quorvi
