/*
 * Holds the state and the checks behind the sheets that close a position or change its stops. Free
 * functions do the number work: they derive the stop distance, turn it into bounds and test a
 * typed text against them. The shared base waits for both a controller and an order id, copies the
 * shown row, and lets the derived form fill its fields before any signal goes out. After that,
 * user edits change the form's fields and quote moves only re-evaluate prices and checks, until a
 * confirm hands the copied row to the controller.
 */
#include "positionforms.h"

#include "applogger.h"
#include "liveawait.h"
#include "orderrules.h"
#include "translationtable.h"

#include <QRegularExpression>

#include <cmath>

namespace quorvi {

QString checkNumberFormat(const QString &text)
{
    // Digits are needed on both sides of a point: "5", "-5" and "1.25" pass, while "1.", ".5",
    // "+5" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^-?(\\d+|\\d+\\.\\d+)$"));
    return number.match(text).hasMatch() ? QString() : translate(QStringLiteral("errorTip_number"));
}

QString validateAmountInRange(const QString &text, const Decimal &minimum, const std::optional<Decimal> &maximum)
{
    if (text.isEmpty())
        return translate(QStringLiteral("errorTip_required"));
    // The format test comes before the parse, so Decimal::parse sees only plain numbers.
    if (const QString format = checkNumberFormat(text); !format.isEmpty())
        return format;
    const Decimal value = Decimal::parse(text);
    // With bounds 0 to 98, -1 gets the range message here, while 99 falls through to the maximum's
    // message below. Both limits are inclusive.
    if (maximum && minimum > value && value < *maximum)
        return translateWithParams(QStringLiteral("errorTip_amountBetween"),
                                   {{QStringLiteral("min"), minimum.toString()}, {QStringLiteral("max"), maximum->toString()}});
    if (value < minimum)
        return translateWithParams(QStringLiteral("errorTip_min"), {{QStringLiteral("min"), minimum.toString()}});
    if (maximum && value > *maximum)
        return translateWithParams(QStringLiteral("errorTip_max"), {{QStringLiteral("max"), maximum->toString()}});
    return QString();
}

// With reference 100 and distance 2, a buy needs at least 102 and has no upper limit; a sell may
// lie from 0 to 98.
AmountBounds takeProfitBounds(bool isBuy, const Decimal &reference, const Decimal &distance)
{
    if (isBuy)
        return {reference + distance, std::nullopt};
    return {Decimal(), reference - distance};
}

// The mirror of takeProfitBounds: with reference 100 and distance 2, a buy's stop lies from 0 to
// 98 and a sell's at 102 or more.
AmountBounds stopLossBounds(bool isBuy, const Decimal &reference, const Decimal &distance)
{
    if (isBuy)
        return {Decimal(), reference - distance};
    return {reference + distance, std::nullopt};
}

Decimal positionStopDistance(const PositionRow &row, const Decimal &reference)
{
    OrderQuoteLimits limits;
    limits.pricePrecision = row.pricePrecision;
    return minStopDistance(stopDistanceDigits(limits, std::nullopt, reference));
}

QString checkStopText(const QString &text, const AmountBounds &bounds)
{
    // Only the exact text "0" means no stop. "0.0" is checked like any other price and fails
    // wherever the minimum is above zero.
    if (text == QLatin1String("0"))
        return QString(); // no stop
    return validateAmountInRange(text, bounds.minimum, bounds.maximum);
}

qint64 closeQuantityAtPercent(qint64 maximum, double percent)
{
    const double p = std::clamp(percent, 0.0, 100.0);
    // The product is cut, not rounded: 7 units at 50 % give 3.5 and so 3. At 0 % the lower limit
    // still gives 1.
    return std::max<qint64>(1, qint64(std::trunc(double(maximum) * p / 100.0)));
}

QString sheetPriceText(const PositionRow &row, const Decimal &price)
{
    return price.toFixed(std::max(0, row.pricePrecision.value_or(6)));
}

// ---- both sheets ----------------------------------------------------------------

void PositionSheetForm::setController(OrdersWorkspaceController *controller)
{
    if (m_controller == controller)
        return;
    // The old controller's signals are cut first, otherwise its quotes and busy changes would keep
    // reaching this form.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &OrdersWorkspaceController::actingQuoteChanged, this, &PositionSheetForm::priceChanged);
        connect(m_controller, &OrdersWorkspaceController::isBusyChanged, this, &PositionSheetForm::busyChanged);
    }
    takeRow();
}

void PositionSheetForm::setOrderId(const QString &orderId)
{
    m_pendingId = orderId;
    takeRow();
}

void PositionSheetForm::takeRow()
{
    // QML may set the controller and the order id in either order, so both setters call this and
    // the row is taken once both are there.
    if (!m_controller || m_pendingId.isEmpty())
        return;
    // The row is a copy made at this moment. Later changes to the position do not reach it until a
    // setter takes it again.
    m_row = m_controller->shownRow(m_pendingId);
    if (!m_row) {
        qCWarning(lcTrading) << "position sheet: order" << m_pendingId << "is not shown";
        return;
    }
    // The derived fields are filled before the signals, so bindings that re-read on rowChanged
    // find values of the new row.
    rowTaken();
    Q_EMIT rowChanged();
    Q_EMIT priceChanged();
    Q_EMIT busyChanged();
}

