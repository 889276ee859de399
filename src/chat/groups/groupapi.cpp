/*
 * Builds the legacy API's group requests, sends them and reads the envelope of the replies; the
 * join request alone is handed on to sendFriendRequest(). An id that goes into a path is checked
 * and percent-encoded first, while the other calls carry it in a JSON body. A refusal by the
 * server comes back as a GroupActionReply for the caller to test with accepted(), but
 * fetchGroupHomepage() turns it into an ApiError, since it returns the homepage itself. An
 * exception thrown inside these coroutines reaches the caller when the task is awaited.
 */
#include "groupapi.h"

#include "apierror.h"

#include <QJsonObject>
#include <QUrl>

namespace quorvi {

namespace {

// Paths that end in a slash get one or two encoded ids appended; the others are posted with a JSON
// body.
const QString kHomepagePath = QStringLiteral("/api/mob/social/chats-group/getGroupHomepageById/");
const QString kMuteApnsPath = QStringLiteral("/api/mob/common/notice/muteApns");
const QString kInvitationPath = QStringLiteral("/api/mob/social/chats-group/invitation/");
const QString kKickPath = QStringLiteral("/api/mob/social/chats-group/kickOutGroups");
const QString kPermissionPath = QStringLiteral("/api/mob/social/chat-group-profile/update");
const QString kUpdatePath = QStringLiteral("/api/mob/social/chats-group/update");
const QString kQuitPath = QStringLiteral("/api/mob/social/chats-group/quitGroups/");
const QString kDisbandPath = QStringLiteral("/api/mob/social/chats-group/disbandGroups/");



GroupActionReply actionReply(const HttpReply &reply)
{
    // The envelope alone: whatever data holds is not read.
    const QJsonObject json = detail::replyObject(reply);
    return detail::guarded(json, [&] {
        return GroupActionReply{detail::legacyCode(json), detail::legacyMessage(json), detail::legacySuccess(json)};
    });
}

// Checks the raw id, before encoding: a/b passes, since encoding turns it into the single segment
// a%2Fb, while an empty id would leave the path without its last part.
bool isSegment(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..");
}

QCoro::Task<GroupActionReply> postToGroupPath(QString path, QString groupId)
{
    if (!isSegment(groupId))
        throw ApiError(-2, QStringLiteral("not a group id: ") + groupId);
    auto call = LegacyApiClient::instance().post(path + QString::fromLatin1(QUrl::toPercentEncoding(groupId)));
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

} // namespace

bool isGroupPathSegment(const QString &groupId)
{
    return isSegment(groupId);
}

// Encodes only and does not check: ".." would come back unchanged, so isGroupPathSegment() has to
// be asked first.
QString groupPathSegment(const QString &groupId)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(groupId));
}

QCoro::Task<std::optional<GroupHomepage>> fetchGroupHomepage(QString groupId)
{
    // "." and ".." stay themselves when encoded, and a path would resolve them.
    if (!isGroupPathSegment(groupId))
        throw ApiError(-2, QStringLiteral("not a group id: ") + groupId);
    auto call = LegacyApiClient::instance().get(kHomepagePath + groupPathSegment(groupId));
    const HttpReply reply = co_await std::move(call);
    const QJsonObject json = detail::replyObject(reply);
    // The return type is spelled out because the branches return std::nullopt and a GroupHomepage,
    // which would not deduce to one type.
    co_return detail::guarded(json, [&]() -> std::optional<GroupHomepage> {
        const GroupActionReply envelope{detail::legacyCode(json), detail::legacyMessage(json),
                                        detail::legacySuccess(json)};
        if (!envelope.accepted())
            throw ApiError(envelope.code, envelope.message);
        const QJsonValue data = json.value(QStringLiteral("data"));
        // value() gives undefined for a missing key, so an absent data and a null one both mean no
        // homepage; data of another type, such as an array, is an error.
        if (data.isUndefined() || data.isNull())
            return std::nullopt;
        if (!data.isObject())
            throw JsonReadError("data: expected an object");
        return GroupHomepage::fromJson(data.toObject());
    });
}

QCoro::Task<GroupActionReply> sendGroupJoinRequest(QString groupId, QString message)
{
    return sendFriendRequest(std::move(groupId), std::move(message));
}

// The id travels as a JSON value, so it is neither checked nor encoded as a path segment.
QCoro::Task<GroupActionReply> muteGroupPush(QString groupId)
{
    const QJsonObject body{{QStringLiteral("muteId"), groupId}, {QStringLiteral("type"), 1}};
    auto call = LegacyApiClient::instance().post(kMuteApnsPath, body);
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

// Both ids become segments, so both are checked: g1 and u/2 end the path with g1/u%2F2.
QCoro::Task<GroupActionReply> sendGroupInvitation(QString groupId, QString userId)
{
    if (!isGroupPathSegment(groupId) || !isGroupPathSegment(userId))
        throw ApiError(-2, QStringLiteral("not an id"));
    auto call = LegacyApiClient::instance().get(kInvitationPath + groupPathSegment(groupId) + QLatin1Char('/')
                                                + groupPathSegment(userId));
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

QCoro::Task<GroupActionReply> requestKickMember(QString groupId, QString userId)
{
    const QJsonObject body{{QStringLiteral("groupId"), groupId}, {QStringLiteral("userId"), userId}};
    auto call = LegacyApiClient::instance().post(kKickPath, body);
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

// Fills in nothing: a field left empty is sent empty, so the caller has to set all five.
QCoro::Task<GroupActionReply> updateGroupProfile(GroupProfileUpdate update)
{
    const QJsonObject body{{QStringLiteral("createUserId"), update.createUserId},
                           {QStringLiteral("description"), update.description},
                           {QStringLiteral("groupAvatar"), update.groupAvatar},
                           {QStringLiteral("groupName"), update.groupName},
                           {QStringLiteral("id"), update.id}};
    auto call = LegacyApiClient::instance().post(kUpdatePath, body);
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

QCoro::Task<GroupActionReply> requestQuitGroup(QString groupId)
{
    return postToGroupPath(kQuitPath, std::move(groupId));
}

QCoro::Task<GroupActionReply> requestDisbandGroup(QString groupId)
{
    return postToGroupPath(kDisbandPath, std::move(groupId));
}

// The flags default to false and are sent as they stand, so one the caller leaves unset goes out
// as false.
QCoro::Task<GroupActionReply> updateGroupPermissionProfile(QString groupId, GroupPermissions permissions)
{
    const QJsonObject body{{QStringLiteral("groupId"), groupId},
                           {QStringLiteral("canJoin"), permissions.canJoin},
                           {QStringLiteral("joinApproval"), permissions.joinApproval},
                           {QStringLiteral("privateChatApproval"), permissions.privateChatApproval}};
    auto call = LegacyApiClient::instance().post(kPermissionPath, body);
    const HttpReply reply = co_await std::move(call);
    co_return actionReply(reply);
}

} // namespace quorvi
