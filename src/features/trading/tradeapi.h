#pragma once

#include "apiprovider.h"
#include "requestbodies.h"
#include "requestoutcome.h"
#include "traderecords.h"

#include <QJsonValue>

#include <QCoroTask>

#include <functional>

namespace quorvi {

// The totals of the trade history; the answer's key is spelt "totalProfile".
struct TradeHistoryStats {
    std::optional<Decimal> totalProfile;
    static TradeHistoryStats fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The order operations of the current API ("/app-api/v1/order/..."). Each
// POSTs its body on ApiClient and reads the envelope; a failure reaches the
// caller as ApiError after the response layer's toast. None retries.
QCoro::Task<ApiResponse<OrderPage>> fetchHoldingOrders(const ApiProvider &api, PageQuery<OrderListQuery> query);
QCoro::Task<ApiResponse<OrderPage>> fetchTradeHistory(const ApiProvider &api, PageQuery<OrderListQuery> query);
QCoro::Task<ApiResponse<TradeHistoryStats>> fetchTradeHistoryStat(const ApiProvider &api, OrderListQuery query);
// The yes-or-no answers keep the envelope's data as sent; judge them with
// isAcceptedAnswer.
QCoro::Task<ApiResponse<QJsonValue>> createOrder(const ApiProvider &api, CreateOrderRequest request);
QCoro::Task<ApiResponse<QJsonValue>> cancelOrder(const ApiProvider &api, CancelOrderRequest request);
QCoro::Task<ApiResponse<QJsonValue>> closeOrder(const ApiProvider &api, CloseOrderRequest request);
QCoro::Task<ApiResponse<QJsonValue>> modifyOrder(const ApiProvider &api, ModifyOrderRequest request);

// The order actions (create, close, modify, cancel) share one busy-guard key
// (SubmissionGuard): each changes the positions, the orders and the
// balances, so one of unknown outcome locks every order form until those are
// read again.
namespace ordermove {
inline constexpr char Orders[] = "trading.orders";
} // namespace ordermove

// Brings the positions, orders and balances up to date after an order action
// of unknown outcome: the open order lists reload (OrdersChangedEvent), the
// positions are read once from the server and the user status (balances) is
// refreshed. Answers whether both reads succeeded. Owns nothing of any page.
QCoro::Task<bool> refreshTradingAfterUnknownOutcome();

// What became of an order action, and whether the server answered it.
struct OrderActionAnswer {
    RequestOutcome outcome = RequestOutcome::refused;
    bool answered = false; // a refusal came as an answer (not a failed request)
    bool accepted() const { return outcome == RequestOutcome::accepted; }
};

// Sends one order action (`send` starts it; it is sent silently, so that the
// toast is chosen by the outcome) and judges it: accepted when the answer's
// data is exactly true; a failed request that cannot have been carried out
// toasts its text; one of unknown outcome (no answer in time, the connection
// lost after the send, an unreadable answer) toasts nothing, the form says
// it, and starts the refresh of ordermove::Orders, which runs on whatever
// becomes of the form. Never throws.
QCoro::Task<OrderActionAnswer> sendOrderAction(std::function<QCoro::Task<ApiResponse<QJsonValue>>()> send);

// A success envelope whose data is exactly true. A false (or missing) answer
// is a refusal, never a success.
bool isAcceptedAnswer(const ApiResponse<QJsonValue> &reply);

// A message of the trading screens, through the core's toast sink (which
// the UI kit's toast host serves); 3 s unless given.
void showTradeToast(const QString &text, int durationMs = 3000);

namespace tradepath {
inline constexpr char holdingOrders[] = "/app-api/v1/order/get-holding-orders";
inline constexpr char tradeHistory[] = "/app-api/v1/order/trade-history";
inline constexpr char tradeHistoryStat[] = "/app-api/v1/order/trade-history-stat";
inline constexpr char createOrder[] = "/app-api/v1/order/create-order";
inline constexpr char cancelOrder[] = "/app-api/v1/order/cancel-order";
inline constexpr char closeOrder[] = "/app-api/v1/order/close-order";
inline constexpr char modifyOrder[] = "/app-api/v1/order/modify-stop-profit-loss";
} // namespace tradepath

} // namespace quorvi