// ---- close sheet ---------------------------------------------------------------

ClosePositionForm::ClosePositionForm(QObject *parent) : PositionSheetForm(parent) {}

// The sheet starts by closing the whole position, so the slider stands at 100 %, or at 0 for an
// empty one.
void ClosePositionForm::rowTaken()
{
    const qint64 held = m_row->row.quantity;
    m_quantity = held;
    m_singleUnit = held == 1;
    m_percentage = held > 0 ? 100 : 0;
    Q_EMIT quantityChanged();
}

void ClosePositionForm::setQuantity(int quantity)
{
    if (!m_row)
        return;
    const qint64 held = m_row->row.quantity;
    // The lower limit is normally 1 but drops to the held quantity when that is smaller, since
    // std::clamp needs its low bound not above its high one. With 8 held, 20 becomes 8 (100 %) and
    // 2 gives 25 %.
    m_quantity = std::clamp<qint64>(quantity, std::min<qint64>(1, held), held);
    m_percentage = held > 0 ? std::clamp(double(m_quantity) / double(held) * 100.0, 0.0, 100.0) : 0;
    Q_EMIT quantityChanged();
}

void ClosePositionForm::setPercentage(double percent)
{
    if (!m_row || m_singleUnit)
        return; // one unit: the slider stays
    // The percentage stays where the slider was put and is not recomputed from the cut quantity: 3
    // units at 50 % close 1, yet the slider stays at 50, not 33.3.
    m_percentage = std::clamp(percent, 0.0, 100.0);
    m_quantity = closeQuantityAtPercent(m_row->row.quantity, m_percentage);
    Q_EMIT quantityChanged();
}

QString ClosePositionForm::priceText() const
{
    if (!m_row || !m_controller)
        return QString();
    return sheetPriceText(m_row->row, m_controller->referencePriceFor(*m_row));
}

void ClosePositionForm::confirm()
{
    if (!m_controller || !m_row || m_controller->isBusy())
        return;
    // The sheet goes first, so the result panel stands in its place.
    Q_EMIT closing();
    m_controller->closePositionOrder(*m_row, m_quantity);
}

// ---- modify sheet --------------------------------------------------------------

ModifyOrderForm::ModifyOrderForm(QObject *parent) : PositionSheetForm(parent)
{
    // The error texts are computed on each read and not stored, so QML has to be told to re-read
    // them after an edit and also after a quote move, which can make an unchanged text invalid.
    connect(this, &ModifyOrderForm::textsChanged, this, &ModifyOrderForm::checksChanged);
    connect(this, &PositionSheetForm::priceChanged, this, &ModifyOrderForm::checksChanged);
}

void ModifyOrderForm::rowTaken()
{
    // A stop of zero or below starts as "0", the exact text that checkStopText accepts as no stop.
    const auto startText = [](const Decimal &v) { return v.sign() > 0 ? v.toString() : QStringLiteral("0"); };
    m_takeProfit = startText(m_row->row.takeProfit);
    m_stopLoss = startText(m_row->row.stopLoss);
    Q_EMIT textsChanged();
}
void ModifyOrderForm::setTakeProfitText(const QString &text)
{
    if (m_takeProfit == text)
        return;
    m_takeProfit = text;
    Q_EMIT textsChanged();
}

void ModifyOrderForm::setStopLossText(const QString &text)
{
    if (m_stopLoss == text)
        return;
    m_stopLoss = text;
    Q_EMIT textsChanged();
}

Decimal ModifyOrderForm::referencePrice() const
{
    if (!m_row || !m_controller)
        return Decimal();
    return m_controller->referencePriceFor(*m_row);
}

QString ModifyOrderForm::takeProfitError() const
{
    if (!m_row)
        return QString();
    // The reference is read once, so the distance and the bounds rest on the same price.
    const Decimal ref = referencePrice();
    return checkStopText(m_takeProfit, takeProfitBounds(m_row->row.isBuy, ref, positionStopDistance(m_row->row, ref)));
}

QString ModifyOrderForm::stopLossError() const
{
    if (!m_row)
        return QString();
    const Decimal ref = referencePrice();
    return checkStopText(m_stopLoss, stopLossBounds(m_row->row.isBuy, ref, positionStopDistance(m_row->row, ref)));
}

QString ModifyOrderForm::priceText() const
{
    return m_row ? sheetPriceText(m_row->row, referencePrice()) : QString();
}

QCoro::Task<bool> ModifyOrderForm::submit()
{
    // Both texts are checked again against the current quote, as it may have moved since the
    // messages were last shown. The null tests come first because isBusy is called on the
    // controller.
    if (!m_controller || !m_row || !takeProfitError().isEmpty() || !stopLossError().isEmpty() || m_controller->isBusy())
        co_return false;
    // The stop loss goes before the take profit. Both are QString, so a swap would not stand out.
    QUORVI_AWAIT_ALIVE_OR(false, const auto accepted, m_controller->modifyPositionOrder(*m_row, m_stopLoss, m_takeProfit));
    if (accepted.value())
        Q_EMIT done();
    co_return *accepted;
}

void ModifyOrderForm::confirm()
{
    // A QCoro task starts running when called, so it needs no await here. The result is dropped,
    // and QML learns of success through done.
    submit();
}

} // namespace quorvi
