/*
 * Sends the group administration calls: giving and cancelling a member's permission, and putting a
 * user on the group's black list or taking one off. Each function builds its JSON body and hands
 * it to postForEnvelope(), which posts it and reads code, message and success flag. A caller
 * awaits the result and can pass it to groupActionRefusal() for the text to show.
 */
#include "groupadminapi.h"

#include "apierror.h"

#include <QJsonObject>

namespace quorvi {

namespace {

const QString kSetPermissionPath = QStringLiteral("/api/mob/social/chats-group/setPermission");
const QString kCancelPermissionPath = QStringLiteral("/api/mob/social/chats-group/cancelPermission");
const QString kSetBlackListPath = QStringLiteral("/api/mob/social/chat-group-black-list-entity/setBlackList");
const QString kRemoveBlackListPath = QStringLiteral("/api/mob/social/chat-group-black-list-entity/removeBlackList");

// The envelope alone: whatever data holds is not read.
QCoro::Task<GroupActionReply> postForEnvelope(QString path, QJsonObject body)
{
    // Path and body are the coroutine's own copies, so the callers below may pass temporaries.
    auto call = LegacyApiClient::instance().post(path, body);
    const HttpReply reply = co_await std::move(call);
    const QJsonObject json = detail::replyObject(reply);
    co_return detail::guarded(json, [&] {
        return GroupActionReply{detail::legacyCode(json), detail::legacyMessage(json), detail::legacySuccess(json)};
    });
}

} // namespace

QCoro::Task<GroupActionReply> setGroupPermission(QString groupId, qint64 level, QString name, QString userId)
{
    // Level and name are passed on as given; no range is checked here.
    return postForEnvelope(kSetPermissionPath, QJsonObject{{QStringLiteral("groupId"), groupId},
                                                           {QStringLiteral("level"), level},
                                                           {QStringLiteral("name"), name},
                                                           {QStringLiteral("userId"), userId}});
}

QCoro::Task<GroupActionReply> cancelGroupPermission(QString groupId, QString userId)
{
    // Sends the same four keys as setGroupPermission(), with level fixed at -1 and no name, so the
    // caller gives only the two ids.
    return postForEnvelope(kCancelPermissionPath, QJsonObject{{QStringLiteral("groupId"), groupId},
                                                              {QStringLiteral("level"), -1},
                                                              {QStringLiteral("name"), QString()},
                                                              {QStringLiteral("userId"), userId}});
}

QCoro::Task<GroupActionReply> setGroupBlackList(QString groupId, QString userId)
{
    // The body is the same as for removal; the path alone decides which of the two happens.
    return postForEnvelope(kSetBlackListPath,
                           QJsonObject{{QStringLiteral("groupId"), groupId}, {QStringLiteral("userId"), userId}});
}

QCoro::Task<GroupActionReply> removeGroupBlackList(QString groupId, QString userId)
{
    return postForEnvelope(kRemoveBlackListPath,
                           QJsonObject{{QStringLiteral("groupId"), groupId}, {QStringLiteral("userId"), userId}});
}

QString groupActionRefusal(const Awaited<GroupActionReply> &answer)
{
    // Must come first, since the reply may be read only when there is one. An ApiError gives its
    // own message, any other error its general text.
    if (!answer)
        return answer.errorAs<ApiError>() ? answer.errorAs<ApiError>()->msg : answer.errorText();
    // An accepted action gives an empty text. A refusal gives the server's message as it came,
    // which may be empty too, so accepted() is what tells the outcome.
    return answer->accepted() ? QString() : answer->message;
}

} // namespace quorvi
