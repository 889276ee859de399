/*
 * Keeps the state of an open order sheet and turns it into a TradeEntity on submit. Direction,
 * order type, working price and stops are held here, while quantity, coin, leverage and funds are
 * read through the port whenever a figure is needed. Setters write to the port first, then derive
 * prices or percentages from what it returns, and announce the result through changed(). okEnabled
 * combines the stop rules, the quantity rules and the submission guard, and submit builds nothing
 * unless it holds. Once detach has dropped the port, getters fall back to neutral values and the
 * setters that need it do nothing.
 */
#include "ordersheetcontroller.h"

#include <limits>

#include "translationtable.h"
#include "uiformatters.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace quorvi {

// Text that does not parse gives no value, so each caller picks its own fallback: 0 for a price, 1
// for a step, no bound for a minimum or maximum.
std::optional<Decimal> parseEnteredDecimal(const QString &text)
{
    return Decimal::tryParse(QStringView(text).trimmed());
}

// The port must not be null here, as it is used without a check. Guard changes are passed on as
// figuresChanged because the lock decides part of okEnabled.
OrderSheetController::OrderSheetController(OrderEntryPort *port, QObject *parent) : QObject(parent), m_port(port)
{
    // The sheet opens on a market buy with no quantity, in agreement with
    // the page's fields; coin and leverage stay as they were.
    if (SubmissionGuard *g = guard())
        connect(g, &SubmissionGuard::changed, this, &OrderSheetController::figuresChanged);
    // Written before the inputs are read: orderSidePrice chooses ask or bid by the port's
    // direction, not by m_isBuy.
    m_port->setIsBuy(true);
    m_port->setLimitOrder(false);
    m_port->setOrderQuantity(0);
    const OrderInputs in = m_port->orderInputs();
    m_lastAsk = in.askPrice;
    m_lastBid = in.bidPrice;
    // The live price is the working price from the start, so an order
    // confirmed before the next quote is not sent at 0.
    m_workingPrice = sidePrice();
}

void OrderSheetController::detach()
{
    m_port = nullptr;
}

void OrderSheetController::quotesChanged()
{
    if (!m_port)
        return;
    // The last quotes are stored for limit orders too, so after a switch back to market a move is
    // measured against the latest quote and not an old one.
    const OrderInputs in = m_port->orderInputs();
    const bool askMoved = in.askPrice != m_lastAsk;
    const bool bidMoved = in.bidPrice != m_lastBid;
    m_lastAsk = in.askPrice;
    m_lastBid = in.bidPrice;
    // A market order follows only its own side: for a buy, a moved bid leaves the working price
    // alone. A limit order keeps the price the user chose.
    if (m_orderTypeIndex == 0) {
        if (m_isBuy && askMoved)
            m_workingPrice = in.askPrice;
        else if (!m_isBuy && bidMoved)
            m_workingPrice = in.bidPrice;
    }
    Q_EMIT stateChanged();
    Q_EMIT figuresChanged();
}

// Nothing stored here depends on the page's fields, so only the derived figures are announced.
void OrderSheetController::fieldsChanged()
{
    if (m_port)
        Q_EMIT figuresChanged();
}

void OrderSheetController::changed()
{
    Q_EMIT stateChanged();
    Q_EMIT figuresChanged();
}

Decimal OrderSheetController::sidePrice() const
{
    return m_port ? orderSidePrice(m_port->orderInputs()) : Decimal();
}

qint64 OrderSheetController::quantity() const
{
    return m_port ? m_port->orderInputs().orderQuantity : 0;
}

QString OrderSheetController::quantityMessage() const
{
    if (!m_port)
        return QString();
    // Tested first, because a typed fraction sets the quantity to 0 and the maximum check below
    // would then stay silent.
    if (m_fractionTyped)
        return translate(QStringLiteral("marketPage_qtyWholeUnits"));
    const qint64 max = rules().maxQty;
    if (quantity() > max)
        return translateWithParams(QStringLiteral("marketPage_qtyAboveMax"), {{QStringLiteral("amount"), QString::number(max)}});
    return QString();
}

// Computed afresh on each call, so a result always matches the port's present fields; a setter
// must write to the port before asking.
QuantityRules OrderSheetController::rules() const
{
    return m_port ? computeQuantityRules(m_port->orderInputs()) : QuantityRules{};
}

int OrderSheetController::maxQty() const
{
    // The rules count in 64 bits; without the cap a maximum of 3000000000 would not fit the int.
    return int(std::min<qint64>(rules().maxQty, std::numeric_limits<int>::max()));
}

