#include "apiprovider.h"

#include "applogger.h"
#include "redact.h"

namespace quorvi::detail {

QJsonObject replyObject(const HttpReply &reply)
{
    if (auto o = reply.jsonObject())
        return *o;
    if constexpr (isDevelopmentBuild())
        qCWarning(lcNet).noquote() << "reply is no JSON object:" << reply.url.toString(QUrl::RemoveQuery)
                                   << redactedBody(reply.body);
    throw unreadableReplyError();
}

} // namespace quorvi::detail
