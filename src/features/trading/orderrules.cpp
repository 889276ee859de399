/*
 * Works out what an order costs, how many units may be ordered, where stops may lie and how prices
 * and fees are written. The cost path starts with a USD price per unit from marketCostPrice or
 * limitCostPrice, turns it into margin plus fee in unitCost, and ends in computeQuantityRules,
 * which amountMessage reuses for its minimum check. The stop path judges a StopInputs snapshot in
 * stopSettingsValid, while takeProfitMinimum and stopLossMinimum supply the figures for the
 * messages. No order state is kept between calls, and limits the instrument leaves out are
 * replaced by defaults.
 */
#include "orderrules.h"

#include "translationtable.h"

#include <algorithm>

namespace quorvi {

namespace {

// Turns a percentage into a fraction (0.1 percent x 0.01 = 0.001) and serves as the one-cent step
// in formatFeeUpToCent. It is parsed from text, so no binary rounding enters the value.
Decimal hundredth()
{
    static const Decimal d = Decimal::parse("0.01");
    return d;
}

bool isForex(MarketType kind)
{
    return kind == MarketType::forex || kind == MarketType::forexDepth;
}

} // namespace

Decimal defaultMinAmount()
{
    return Decimal(100);
}

Decimal defaultMaxAmount()
{
    return Decimal(2000000);
}

Decimal orderSidePrice(const OrderInputs &in)
{
    return in.isBuyOrder ? in.askPrice : in.bidPrice;
}

Decimal crossPairPrice(const OrderInputs &in)
{
    return in.isBuyOrder ? in.crossAskPrice : in.crossBidPrice;
}

// EUR/GBP needs the cross quote; EUR/USD and USD/JPY do not, because one side is already in
// dollars.
bool needsUsdCrossQuote(MarketType kind, QStringView ticker)
{
    return isForex(kind) && !ticker.startsWith(u"USD") && !ticker.endsWith(u"USD");
}

Decimal marketCostPrice(const OrderInputs &in)
{
    if (isForex(in.marketType)) {
        if (needsUsdCrossQuote(in.marketType, in.ticker))
            return crossPairPrice(in);
        if (!in.ticker.endsWith(u"USD"))
            return Decimal(1); // USD/JPY: one unit is one dollar
    }
    return orderSidePrice(in);
}

// For a forex cross or a USD-based pair the typed limit is not a dollar price, so it must not
// enter the cost; only EUR/USD-like pairs and other markets use it.
std::optional<Decimal> limitCostPrice(const OrderInputs &in)
{
    if (!in.isLimitOrder)
        return std::nullopt;
    if (isForex(in.marketType)) {
        if (needsUsdCrossQuote(in.marketType, in.ticker))
            return crossPairPrice(in);
        if (!in.ticker.endsWith(u"USD"))
            return Decimal(1);
    }
    return in.limitPrice;
}

Decimal divide20(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return Decimal();
    return a.divide(b, 20);
}

// Price 200, leverage 10 and fee rate 0.001 give 20 + 0.2 = 20.2. The 0 for a missing price makes
// maxQuantityWithin return 0, so nothing can be ordered before a quote exists.
Decimal unitCost(const Decimal &feeRate, const Decimal &leverage, const Decimal &price)
{
    if (price.sign() <= 0 || leverage.sign() <= 0)
        return Decimal();
    return divide20(price, leverage) + price * feeRate;
}

// The quotient is cut, not rounded: 1000 / 20.2 = 49.5 gives 49, since a 50th unit would exceed
// the amount.
qint64 maxQuantityWithin(const Decimal &amount, const Decimal &unitCost)
{
    if (amount.sign() <= 0 || unitCost.sign() <= 0)
        return 0;
    return divide20(amount, unitCost).toInt64();
}

QuantityRules computeQuantityRules(const OrderInputs &in)
{
    const Decimal quantity(in.orderQuantity);
    const Decimal &available = in.availableFunds;
    const std::optional<Decimal> &fee = in.feePercent;
    // limitCostPrice is empty for a market order, which is what selects the market price here.
    const Decimal price = limitCostPrice(in).value_or(marketCostPrice(in));

    const Decimal minAmount = in.quote.minAmount.value_or(defaultMinAmount());
    const Decimal maxAmount = in.quote.maxAmount.value_or(defaultMaxAmount());
    const qint64 maxQty = in.quote.maxQty ? in.quote.maxQty->toInt64() : kDefaultMaxQty;
    const Decimal leverage(in.marginRate);

    const Decimal notional = quantity * price;
    const Decimal feeRate = (!fee || fee->isZero()) ? Decimal() : *fee * hundredth();
    const Decimal feeAmount = notional.isZero() ? Decimal() : notional * feeRate;
    const Decimal required = (notional.isZero() || leverage.isZero()) ? Decimal() : divide20(notional, leverage) + feeAmount;

    const Decimal perUnit = unitCost(feeRate, leverage, price);
    const qint64 byFunds = maxQuantityWithin(available, perUnit);
    const qint64 byAmount = maxQuantityWithin(maxAmount, perUnit);
    // The tightest limit wins: with 49 by funds, 99009 by amount and 1000 by the instrument, the
    // result is 49. The outer max keeps a negative instrument limit from getting through.
    const qint64 maxResult = std::max<qint64>(0, std::min({byFunds, byAmount, maxQty}));

    QuantityRules r;
    r.maxQty = maxResult;
    r.required = required;
    // The minimum and maximum amounts apply to margin plus fee, not to the notional: 4 units at
    // 20.2 need 80.8, which fails a minimum of 100 even though the quantity fits.
    r.canSubmit = available >= required && in.orderQuantity >= 1 && in.orderQuantity <= maxResult
        && required >= minAmount && required <= maxAmount;
    return r;
}

int fractionDigits(QStringView text)
{
    QStringView t = text;
    // The point stops this loop, so "10.0" becomes "10." and then "10". A whole "100" shrinks to
    // "1", which still has no point and gives 0.
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    const qsizetype dot = t.lastIndexOf(u'.');
    return dot < 0 ? 0 : int(t.size() - dot - 1);
}

int pricePrecisionOf(const OrderQuoteLimits &quote)
{
    if (quote.pricePrecision)
        return *quote.pricePrecision;
    if (quote.tickSize)
        return fractionDigits(quote.tickSize->toString());
    return kDefaultPriceDigits;
}

Decimal priceStep(const OrderQuoteLimits &quote)
{
    if (quote.tickSize)
        return *quote.tickSize;
    const int precision = pricePrecisionOf(quote);
    // Precision 4 gives 1e-4, that is 0.0001; the step of 1 is reached only with a precision of 0
    // or less.
    if (precision > 0)
        return Decimal::parse(QStringLiteral("1e-%1").arg(precision));
    return Decimal(1);
}

Decimal minStopDistance(int priceDigits)
{
    // A negative digit count acts as 0, so the distance never exceeds 10, and the upper bound
    // keeps the exponent within Decimal's scale.
    const int digits = std::clamp(priceDigits, 0, Decimal::kMaxScale);
    return Decimal::parse(QStringLiteral("1e%1").arg(1 - digits));
}

int stopDistanceDigits(const OrderQuoteLimits &quote, std::optional<int> serverPriceDigits, const Decimal &price)
{
    if (quote.pricePrecision)
        return *quote.pricePrecision;
    if (serverPriceDigits)
        return *serverPriceDigits;
    return price.fractionDigits();
}

// The result is negative when the distance exceeds the price (5 - 10 = -5); stopSettingsValid then
// accepts only an unset stop on that side.
Decimal stopLossCeiling(const StopInputs &s)
{
    return s.workingPrice.sign() > 0 ? s.workingPrice - s.stopDistance : Decimal();
}

bool stopSettingsValid(const StopInputs &s)
{
    if (s.stopsEnabled) {
        const Decimal least = s.workingPrice + s.stopDistance;
        const Decimal ceiling = stopLossCeiling(s);
        if (s.isBuy) {
            if (!s.takeProfit.isZero() && s.takeProfit < least)
                return false;
            // At price 1.1 and distance 0.001 a buy may have a stop-loss up to and including
            // 1.099. The sell branch mirrors this with the two stops swapped.
            const bool lossInRange = s.stopLoss.sign() >= 0 && s.stopLoss <= ceiling;
            if (!lossInRange && !s.stopLoss.isZero())
                return false;
        } else {
            if (!s.stopLoss.isZero() && s.stopLoss < least)
                return false;
            if ((s.takeProfit.isNegative() || s.takeProfit > ceiling) && !s.takeProfit.isZero())
                return false;
        }
    }
    // Checked even with the stops off. The comparisons are strict, so a limit equal to the side
    // price is refused.
    if (s.isLimit) {
        if (s.isBuy)
            return s.workingPrice.sign() > 0 && s.workingPrice < s.sidePrice;
        return s.workingPrice > s.sidePrice;
    }
    return true;
}

std::optional<Decimal> takeProfitMinimum(const StopInputs &s)
{
    const Decimal least = s.workingPrice + s.stopDistance;
    if (s.isBuy && s.takeProfit.sign() > 0 && s.takeProfit < least)
        return least;
    return std::nullopt;
}

std::optional<Decimal> stopLossMinimum(const StopInputs &s)
{
    const Decimal least = s.workingPrice + s.stopDistance;
    if (!s.isBuy && s.stopLoss.sign() > 0 && s.stopLoss < least)
        return least;
    return std::nullopt;
}

QString takeProfitMessage(const StopInputs &s)
{
    const auto least = takeProfitMinimum(s);
    return least ? translateWithParams(QStringLiteral("marketPage_takeProfitMinError"),
                                       {{QStringLiteral("amount"), least->toString()}})
                 : QString();
}

QString stopLossMessage(const StopInputs &s)
{
    const auto least = stopLossMinimum(s);
    return least ? translateWithParams(QStringLiteral("marketPage_stopLossMinError"),
                                       {{QStringLiteral("amount"), least->toString()}})
                 : QString();
}

QString amountMessage(const OrderInputs &in)
{
    const Decimal required = computeQuantityRules(in).required;
    const Decimal minAmount = in.quote.minAmount.value_or(defaultMinAmount());
    // A required amount of 0 means no quantity or no price yet, which is not worth a message.
    if (required.sign() > 0 && required < minAmount)
        return translateWithParams(QStringLiteral("marketPage_amountError"),
                                   {{QStringLiteral("amount"), QLatin1Char('$') + minAmount.toFixed(2)}});
    return QString();
}

StopDefaults stopDefaults(bool isBuy, const Decimal &workingPrice, const Decimal &stopDistance, int priceDigits)
{
    const Decimal at = (workingPrice + stopDistance).rounded(priceDigits, Rounding::HalfAwayFromZero);
    return isBuy ? StopDefaults{at, Decimal()} : StopDefaults{Decimal(), at};
}

Decimal estimateOrderFee(const std::optional<Decimal> &feePercent, const TradeEntity &entity)
{
    if (!feePercent || feePercent->isZero())
        return Decimal();
    return Decimal(entity.quantity) * entity.price * (*feePercent * hundredth());
}

QString formatFeeUpToCent(const Decimal &fee)
{
    // 1.231 is cut to 1.23 and, being larger than that, raised to 1.24; an exact 1.23 stays.
    Decimal t = fee.truncated(2);
    if (fee > t)
        t += hundredth();
    return t.toFixed(2);
}

QString formatDetailPrice(std::optional<int> pricePrecision, const Decimal &price)
{
    if (price.isZero())
        return QStringLiteral("--");
    if (!pricePrecision)
        return price.toString();
    return price.toFixed(std::max(0, *pricePrecision), Rounding::HalfAwayFromZero);
}

} // namespace quorvi
