#include "tradeapi.h"

#include "jsonread.h"
#include "toastsink.h"

namespace quorvi {

TradeHistoryStats TradeHistoryStats::fromJson(const QJsonObject &o)
{
    return TradeHistoryStats{jsonDecimal(o, u"totalProfile")};
}

QJsonObject TradeHistoryStats::toJson() const
{
    return QJsonObject{{QStringLiteral("totalProfile"), totalProfile ? QJsonValue(totalProfile->toString()) : QJsonValue()}};
}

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
    return api.post<QJsonValue>(QLatin1String(tradepath::createOrder), request.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> cancelOrder(const ApiProvider &api, CancelOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::cancelOrder), request.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> closeOrder(const ApiProvider &api, CloseOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::closeOrder), request.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> modifyOrder(const ApiProvider &api, ModifyOrderRequest request)
{
    return api.post<QJsonValue>(QLatin1String(tradepath::modifyOrder), request.toJson());
}

void showTradeToast(const QString &text, int durationMs)
{
    if (!text.isEmpty())
        showErrorToast(text, durationMs);
}

bool isAcceptedAnswer(const ApiResponse<QJsonValue> &reply)
{
    return reply.isSuccess() && reply.data && reply.data->isBool() && reply.data->toBool();
}

} // namespace quorvi
