// The legacy endpoints of the add friend page: a user found by user ID or
// by e-mail address (the id or address one percent-encoded path segment),
// and a friend request sent to a user found.
//
// The demo directory: Mia Chen (asks for a verification message, a
// banner), Leo Brandt (an address with a plus sign, no avatar, a banner of
// blanks), Nadia Karim (no user ID, an address with a slash), Kai Tanaka
// (refuses requests) and Zoë Müller, already the demo user's friend (her
// user ID sent as a number).
#include "accountdata.h"
#include "frienddata.h"
#include "sandbox.h"

#include <QJsonArray>

namespace quorvi::sandbox {

// Each reference from addUser points into the users list and is used only before the next addUser,
// which may move the list's elements. Keep each user's changes directly after his own call.
FriendDirectory::FriendDirectory()
{
    QJsonObject &mia = addUser(QStringLiteral("300201"), QStringLiteral("880201"), QStringLiteral("Mia Chen"),
                               QStringLiteral("mia.chen@quorvi.test"), true);
    mia.insert(QStringLiteral("gender"), false);
    mia.insert(QStringLiteral("background"), QStringLiteral("https://static.quorvi.test/banner/300201.jpg"));
    mia.insert(QStringLiteral("friendDescription"),
               QStringLiteral("Swing trader in FX majors. Say which pair you trade when you add me."));
    QJsonObject &leo = addUser(QStringLiteral("300202"), QStringLiteral("880202"), QStringLiteral("Leo Brandt"),
                               QStringLiteral("leo.brandt+fx@quorvi.test"), false);
    leo.insert(QStringLiteral("friendAvatar"), QString());
    leo.insert(QStringLiteral("background"), QStringLiteral("   "));
    leo.insert(QStringLiteral("friendDescription"), QString());
    // An undefined shortId leaves the key out, so this user can be found by e-mail only.
    addUser(QStringLiteral("300203"), QJsonValue(QJsonValue::Undefined), QStringLiteral("Nadia Karim"),
            QStringLiteral("nadia/desk@quorvi.test"), false);
    addUser(QStringLiteral("300204"), QStringLiteral("880204"), QStringLiteral("Kai Tanaka"),
            QStringLiteral("kai.tanaka@quorvi.test"), false);
    // Matched against a request's acceptId, so it is the friendId that belongs here, not the
    // shortId.
    refusing << QStringLiteral("300204");
    QJsonObject &zoe = addUser(QStringLiteral("200106"), 880106, QString::fromUtf8("Zoë Müller"),
                               QStringLiteral("zoe.mueller@quorvi.test"), false);
    zoe.insert(QStringLiteral("isFriend"), true);
    zoe.insert(QStringLiteral("gender"), false);
}

// Fills in a full record with plain defaults, which the caller may then change through the
// returned reference. Nothing checks for duplicates: of two users with one id or address, the
// lookups find the one added first.
QJsonObject &FriendDirectory::addUser(const QString &friendId, const QJsonValue &shortId, const QString &name,
                                      const QString &email, bool verification)
{
    QJsonObject u{{QStringLiteral("friendId"), friendId},
                  {QStringLiteral("friendAvatar"), QStringLiteral("https://static.quorvi.test/avatar/%1.png").arg(friendId)},
                  {QStringLiteral("friendName"), name},
                  {QStringLiteral("background"), QString()},
                  {QStringLiteral("email"), email},
                  {QStringLiteral("gender"), true},
                  {QStringLiteral("friendDescription"), QStringLiteral("Trading on Quorvi since 2024.")},
                  {QStringLiteral("isFriend"), false},
                  {QStringLiteral("remark"), QString()},
                  {QStringLiteral("addFriend"), true},
                  {QStringLiteral("verificationFriend"), verification}};
    if (!shortId.isUndefined())
        u.insert(QStringLiteral("shortId"), shortId);
    users.append(u);
    return users.last();
}

// The pointer leads into the users list and holds only until that list changes.
const QJsonObject *FriendDirectory::byShortId(const QString &id) const
{
    for (const QJsonObject &u : users) {
        const QJsonValue v = u.value(QStringLiteral("shortId"));
        // A number goes through qint64 to get all its digits: written as a double, 8801061 would
        // become "8.80106e+06" and match no id.
        const QString text = v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString();
        // A missing shortId also reads as empty text, so without the first test an empty id would
        // find a user who has none.
        if (!v.isUndefined() && text == id)
            return &u;
    }
    return nullptr;
}

// Compares the whole address without regard to case, a plus part included; blanks around it are
// not trimmed.
const QJsonObject *FriendDirectory::byEmail(const QString &address) const
{
    for (const QJsonObject &u : users) {
        if (u.value(QStringLiteral("email")).toString().compare(address, Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

namespace {

// Builds the answer for a scripted fault. The data is used by the refused case alone; the others
// have fixed bodies.
Reply faulted(FriendFault fault, const QJsonValue &data = QJsonValue())
{
    switch (fault) {
    case FriendFault::httpError: {
        Reply r = Reply::legacy(QJsonValue(), 500, QStringLiteral("Internal Server Error"), false);
        // Sets the HTTP status itself. The 500 passed to legacy() above is only the code within
        // the body, which is all that the refused case changes.
        r.status = 500;
        return r;
    }
    case FriendFault::malformedJson: return Reply::malformedJson();
    case FriendFault::notAUser: return Reply::legacy(QJsonObject{{QStringLiteral("list"), QJsonArray()}});
    case FriendFault::refused:
        return Reply::legacy(data, 500, QStringLiteral("The friend service is busy, try again later"), false);
    // Callers test for none before they call, so the empty reply below is not sent.
    case FriendFault::none: break;
    }
    return {};
}

// The session is checked first, then the scripted fault, then the directory, so a fault shows for
// known and unknown users alike, but only to a signed-in one.
Reply lookUp(Sandbox &sb, const RecordedRequest &req, const QString &key, bool byEmail)
{
    if (!sb.state<AccountState>().userFor(req))
        return sessionExpired();
    FriendDirectory &dir = sb.state<FriendDirectory>();
    if (dir.lookupFault != FriendFault::none)
        return faulted(dir.lookupFault);
    const QJsonObject *user = byEmail ? dir.byEmail(key) : dir.byShortId(key);
    if (!user)
        return Reply::legacy(QJsonValue(), 500, QStringLiteral("User does not exist"), false);
    return Reply::legacy(*user);
}

Reply requestFriend(Sandbox &sb, const RecordedRequest &req)
{
    DemoUser *me = sb.state<AccountState>().userFor(req);
    if (!me)
        return sessionExpired();
    FriendDirectory &dir = sb.state<FriendDirectory>();
    // Comes before the body is read, so even an incomplete request gets the scripted fault, and
    // nothing is recorded.
    if (dir.requestFault != FriendFault::none)
        return faulted(dir.requestFault, dir.requestData);
    const QJsonObject body = req.json();
    const QJsonValue acceptId = body.value(QStringLiteral("acceptId"));
    const QJsonValue message = body.value(QStringLiteral("message"));
    // The acceptId must be a text that is not empty, so an id sent as a number is turned down. The
    // message must be a text too but may be empty; a missing one fails.
    if (!acceptId.isString() || acceptId.toString().isEmpty() || !message.isString())
        return Reply::legacy(QJsonValue(), 400, QStringLiteral("acceptId and message are required"), false);
    if (dir.refusing.contains(acceptId.toString()))
        return Reply::legacy(dir.requestData, 500,
                             QStringLiteral("This user only accepts requests from people they follow"), false);
    // Reached by accepted requests only. The acceptId is not looked up in the directory, and a
    // repeated request is recorded again.
    dir.sent.append({me->id, acceptId.toString(), message.toString()});
    return Reply::legacy(dir.requestData);
}

// Held back until the test releases it while the directory says so.
Reply answered(Sandbox &sb, Reply reply)
{
    // Looked at once the reply is built, so a held request has already done its work: a friend
    // request is in the sent list before its answer goes out. Refusals and expired sessions are
    // held as well.
    if (sb.state<FriendDirectory>().holdAnswers)
        reply.heldBack();
    return reply;
}

} // namespace

// Every handler passes its reply through answered(), which is what makes holdAnswers cover all
// three endpoints; a new one has to do the same.
QUORVI_SANDBOX_ROUTES(friendRoutes)
{
    routes.post(appPath(QStringLiteral("/api/mob/ucenter/user/find-user-by-shotId/{id}")),
                [](Sandbox &sb, const RecordedRequest &req) {
                    return answered(sb, lookUp(sb, req, req.params.value(QStringLiteral("id")), false));
                });
    routes.post(appPath(QStringLiteral("/api/mob/ucenter/user/find-user-by-email/{address}")),
                [](Sandbox &sb, const RecordedRequest &req) {
                    return answered(sb, lookUp(sb, req, req.params.value(QStringLiteral("address")), true));
                });
    routes.post(appPath(QStringLiteral("/api/mob/social/friend-request/sendFriendRequest")),
                [](Sandbox &sb, const RecordedRequest &req) { return answered(sb, requestFriend(sb, req)); });
}

} // namespace quorvi::sandbox
