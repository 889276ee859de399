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
    if (!entity || target.awaitingOrder())
        co_return;
    QPointer<QObject> alive(guard);
    target.beginOrderWait(entity->ticker, enumCode(entity->market), buildOrderResultRows(*entity, target.feePercent()),
                          entity->orderType == TradeOrderType::limitPrice);
    const quint64 wait = target.orderWaitNumber();
    if (OrderResultController *panel = target.resultPanel())
        panel->showOrderLoading();

    bool accepted = false;
    bool failed = false;
    try {
        auto call = createOrder(apiProvider(), CreateOrderRequest::fromEntity(*entity));
        const ApiResponse<QJsonValue> reply = co_await std::move(call);
        accepted = isAcceptedAnswer(reply);
    } catch (const std::exception &) {
        failed = true; // the response layer has shown its toast
    }
    if (!alive)
        co_return;
    if (!target.awaitingOrder() || target.orderWaitNumber() != wait) {
        qCInfo(lcTrading) << "answer of an order of" << entity->ticker << "after its wait ended:"
                          << (accepted ? "accepted" : failed ? "failed" : "refused");
        co_return;
    }
    if (accepted) {
        target.orderAccepted();
        co_return;
    }
    target.endOrderWait();
    if (OrderResultController *panel = target.resultPanel())
        panel->showOrderFailure(translate(failed ? QStringLiteral("errorTip_netError") : QStringLiteral("errorTip_abnormal")));
}

} // namespace quorvi
