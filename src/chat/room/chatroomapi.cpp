/*
 * Asks the legacy API to delete messages by server id. A refusal and a std::exception both end as
 * a logged false, so callers need no catch; the quiet variant also drops that result, for work
 * started in the background.
 */
#include "chatroomapi.h"

#include "apiprovider.h"
#include "apiresponse.h"
#include "applogger.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace quorvi {

QCoro::Task<bool> deleteMessagesOnServer(const LegacyApiProvider &api, QStringList serverIds)
{
    const QJsonObject body{{QStringLiteral("ids"), QJsonArray::fromStringList(serverIds)}};
    try {
        auto call = api.post<QJsonValue>(QStringLiteral("/api/mob/social/chats-msg/deleteById"), body);
        const LegacyApiResponse<QJsonValue> reply = co_await std::move(call);
        // A reply that arrives can still carry a refusal, so its code is judged apart from the
        // exceptions caught below.
        if (!isLegacySuccess(reply)) {
            qCWarning(lcChat) << "chat: the server refused to delete" << serverIds.size() << "message(s), code"
                              << reply.code;
            co_return false;
        }
        co_return true;
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "chat: deleting" << serverIds.size() << "message(s) on the server failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<> deleteMessagesOnServerQuietly(QStringList serverIds)
{
    auto call = deleteMessagesOnServer(legacyApiProvider(), std::move(serverIds));
    co_await std::move(call);
}

} // namespace quorvi