Decimal OrderSheetController::stopDistance() const
{
    if (!m_port)
        return Decimal();
    // When neither the instrument nor the server gives a digit count, the working price's own
    // digits decide, so the distance can change with that price. Two digits give 0.1.
    const OrderInputs in = m_port->orderInputs();
    return minStopDistance(stopDistanceDigits(in.quote, m_port->serverPriceDigits(), m_workingPrice));
}

// Direction comes from m_isBuy but sidePrice from the port, so the two must agree; selectDirection
// sets both together.
StopInputs OrderSheetController::stopInputs() const
{
    StopInputs s;
    s.isBuy = m_isBuy;
    s.stopsEnabled = m_stopsEnabled;
    s.isLimit = m_orderTypeIndex == 1;
    s.workingPrice = m_workingPrice;
    s.takeProfit = m_takeProfit;
    s.stopLoss = m_stopLoss;
    s.sidePrice = sidePrice();
    s.stopDistance = stopDistance();
    return s;
}

// The port's limit price feeds the cost of a limit order, so in limit mode the working price has
// to change through here; setting m_workingPrice alone would leave quantity rules on the old
// price.
void OrderSheetController::setWorkingPrice(const Decimal &price)
{
    m_workingPrice = price;
    if (m_port)
        m_port->setLimitPrice(price);
}

void OrderSheetController::applyStopDefaults()
{
    if (!m_stopsEnabled || !m_port)
        return;
    // The stops are measured from the live quote, so the working price is reset first. A buy at
    // 1.2345 with four digits starts with take-profit 1.2355 and stop-loss 0, replacing whatever
    // was entered.
    setWorkingPrice(sidePrice());
    const StopDefaults defaults =
        stopDefaults(m_isBuy, m_workingPrice, stopDistance(), pricePrecisionOf(m_port->orderInputs().quote));
    m_takeProfit = defaults.takeProfit;
    m_stopLoss = defaults.stopLoss;
}

void OrderSheetController::selectDirection(bool buy)
{
    if (!m_port)
        return;
    m_isBuy = buy;
    // Must precede sidePrice(), which reads the direction back from the port; otherwise the old
    // side's quote would become the working price.
    m_port->setIsBuy(buy);
    if (m_orderTypeIndex == 1)
        setWorkingPrice(sidePrice());
    else
        m_workingPrice = sidePrice(); // a market order trades at the new side's quote
    applyStopDefaults();
    changed();
}

// Index 0 is a market order and 1 a limit order; other values are ignored.
void OrderSheetController::selectOrderType(int index)
{
    if (!m_port || (index != 0 && index != 1))
        return;
    m_orderTypeIndex = index;
    m_port->setLimitOrder(index == 1);
    if (index == 1) {
        m_stopsEnabled = false;
        // The limit starts at the side price, which stopSettingsValid refuses as equal, so the
        // order cannot be sent until the price lies on the right side of the quote.
        setWorkingPrice(sidePrice());
    } else {
        m_workingPrice = sidePrice(); // a market order trades at the live quote, not a typed limit
    }
    changed();
}

void OrderSheetController::setStopsEnabled(bool on)
{
    if (!m_port)
        return;
    // Switching off keeps the stored stop values, but submit then sends 0 for both; switching on
    // overwrites them with defaults.
    m_stopsEnabled = on;
    applyStopDefaults();
    changed();
}

// The maximum depends on funds and leverage, so a quantity chosen under the old ones may no longer
// fit. Callers check the port first, as this does not.
void OrderSheetController::resetQuantity()
{
    m_quantityPercent = 0.0;
    m_port->setOrderQuantity(0);
}

void OrderSheetController::selectCoin(int coinIndex)
{
    if (!m_port)
        return;
    // The index refers to the coins offered at this moment, in the order coins() lists their
    // labels.
    const QList<CoinType> offered = m_port->offeredCoins();
    if (coinIndex < 0 || coinIndex >= offered.size())
        return;
    resetQuantity();
    m_port->setCoin(offered.at(coinIndex));
    changed();
}

void OrderSheetController::selectLeverage(int rate)
{
    if (!m_port || rate <= 0)
        return;
    resetQuantity();
    m_port->setMarginRate(rate);
    changed();
}

void OrderSheetController::setQuantityFromSlider(double percent)
{
    // NaN would pass through clamp unchanged, so non-finite values are dropped here.
    if (!m_port || !std::isfinite(percent))
        return;
    m_quantityPercent = std::clamp(percent, 0.0, 100.0);
    const Decimal p = Decimal::fromDouble(m_quantityPercent).value_or(Decimal());
    // Fractions of a unit are cut: 50 percent of 49 is 24.5 and orders 24. The slider keeps its 50
    // and does not jump to the share that 24 represents.
    const Decimal units = (Decimal(rules().maxQty) * p).divide(Decimal(100), 20);
    m_port->setOrderQuantity(units.toInt64());
    changed();
}

