/*
 * Sends the trading requests and turns the result of an order action into a plain answer. List and
 * statistics reads use the default request options, while actions that create, cancel, close or
 * modify an order are sent once. sendOrderAction takes such a request as a function, runs it
 * silently and sorts its end into accepted, refused, unknown or a reported error. An unknown end
 * also starts a re-read of positions and balances, since the order may or may not have gone
 * through.
 */
#include "tradeapi.h"

#include "apierror.h"
#include "applogger.h"
#include "eventbus.h"
#include "interceptors.h"
#include "jsonread.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "silentrequest.h"
#include "socketevents.h"
#include "submissionguard.h"
#include "toastcenter.h"
#include "toastsink.h"
#include "userstatuscontroller.h"

namespace quorvi {

TradeHistoryStats TradeHistoryStats::fromJson(const QJsonObject &o)
{
    return TradeHistoryStats{jsonDecimal(o, u"totalProfile")};
}

QJsonObject TradeHistoryStats::toJson() const
{
    // A missing total is written as JSON null, and a present one as text, which keeps its decimal
    // digits. The key has to match the one read in fromJson.
    return QJsonObject{{QStringLiteral("totalProfile"), totalProfile ? QJsonValue(totalProfile->toString()) : QJsonValue()}};
}

namespace {

// An order action reaches the server at most once: a connection the server
// closed before answering never sends it again.
RequestOptions sentOnce()
{
    RequestOptions once;
    once.sendOnce = true;
    return once;
}

} // namespace

QCoro::Task<ApiResponse<OrderPage>> fetchHoldingOrders(const ApiProvider &api, PageQuery<OrderListQuery> query)
{
    return api.post<OrderPage>(QLatin1String(tradepath::holdingOrders), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<OrderPage>> fetchTradeHistory(const ApiProvider &api, PageQuery<OrderListQuery> query)
{
    return api.post<OrderPage>(QLatin1String(tradepath::tradeHistory), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<TradeHistoryStats>> fetchTradeHistoryStat(const ApiProvider &api, OrderListQuery query)
{
    return api.post<TradeHistoryStats>(QLatin1String(tradepath::tradeHistoryStat), query.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> createOrder(const ApiProvider &api, CreateOrderRequest request)
{
    // The payload stays an untyped JSON value, because isAcceptedAnswer has to see whether it is
    // really a boolean.
    return api.post<QJsonValue>(QLatin1String(tradepath::createOrder), request.toJson(), sentOnce());
}

QCoro::Task<ApiResponse<QJsonValue>> cancelOrder(const ApiProvider &api, CancelOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::cancelOrder), request.toJson(), sentOnce());
}

QCoro::Task<ApiResponse<QJsonValue>> closeOrder(const ApiProvider &api, CloseOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::closeOrder), request.toJson(), sentOnce());
}

QCoro::Task<ApiResponse<QJsonValue>> modifyOrder(const ApiProvider &api, ModifyOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::modifyOrder), request.toJson(), sentOnce());
}

QCoro::Task<bool> refreshTradingAfterUnknownOutcome()
{
    // The event goes out first, so its listeners hear of a possible change even when the reads
    // below fail.
    appEventBus().publish(OrdersChangedEvent{});
    bool listed = false;
    try {
        // The page itself is not used; what counts is whether the positions could be read. A
        // failure is logged and the balances are still tried.
        auto positions = runSilently([] { return fetchHoldingOrders(apiProvider(), PageQuery<OrderListQuery>{}); });
        co_await std::move(positions);
        listed = true;
    } catch (const std::exception &e) {
        qCWarning(lcTrading) << "positions after an order of unknown outcome not read:" << e.what();
    }
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (!status)
        co_return false;
    QUORVI_AWAIT_ALIVE_FOR(status, false, const auto refreshed, status->refreshUserStatus());
    if (!refreshed)
        qCWarning(lcTrading) << "balances after an order of unknown outcome not read:" << refreshed.errorText();
    // True needs both reads to succeed. One failure, or no registered status controller, gives
    // false.
    co_return listed && bool(refreshed);
}

QCoro::Task<OrderActionAnswer> sendOrderAction(std::function<QCoro::Task<ApiResponse<QJsonValue>>()> send)
{
    OrderActionAnswer answer;
    try {
        auto call = runSilently(send);
        const ApiResponse<QJsonValue> reply = co_await std::move(call);
        // Set as soon as a reply arrives, so a refusal by the server can be told from a request
        // that ended in an exception.
        answer.answered = true;
        answer.outcome = isAcceptedAnswer(reply) ? RequestOutcome::accepted : RequestOutcome::refused;
    } catch (const std::exception &e) {
        // This test comes before the ApiError one, so an error that fits both is treated as
        // unknown and shows no failure toast for an order that may have gone through.
        if (isOutcomeUnknown(e)) {
            answer.outcome = RequestOutcome::unknown;
            qCWarning(lcTrading) << "order action of unknown outcome:" << e.what();
            // C++ allows no co_await inside a catch handler, so the refresh is passed on as a
            // function instead of being awaited here.
            settleUnknownOutcome(QString::fromLatin1(ordermove::Orders), refreshTradingAfterUnknownOutcome);
        } else if (const auto *error = dynamic_cast<const ApiError *>(&e)) {
            // An expired sign-in is told (and ended) by the response layer itself.
            if (!dynamic_cast<const UnauthorizedError *>(error))
                showErrorToast(errorToastText(error->msg, error->url));
            logCaughtError(e);
        } else {
            logCaughtError(e);
        }
    }
    co_return answer;
}

void showTradeToast(const QString &text, int durationMs)
{
    // An empty text shows nothing, so callers can pass a message without testing it first.
    if (!text.isEmpty())
        showErrorToast(text, durationMs);
}

bool isAcceptedAnswer(const ApiResponse<QJsonValue> &reply)
{
    // Success alone is not acceptance: the payload has to be the boolean true. A missing payload,
    // null, 1 or the string "true" all count as refused.
    return reply.isSuccess() && reply.data && reply.data->isBool() && reply.data->toBool();
}

} // namespace quorvi
