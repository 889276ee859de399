// The notice endpoints: the unread counts of the badges.
#include "accountdata.h"
#include "noticedata.h"
#include "sandbox.h"

namespace quorvi::sandbox {

NoticeSandbox::NoticeSandbox()
{
    friendUnread.insert(QStringLiteral("100001"), 2);
    systemUnread.insert(QStringLiteral("100001"), 4);
}

namespace {

Reply countReply(const NoticeSandbox &n, int count)
{
    Reply reply = Reply::ok(QString::number(count));
    if (n.countFault == QLatin1String("empty"))
        reply = Reply::ok(QString());
    else if (n.countFault == QLatin1String("number"))
        reply = Reply::ok(12);
    else if (n.countFault == QLatin1String("business"))
        reply = Reply::businessError(50010, QStringLiteral("Counts are resting, try again later"));
    else if (n.countFault == QLatin1String("http"))
        reply = Reply::html(500);
    else if (n.countFault == QLatin1String("nodata"))
        reply = Reply::ok();
    return reply.after(n.countDelayMs);
}

} // namespace

QUORVI_SANDBOX_ROUTES(noticeRoutes)
{
    routes.post(appPath(QStringLiteral("/web-api/v1/notice/get-unread-sys-msg-count")),
                [](Sandbox &sb, const RecordedRequest &req) {
                    const DemoUser *user = sb.state<AccountState>().userFor(req);
                    if (!user)
                        return sessionExpired();
                    const NoticeSandbox &n = sb.state<NoticeSandbox>();
                    return countReply(n, n.systemUnread.value(user->id));
                });
    routes.post(appPath(QStringLiteral("/web-api/v1/notice/get-unread-friend-msg-count")),
                [](Sandbox &sb, const RecordedRequest &req) {
                    const DemoUser *user = sb.state<AccountState>().userFor(req);
                    if (!user)
                        return sessionExpired();
                    const NoticeSandbox &n = sb.state<NoticeSandbox>();
                    return countReply(n, n.friendUnread.value(user->id));
                });
}

} // namespace quorvi::sandbox