void OrderSheetController::setQuantityText(const QString &text)
{
    if (!m_port)
        return;
    const QString typed = text.trimmed();
    // An empty field or a lone point is the start of typing and counts as 0, not as bad input.
    const std::optional<Decimal> value = typed.isEmpty() || typed == QLatin1String(".") ? Decimal() : Decimal::tryParse(typed);
    // "2.5" is marked as a fraction, while "2.0" equals its truncated value and passes as 2.
    m_fractionTyped = value && value->truncated(0) != *value;
    // Rejected text sets the quantity to 0 so the previous one cannot be sent by mistake; the
    // rules refuse anything below 1.
    if (!value || m_fractionTyped || value->isNegative()) {
        m_port->setOrderQuantity(0);
        m_quantityPercent = 0;
        changed();
        return;
    }
    // Larger numbers are held at the 64-bit limit, which keeps them above the maximum so that
    // quantityMessage can report them.
    static const Decimal largest(std::numeric_limits<qint64>::max());
    applyFieldQuantity(*value > largest ? std::numeric_limits<qint64>::max() : value->toInt64());
}

void OrderSheetController::setQuantityFromField(int value)
{
    m_fractionTyped = false;
    applyFieldQuantity(std::max(0, value));
}

// The quantity is not cut down to the maximum: quantityMessage reports the excess and the rules
// refuse the order.
void OrderSheetController::applyFieldQuantity(qint64 quantity)
{
    if (!m_port)
        return;
    m_port->setOrderQuantity(quantity);
    const qint64 max = rules().maxQty;
    // A maximum of 0 would divide by zero. 12 of 49 units put the slider near 24.5 percent, and an
    // excess quantity stops at 100.
    if (quantity > 0 && max > 0)
        m_quantityPercent = std::min(100.0, double(quantity) / double(max) * 100.0);
    changed();
}

void OrderSheetController::quantityFieldTapped()
{
    if (m_port && rules().maxQty == 0)
        Q_EMIT toastRequested(translate(QStringLiteral("marketPage_marginNotEnough2")), 3000);
}

// Stored unchecked; okEnabled and takeProfitMessage judge it against the working price later.
void OrderSheetController::setTakeProfit(const Decimal &price)
{
    m_takeProfit = price;
    changed();
}

void OrderSheetController::setStopLoss(const Decimal &price)
{
    m_stopLoss = price;
    changed();
}

void OrderSheetController::setWorkingPriceText(const QString &text)
{
    // Unreadable text becomes 0. With the stops off that 0 stays, and okEnabled refuses it until a
    // price is entered.
    setWorkingPrice(parseEnteredDecimal(text).value_or(Decimal()));
    applyStopDefaults();
    changed();
}

void OrderSheetController::setTakeProfitText(const QString &text)
{
    // Cleared or unreadable text becomes 0, which the stop rules read as unset.
    setTakeProfit(parseEnteredDecimal(text).value_or(Decimal()));
}

void OrderSheetController::setStopLossText(const QString &text)
{
    setStopLoss(parseEnteredDecimal(text).value_or(Decimal()));
}

bool OrderSheetController::okEnabled() const
{
    // This also covers a sell limit, for which stopSettingsValid does not itself demand a price
    // above 0.
    if (!m_port || m_workingPrice.sign() <= 0)
        return false;
    if (const SubmissionGuard *g = guard(); g && g->locked())
        return false; // an earlier order is on its way or may have been placed
    return stopSettingsValid(stopInputs()) && rules().canSubmit;
}

std::optional<TradeEntity> OrderSheetController::submit()
{
    // Checked again here, so a call that arrives after the sheet became invalid or locked emits
    // nothing.
    if (!okEnabled())
        return std::nullopt;
    const OrderInputs in = m_port->orderInputs();
    TradeEntity e;
    e.isBuy = m_isBuy;
    e.isUsd = m_port->selectedCoin() == CoinType::usd;
    e.takeProfit = m_stopsEnabled ? m_takeProfit : Decimal();
    e.stopLose = m_stopsEnabled ? m_stopLoss : Decimal();
    e.market = in.marketType;
    e.orderType = m_orderTypeIndex == 1 ? TradeOrderType::limitPrice : TradeOrderType::marketPrice;
    // For a market order this is the live quote last taken over; for a limit order it is the
    // chosen limit.
    e.price = m_workingPrice;
    e.limitTime = 0;
    e.quantity = in.orderQuantity;
    e.ticker = m_port->orderTicker();
    e.type = TradeType::create;
    e.marginRatio = in.marginRate;
    // Stored before the signal so that a receiver already finds the result.
    m_result = e;
    Q_EMIT submitted();
    return m_result;
}

bool OrderSheetController::submitSheet()
{
    return submit().has_value();
}

