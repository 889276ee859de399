/*
 * Looks up the registered API providers, with a static fallback for each, and turns a reply body
 * into a JSON object or throws.
 */
#include "apiprovider.h"

#include "applogger.h"
#include "redact.h"
#include "servicelocator.h"

namespace quorvi {

const ApiProvider &apiProvider()
{
    if (auto *p = locator().find<ApiProvider>())
        return *p;
    static const ApiProvider fallback; // stateless
    return fallback;
}

const LegacyApiProvider &legacyApiProvider()
{
    if (auto *p = locator().find<LegacyApiProvider>(QString::fromLatin1(kLegacyApiProviderTag)))
        return *p;
    static const LegacyApiProvider fallback; // stateless
    return fallback;
}

namespace detail {

QJsonObject replyObject(const HttpReply &reply)
{
    if (auto o = reply.jsonObject())
        return *o;
    // The query is cut from the logged URL so that its parameters stay out of the log; other
    // builds drop this branch at compile time.
    if constexpr (isDevelopmentBuild())
        qCWarning(lcNet).noquote() << "reply is no JSON object:" << reply.url.toString(QUrl::RemoveQuery)
                                   << redactedBody(reply.body);
    throw unreadableReplyError();
}

} // namespace detail
} // namespace quorvi
