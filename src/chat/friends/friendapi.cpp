/*
 * Makes the add friend page's server calls and reads their replies. Both lookups go through
 * findUser(), which adds the encoded search text to the path; their data is described by
 * FoundUser::fromJson(). sendFriendRequest() posts a JSON body instead and reads only the reply's
 * envelope. Errors are not caught here, so they reach whoever awaits the task.
 */
#include "friendapi.h"

#include "jsonread.h"

#include <QUrl>

namespace quorvi {

namespace {

const QString kByShortIdPath = QStringLiteral("/api/mob/ucenter/user/find-user-by-shotId/");
const QString kByEmailPath = QStringLiteral("/api/mob/ucenter/user/find-user-by-email/");
const QString kFriendRequestPath = QStringLiteral("/api/mob/social/friend-request/sendFriendRequest");

// Turns a bare name into its text, so KEY(email) is "email". The members of FoundUser are thereby
// spelled like their JSON keys.
#define KEY(name) QStringLiteral(#name)

// A flag that must be there as a JSON boolean (a text "true" is refused).
bool requiredFlag(const QJsonObject &o, const QString &key)
{
    const std::optional<bool> v = jsonField<bool>(o, key);
    // The error names the key, as in "gender: missing".
    if (!v)
        throw JsonReadError(key.toStdString() + ": missing");
    return *v;
}

// The strings are taken by value, so the coroutine owns them across its wait. A segment "a+b/c"
// goes out as "a%2Bb%2Fc" and stays one segment.
QCoro::Task<LegacyApiResponse<FoundUser>> findUser(const LegacyApiProvider &api, QString path, QString segment)
{
    // One path segment: encoded, so that a "/" or "+" cannot reach another path.
    auto call = api.post<FoundUser>(path + QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    co_return co_await std::move(call);
}

} // namespace

FoundUser FoundUser::fromJson(const QJsonObject &o)
{
    FoundUser u;
    // The one key read by the lenient reader; the others are required, and a missing flag throws,
    // so no half-read user is returned.
    u.shortId = jsonText(o, KEY(shortId));
    u.friendId = jsonRequiredString(o, KEY(friendId));
    u.friendAvatar = jsonRequiredString(o, KEY(friendAvatar));
    u.friendName = jsonRequiredString(o, KEY(friendName));
    u.background = jsonRequiredString(o, KEY(background));
    u.email = jsonRequiredString(o, KEY(email));
    u.gender = requiredFlag(o, KEY(gender));
    u.friendDescription = jsonRequiredString(o, KEY(friendDescription));
    u.isFriend = requiredFlag(o, KEY(isFriend));
    u.remark = jsonRequiredString(o, KEY(remark));
    u.addFriend = requiredFlag(o, KEY(addFriend));
    u.verificationFriend = requiredFlag(o, KEY(verificationFriend));
    return u;
}

QJsonObject FoundUser::toJson() const
{
    QJsonObject o;
    // Left out when there is none, rather than written as empty, so a reader of the map can tell
    // the two apart. Keys here and in fromJson() have to stay the same.
    if (shortId)
        o.insert(KEY(shortId), *shortId);
    o.insert(KEY(friendId), friendId);
    o.insert(KEY(friendAvatar), friendAvatar);
    o.insert(KEY(friendName), friendName);
    o.insert(KEY(background), background);
    o.insert(KEY(email), email);
    o.insert(KEY(gender), gender);
    o.insert(KEY(friendDescription), friendDescription);
    o.insert(KEY(isFriend), isFriend);
    o.insert(KEY(remark), remark);
    o.insert(KEY(addFriend), addFriend);
    o.insert(KEY(verificationFriend), verificationFriend);
    return o;
}

QCoro::Task<LegacyApiResponse<FoundUser>> findUserByShortId(const LegacyApiProvider &api, QString shortId)
{
    return findUser(api, kByShortIdPath, std::move(shortId));
}

QCoro::Task<LegacyApiResponse<FoundUser>> findUserByEmail(const LegacyApiProvider &api, QString address)
{
    return findUser(api, kByEmailPath, std::move(address));
}

QCoro::Task<FriendRequestReply> sendFriendRequest(QString acceptId, QString message)
{
    // The message is sent even when it is empty.
    const QJsonObject body{{QStringLiteral("acceptId"), acceptId}, {QStringLiteral("message"), message}};
    auto call = LegacyApiClient::instance().post(kFriendRequestPath, body);
    const HttpReply reply = co_await std::move(call);
    // The envelope alone: its data (null, {} or anything) is not read.
    const QJsonObject json = detail::replyObject(reply);
    co_return detail::guarded(json, [&] {
        // The values fill the struct by position: code, message, success. accepted() needs the
        // flag and the code together, so code 200 with a false flag is still a refusal.
        return FriendRequestReply{detail::legacyCode(json), detail::legacyMessage(json), detail::legacySuccess(json)};
    });
}

} // namespace quorvi