QString OrderSheetController::requiredText() const
{
    return QStringLiteral("≈ $") + formatMoney(rules().required);
}

QString OrderSheetController::balanceText() const
{
    return QLatin1Char('$') + formatMoney(m_port ? m_port->orderInputs().availableFunds : Decimal());
}

QString OrderSheetController::amountMessage() const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return m_port ? quorvi::amountMessage(m_port->orderInputs()) : QString();
}

QString OrderSheetController::takeProfitMessage() const
{
    return m_port ? quorvi::takeProfitMessage(stopInputs()) : QString();
}

QString OrderSheetController::stopLossMessage() const
{
    return m_port ? quorvi::stopLossMessage(stopInputs()) : QString();
}

QString OrderSheetController::askText() const
{
    if (!m_port)
        return QStringLiteral("--");
    const OrderInputs in = m_port->orderInputs();
    return formatDetailPrice(in.quote.pricePrecision, in.askPrice);
}

QString OrderSheetController::bidText() const
{
    if (!m_port)
        return QStringLiteral("--");
    const OrderInputs in = m_port->orderInputs();
    return formatDetailPrice(in.quote.pricePrecision, in.bidPrice);
}

QString OrderSheetController::summaryPriceText() const
{
    if (!m_port)
        return QStringLiteral("--");
    const auto precision = m_port->orderInputs().quote.pricePrecision;
    // A limit order shows its chosen price, a market order the current quote.
    return formatDetailPrice(precision, m_orderTypeIndex == 1 ? m_workingPrice : sidePrice());
}

int OrderSheetController::priceDigits() const
{
    return m_port ? pricePrecisionOf(m_port->orderInputs().quote) : kDefaultPriceDigits;
}

QString OrderSheetController::priceStepText() const
{
    return m_port ? priceStep(m_port->orderInputs().quote).toString() : QStringLiteral("1");
}

QString OrderSheetController::stopLossCeilingText() const
{
    return stopLossCeiling(stopInputs()).toString();
}

QString OrderSheetController::limitMinimumText() const
{
    if (!m_port)
        return QStringLiteral("0");
    // A sell limit starts at the bid and has no upper bound; a buy limit runs from 0 to the ask.
    // Both ends are themselves refused by stopSettingsValid.
    return m_isBuy ? QStringLiteral("0") : m_port->orderInputs().bidPrice.toString();
}

QString OrderSheetController::limitMaximumText() const
{
    if (!m_port)
        return QString();
    return m_isBuy ? m_port->orderInputs().askPrice.toString() : QString();
}

QString OrderSheetController::limitPriceError() const
{
    if (m_orderTypeIndex == 1 && m_workingPrice.isZero())
        return translate(QStringLiteral("errorTip_priceGreater"));
    return QString();
}

QString OrderSheetController::title() const
{
    if (!m_port)
        return QString();
    const QString name = m_port->displayName();
    return name.isEmpty() ? m_port->orderInputs().ticker : name;
}

QString OrderSheetController::logo() const
{
    return m_port ? m_port->logo() : QString();
}

bool OrderSheetController::isCrypto() const
{
    return m_port && m_port->orderInputs().marketType == MarketType::crypto;
}

QString OrderSheetController::marketName() const
{
    return m_port ? enumName(m_port->orderInputs().marketType).toUpper() : QString();
}

QString OrderSheetController::coinLabel() const
{
    return m_port ? m_port->coinLabel(m_port->selectedCoin()) : QString();
}

QVariantList OrderSheetController::coins() const
{
    QVariantList out;
    if (!m_port)
        return out;
    for (CoinType coin : m_port->offeredCoins())
        out.append(m_port->coinLabel(coin));
    return out;
}

int OrderSheetController::marginRate() const
{
    return m_port ? m_port->orderInputs().marginRate : 1;
}

QVariantList OrderSheetController::marginRates() const
{
    QVariantList out;
    if (m_port) {
        for (int rate : m_port->marginRates())
            out.append(rate);
    }
    return out;
}

// "1.2345" with step "0.0001", direction 1 and 4 digits gives "1.2346". A direction of 0 counts as
// up. The maximum is applied last, so it wins if the bounds cross.
QString OrderSheetController::stepValue(const QString &value, const QString &step, int direction, const QString &minimum,
                                        const QString &maximum, int digits)
{
    const Decimal current = parseEnteredDecimal(value).value_or(Decimal());
    const Decimal by = parseEnteredDecimal(step).value_or(Decimal(1));
    Decimal next = direction >= 0 ? current + by : current - by;
    if (const auto low = parseEnteredDecimal(minimum); low && next < *low)
        next = *low;
    if (const auto high = parseEnteredDecimal(maximum); high && next > *high)
        next = *high;
    return next.toFixed(std::max(0, digits));
}

} // namespace quorvi
