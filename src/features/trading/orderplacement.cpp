/*
 * Turns the sheet's result into one request and one awaited order. The wait and the loading panel
 * start before sending; after the answer the guard is settled first, then the wait number decides
 * whether the answer still concerns the open wait. An accepted order stays awaited, while other
 * outcomes end the wait and show on the panel.
 */
#include "orderplacement.h"

#include "apierror.h"
#include "applogger.h"
#include "enummeta.h"
#include "orderrules.h"
#include "tradeapi.h"
#include "translationtable.h"

#include <QPointer>

namespace quorvi {

QList<OrderResultRow> buildOrderResultRows(const TradeEntity &entity, const std::optional<Decimal> &feePercent)
{
    QList<OrderResultRow> rows{
        {translate(QStringLiteral("tradeOrder_historySearch_isBuy")),
         translate(entity.isBuy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))},
        {translate(QStringLiteral("tradeOrder_holdingList_qty")), QString::number(entity.quantity)},
        {translate(QStringLiteral("tradeOrder_holdingList_price")), entity.price.toString()},
        {translate(QStringLiteral("tradeOrder_accountType")), entity.isUsd ? QStringLiteral("USD") : QStringLiteral("USDT")},
    };
    const Decimal fee = estimateOrderFee(feePercent, entity);
    if (fee.sign() > 0)
        rows.append({translate(QStringLiteral("tradeOrder_serviceCharge")), formatFeeUpToCent(fee)});
    return rows;
}

QCoro::Task<> submitOrderFromSheet(OrderPlacementTarget &target, QObject *guard, std::optional<TradeEntity> entity)
{
    // begin() stands last, so the guard is taken only when there is an order and none is awaited.
    if (!entity || target.awaitingOrder() || !target.orderGuard().begin())
        co_return;
    QPointer<QObject> alive(guard);
    target.beginOrderWait(entity->ticker, enumCode(entity->market), buildOrderResultRows(*entity, target.feePercent()),
                          entity->orderType == TradeOrderType::limitPrice);
    // Read after beginOrderWait, which gives the new number.
    const quint64 wait = target.orderWaitNumber();
    if (OrderResultController *panel = target.resultPanel())
        panel->showOrderLoading();

    const CreateOrderRequest request = CreateOrderRequest::fromEntity(*entity);
    auto sending = sendOrderAction([request] { return createOrder(apiProvider(), request); });
    const OrderActionAnswer answer = co_await std::move(sending);
    // target is a reference and guard stands for its lifetime, so nothing below may touch it once
    // alive is null.
    if (!alive)
        co_return;
    // Comes before the stale-wait check, so the guard hears the outcome even when a push has
    // already ended the wait.
    target.orderGuard().finish(answer.outcome);
    if (!target.awaitingOrder() || target.orderWaitNumber() != wait) {
        qCInfo(lcTrading) << "answer of an order of" << entity->ticker << "after its wait ended:" << int(answer.outcome);
        co_return;
    }
    if (answer.accepted()) {
        target.orderAccepted();
        co_return;
    }
    target.endOrderWait();
    OrderResultController *panel = target.resultPanel();
    if (!panel)
        co_return;
    if (answer.outcome == RequestOutcome::unknown)
        panel->showOrderOutcomeUnknown(translate(QStringLiteral("tradeOrder_outcomeUnknownTip")));
    else
        panel->showOrderFailure(translate(answer.answered ? QStringLiteral("errorTip_abnormal") : QStringLiteral("errorTip_netError")));
}

} // namespace quorvi
