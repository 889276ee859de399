// The current API's user pages: another user's profile (user-info), the
// friend actions (apply-friend, delete-friend, modify-friend-nickname),
// follow and unfollow, and a user's fans (fans-list). See socialdata.h for
// the book they read and the switches tests use.
#include "accountdata.h"
#include "chatdata.h"
#include "communitydata.h"
#include "frienddata.h"
#include "sandbox.h"
#include "socialdata.h"

#include <QJsonArray>

namespace quorvi::sandbox {

// The rules are tried in order, and the first that applies wins. A scripted count is found with
// contains, so a scripted 0 counts as well and does not fall through to the rule.
int SocialSandbox::fansOf(const QString &userId) const
{
    if (fansCounts.contains(userId))
        return fansCounts.value(userId);
    if (userId == QLatin1String("100012"))
        return 65;
    if (userId == QLatin1String("100001"))
        return 12;
    // 300204 has 3 + 4 = 7 fans and 300210 has 3. An empty id, or one that does not end in a
    // digit, gives 3 too, since toInt answers 0.
    return 3 + (userId.isEmpty() ? 0 : userId.right(1).toInt());
}

// The actions are recorded before a fault is looked up, so refused and held ones are counted as
// well.
int SocialSandbox::countOf(const QString &path) const
{
    int n = 0;
    for (const Action &a : actions)
        n += a.path.endsWith(path) ? 1 : 0;
    return n;
}

namespace {

// countryOf takes the hash modulo 7, the length of this list; the two must change together, or an
// index could run past the end.
const char *const kCountries[] = {"Japan", "Germany", "Singapore", "Brazil", "Canada", "France", "China"};

QString countryOf(const QString &id)
{
    // The hash ties the country to the id, so a user keeps his country from one answer to the
    // next.
    return QString::fromLatin1(kCountries[qHash(id) % 7]);
}

// Answers a pointer into the book's own list, so that a caller can edit the friend in place.
// Adding or removing friends can invalidate it; use it at once and do not keep it. Null when the
// id is no friend.
QJsonObject *friendOf(ChatBook &book, const QString &id)
{
    for (QJsonObject &f : book.friends) {
        if (f.value(QStringLiteral("friendId")).toString() == id)
            return &f;
    }
    return nullptr;
}

// A profile as user-info answers it, or an empty object for an unknown id.
QJsonObject profileOf(Sandbox &sb, const DemoUser &me, const QString &id)
{
    // Four sources are tried in order: the user himself, his chat friends, the one fixed profile,
    // the directory. A friend who is in the directory too is therefore shown as a friend, and
    // after delete-friend the same id falls through to his directory entry.
    SocialSandbox &social = sb.state<SocialSandbox>();
    const QString background = sb.origin().toString() + QStringLiteral("/default/background.jpg");
    QJsonObject p;
    if (id == me.id) {
        // An avatar that was set wins. Without one the account's avatarPath is used, made absolute
        // with the sandbox's origin; with neither, the avatar stays empty.
        p = {{QStringLiteral("nickname"), me.nickName},
             {QStringLiteral("avatar"), me.avatar.isEmpty() && !me.avatarPath.isEmpty() ? sb.origin().toString() + me.avatarPath
                                                                                        : me.avatar},
             {QStringLiteral("description"), me.description},
             {QStringLiteral("gender"), me.gender},
             {QStringLiteral("backgroundImg"), me.backgroundImg.isEmpty() ? background : me.backgroundImg},
             {QStringLiteral("countryText"), QStringLiteral("Japan")},
             {QStringLiteral("followCount"), 8},
             {QStringLiteral("fansCount"), social.fansOf(id)},
             {QStringLiteral("articleCount"), momentsArticleCount(sb, id)},
             {QStringLiteral("isFriend"), false},
             {QStringLiteral("allowedAddFriend"), true},
             {QStringLiteral("verificationFriend"), true}};
    } else if (QJsonObject *f = friendOf(sb.state<ChatSandbox>().bookFor(me.id), id)) {
        // This one friend has a fixed description, a background, a higher followCount and a title;
        // the others take their description from the chat book and have an empty background.
        const bool pilot = id == QLatin1String("100012");
        // The book keeps the gender as a boolean and the profile wants a number: true becomes 1,
        // and false or a missing value becomes 2.
        p = {{QStringLiteral("nickname"), f->value(QStringLiteral("friendName"))},
             {QStringLiteral("avatar"), f->value(QStringLiteral("friendAvatar"))},
             {QStringLiteral("description"), pilot ? QStringLiteral("Pilot since 2021. Gold, EUR/USD and the odd crypto swing; "
                                                                   "I share every entry and exit with my followers.")
                                                   : f->value(QStringLiteral("friendDescription")).toString()},
             {QStringLiteral("gender"), f->value(QStringLiteral("gender")).toBool() ? 1 : 2},
             {QStringLiteral("backgroundImg"), pilot ? background : QString()},
             {QStringLiteral("countryText"), countryOf(id)},
             {QStringLiteral("followCount"), pilot ? 18 : 4},
             {QStringLiteral("fansCount"), social.fansOf(id)},
             {QStringLiteral("articleCount"), momentsArticleCount(sb, id)},
             {QStringLiteral("isFriend"), true},
             {QStringLiteral("allowedAddFriend"), true},
             {QStringLiteral("verificationFriend"), false}};
        if (pilot) {
            p.insert(QStringLiteral("title"), QStringLiteral("Gold Pilot"));
        }
    } else if (id == QLatin1String("300299")) {
        // Deliberately bare: it has neither picture nor counts, and gets only the shared keys
        // added below.
        p = {{QStringLiteral("nickname"), QStringLiteral("Ravi Menon")}, {QStringLiteral("gender"), QStringLiteral("1")}};
    } else {
        const FriendDirectory &dir = sb.state<FriendDirectory>();
        const QJsonObject *found = nullptr;
        // The loop runs to the end, so with a doubled id the last entry wins. The pointer stays
        // good because the directory is not changed here.
        for (const QJsonObject &u : dir.users) {
            if (u.value(QStringLiteral("friendId")).toString() == id)
                found = &u;
        }
        // Must return before the shared keys are added: an object with no keys at all is how
        // user-info recognises an unknown id. It also means that profileOverrides cannot bring an
        // unknown user to life.
        if (!found)
            return {};
        // A stranger's profile comes from his directory entry. Only the dir.refusing list decides
        // whether he can be asked at all, apart from his verification switch.
        p = {{QStringLiteral("nickname"), found->value(QStringLiteral("friendName"))},
             {QStringLiteral("avatar"), found->value(QStringLiteral("friendAvatar"))},
             {QStringLiteral("description"), found->value(QStringLiteral("friendDescription"))},
             {QStringLiteral("gender"), found->value(QStringLiteral("gender")).toBool() ? 1 : 2},
             {QStringLiteral("countryText"), countryOf(id)},
             {QStringLiteral("followCount"), 2},
             {QStringLiteral("fansCount"), social.fansOf(id)},
             {QStringLiteral("articleCount"), momentsArticleCount(sb, id)},
             {QStringLiteral("isFriend"), found->value(QStringLiteral("isFriend")).toBool()},
             {QStringLiteral("allowedAddFriend"), !dir.refusing.contains(id)},
             {QStringLiteral("verificationFriend"), found->value(QStringLiteral("verificationFriend"))}};
    }
    p.insert(QStringLiteral("userId"), id);
    // The last four digits behind a fixed "88": 300204 becomes 880204.
    p.insert(QStringLiteral("userNumber"), QStringLiteral("88") + id.right(4));
    // A user who has followed nobody has no entry; value then gives an empty set, and the answer
    // is false.
    p.insert(QStringLiteral("isFocus"), social.following.value(me.id).contains(id));
    // Applied last, so an override can replace even the keys added just above; a key the profile
    // lacks is added.
    const QJsonObject overrides = social.profileOverrides.value(id);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// The endpoint's scripted fault in place of `ok`; held while the switch says so.
Reply answer(Sandbox &sb, const QString &endpoint, const QJsonValue &data)
{
    // Only shapes the reply and changes no data: a handler that has an effect must itself look
    // whether a fault is set. A fault name not listed here leaves the normal answer.
    const SocialSandbox &social = sb.state<SocialSandbox>();
    const QString fault = social.faults.value(endpoint);
    Reply reply = Reply::ok(data);
    if (fault == QLatin1String("business"))
        reply = Reply::businessError(50010, QStringLiteral("The friend service is busy, try again later"));
    else if (fault == QLatin1String("http"))
        reply = Reply::html(500);
    else if (fault == QLatin1String("json"))
        reply = Reply::malformedJson();
    else if (fault == QLatin1String("nodata"))
        reply = Reply::ok();
    else if (fault == QLatin1String("notbool"))
        reply = Reply::ok(QStringLiteral("done"));
    // Comes after the choice of the reply, so a scripted fault is held back like a success.
    if (social.holdAnswers)
        reply.heldBack();
    return reply;
}

using Handler = Reply (*)(Sandbox &, DemoUser &, const RecordedRequest &);

// The handler is a plain function pointer, so the lambdas given to it must capture nothing. The
// name makes up the end of the path; the handlers repeat it as the key for faults and actions, and
// the texts must agree. A request without a user ends here, before it is recorded or meets a
// fault.
void friendRoute(Routes &routes, const char *name, Handler handler)
{
    const QString endpoint = QString::fromLatin1(name);
    routes.post(appPath(QStringLiteral("/app-api/v1/friend/") + endpoint),
                [handler](Sandbox &sb, const RecordedRequest &req) {
                    DemoUser *me = sb.state<AccountState>().userFor(req);
                    if (!me)
                        return sessionExpired();
                    return handler(sb, *me, req);
                });
}

QString idOf(const RecordedRequest &req)
{
    // Only a text is taken as an id. A number, null or a missing key gives an empty string, which
    // the lookups treat like another id they do not know.
    const QJsonValue id = req.json().value(QStringLiteral("id"));
    return id.isString() ? id.toString() : QString();
}

void record(Sandbox &sb, const QString &endpoint, const RecordedRequest &req)
{
    // Keeps the endpoint's name and the body as parsed. The handlers call this first, so a test
    // sees the action whatever the answer is.
    sb.state<SocialSandbox>().actions.append({endpoint, req.json()});
}

} // namespace

QUORVI_SANDBOX_ROUTES(socialProfileRoutes)
{
    friendRoute(routes, "user-info", [](Sandbox &sb, DemoUser &me, const RecordedRequest &req) {
        const QJsonObject p = profileOf(sb, me, idOf(req));
        // The refusal for an unknown id gives way to a scripted fault; otherwise a test could not
        // get its fault with an id that is not in the book.
        if (p.isEmpty() && sb.state<SocialSandbox>().faults.value(QStringLiteral("user-info")).isEmpty())
            return Reply::businessError(40401, QStringLiteral("This user does not exist"));
        return answer(sb, QStringLiteral("user-info"), p);
    });
    // Only recorded and confirmed: an application makes no friend, so the profile says isFriend
    // false as before.
    friendRoute(routes, "apply-friend", [](Sandbox &sb, DemoUser &, const RecordedRequest &req) {
        record(sb, QStringLiteral("apply-friend"), req);
        return answer(sb, QStringLiteral("apply-friend"), true);
    });
    friendRoute(routes, "delete-friend", [](Sandbox &sb, DemoUser &me, const RecordedRequest &req) {
        record(sb, QStringLiteral("delete-friend"), req);
        // A held answer does not hold the effect: the friend is gone from the book at once, while
        // the client still waits. With a fault set the book is left alone.
        Reply reply = answer(sb, QStringLiteral("delete-friend"), true);
        if (sb.state<SocialSandbox>().faults.value(QStringLiteral("delete-friend")).isEmpty()) {
            ChatBook &book = sb.state<ChatSandbox>().bookFor(me.id);
            const QString id = idOf(req);
            // Removes each entry with this id. An id that is no friend removes nothing and is
            // still answered with true.
            book.friends.removeIf([&](const QJsonObject &f) { return f.value(QStringLiteral("friendId")).toString() == id; });
        }
        return reply;
    });
    // The friend is named by userId here and not by id, so idOf does not fit. A missing remark is
    // stored as an empty text and so clears the old one; an unknown friend changes nothing and is
    // still confirmed.
    friendRoute(routes, "modify-friend-nickname", [](Sandbox &sb, DemoUser &me, const RecordedRequest &req) {
        record(sb, QStringLiteral("modify-friend-nickname"), req);
        if (sb.state<SocialSandbox>().faults.value(QStringLiteral("modify-friend-nickname")).isEmpty()) {
            const QJsonObject body = req.json();
            if (QJsonObject *f = friendOf(sb.state<ChatSandbox>().bookFor(me.id), body.value(QStringLiteral("userId")).toString()))
                f->insert(QStringLiteral("remark"), body.value(QStringLiteral("remark")).toString());
        }
        return answer(sb, QStringLiteral("modify-friend-nickname"), true);
    });
    friendRoute(routes, "follow-user", [](Sandbox &sb, DemoUser &me, const RecordedRequest &req) {
        record(sb, QStringLiteral("follow-user"), req);
        SocialSandbox &social = sb.state<SocialSandbox>();
        // The index operator creates the user's set at his first follow. Being a set, it takes a
        // second follow of the same user without a change.
        if (social.faults.value(QStringLiteral("follow-user")).isEmpty())
            social.following[me.id].insert(idOf(req));
        return answer(sb, QStringLiteral("follow-user"), true);
    });
    friendRoute(routes, "unfollow-user", [](Sandbox &sb, DemoUser &me, const RecordedRequest &req) {
        record(sb, QStringLiteral("unfollow-user"), req);
        SocialSandbox &social = sb.state<SocialSandbox>();
        // Unfollowing someone who was not followed changes nothing and is confirmed all the same.
        if (social.faults.value(QStringLiteral("unfollow-user")).isEmpty())
            social.following[me.id].remove(idOf(req));
        return answer(sb, QStringLiteral("unfollow-user"), true);
    });
    friendRoute(routes, "fans-list", [](Sandbox &sb, DemoUser &, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        // Page and size are at least 1, so the first index below is never negative; missing values
        // mean page 1 with 30 fans.
        const int page = std::max(1, body.value(QStringLiteral("page")).toInt(1));
        const int size = std::max(1, body.value(QStringLiteral("pageSize")).toInt(30));
        // The id sits inside the query object and not at the top level as in the other actions.
        const QString userId = body.value(QStringLiteral("query")).toObject().value(QStringLiteral("id")).toString();
        const int total = sb.state<SocialSandbox>().fansOf(userId);
        QJsonArray items;
        static const char *const kNames[] = {"Hana Ito", "Lucas Meyer", "Amara Okafor", "Wei Zhang", "Elena Petrova",
                                             "Diego Ramos", "Noor Aziz", "Jonas Berg", "Mei Lin", "Sam Carter"};
        // With 65 fans and 30 to a page, page 3 holds the indexes 60 to 64, five fans; page 4
        // would start at 90 and is empty, while total still says 65.
        for (int i = (page - 1) * size; i < std::min(total, page * size); ++i) {
            // Everything about a fan follows from his index, so pages agree with each other on
            // every call: index 64 is 400065, "Elena Petrova 65", and has no picture since 64 % 5
            // is 4.
            const QString id = QString::number(400001 + i);
            items.append(QJsonObject{
                {QStringLiteral("userId"), id},
                {QStringLiteral("name"), QStringLiteral("%1 %2").arg(QString::fromLatin1(kNames[i % 10])).arg(i + 1)},
                {QStringLiteral("avatar"), i % 5 == 4 ? QString() : sb.origin().toString() + QStringLiteral("/default/manAvatar.png")}});
        }
        return answer(sb, QStringLiteral("fans-list"), QJsonObject{{QStringLiteral("total"), total}, {QStringLiteral("items"), items}});
    });
}

} // namespace quorvi::sandbox
