#pragma once

#include "decimal.h"
#include "enums.h"
#include "traderecords.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

// The order sheet's rules: how many units may be ordered, what the order
// needs, whether it may be sent, where its stops may lie, how prices step.
// Pure functions of the instrument's order fields and the sheet's state; all
// arithmetic is exact decimal arithmetic.

// What the instrument's ticker detail says about its orders; each may be
// missing.
struct OrderQuoteLimits {
    std::optional<int> pricePrecision;
    std::optional<Decimal> tickSize;
    std::optional<Decimal> maxQty;
    std::optional<Decimal> minAmount;
    std::optional<Decimal> maxAmount;
};

// The instrument page's order fields and the user's funds.
struct OrderInputs {
    MarketType marketType = MarketType::forex;
    QString ticker;
    bool isBuyOrder = true;
    Decimal askPrice;
    Decimal bidPrice;
    Decimal crossAskPrice; // the "/USD" cross pair of a forex cross
    Decimal crossBidPrice;
    qint64 orderQuantity = 0;
    int marginRate = 1;
    Decimal availableFunds; // of the selected funding coin
    bool isLimitOrder = false;
    Decimal limitPrice;
    // The opening fee in percent of the notional (the instrument's fee
    // settings); none before the instrument detail arrived.
    std::optional<Decimal> feePercent;
    OrderQuoteLimits quote;
};

inline constexpr int kDefaultMaxQty = 1000;
inline constexpr int kDefaultPriceDigits = 6;
Decimal defaultMinAmount(); // 100
Decimal defaultMaxAmount(); // 2000000

struct QuantityRules {
    bool canSubmit = false;
    qint64 maxQty = 0;  // the largest orderable whole quantity, never negative
    Decimal required;   // margin plus opening fee
};

// The ask for a buy, the bid for a sell.
Decimal orderSidePrice(const OrderInputs &in);
Decimal crossPairPrice(const OrderInputs &in);
// A forex ticker "BASE/QUOTE" that neither starts nor ends with "USD".
bool needsUsdCrossQuote(MarketType kind, QStringView ticker);
// The USD price of one unit of a market order: a forex cross costs its USD
// cross pair's price, a USD-based pair 1, everything else its side price.
Decimal marketCostPrice(const OrderInputs &in);
// The same for a limit order (none for a market order): the limit price
// where the side price would be used.
std::optional<Decimal> limitCostPrice(const OrderInputs &in);

QuantityRules computeQuantityRules(const OrderInputs &in);

// a / b, exact when the quotient terminates, else cut after 20 fraction
// digits; 0 when b is 0.
Decimal divide20(const Decimal &a, const Decimal &b);
// Margin and opening fee of one unit; 0 when price or leverage is not
// positive.
Decimal unitCost(const Decimal &feeRate, const Decimal &leverage, const Decimal &price);
// Whole units that amount pays for (int64-saturated); 0 when either is not
// positive.
qint64 maxQuantityWithin(const Decimal &amount, const Decimal &unitCost);

// Fraction digits of a decimal text after trailing zeros (and a bare point)
// are removed: "0.0500" gives 2, "12" gives 0.
int fractionDigits(QStringView text);
// The price decimals: pricePrecision, else the digits of tickSize, else 6.
int pricePrecisionOf(const OrderQuoteLimits &quote);
// The price step: tickSize, else 10^-precision, else 1.
Decimal priceStep(const OrderQuoteLimits &quote);

// The least distance of a stop from the working price: ten units of the
// price's last decimal place, 10 x 10^-digits (4 digits give 0.001, 0
// digits give 10).
Decimal minStopDistance(int priceDigits);
// The digits that distance is counted in: the instrument's pricePrecision;
// without one the digits of the price text as the server wrote it (when the
// caller knows them), else the digits of the price itself.
int stopDistanceDigits(const OrderQuoteLimits &quote, std::optional<int> serverPriceDigits, const Decimal &price);

// The sheet's state as the stop and limit checks read it.
struct StopInputs {
    bool isBuy = true;
    bool stopsEnabled = false;
    bool isLimit = false;
    Decimal workingPrice;
    Decimal takeProfit; // 0 = unset
    Decimal stopLoss;   // 0 = unset
    Decimal sidePrice;  // orderSidePrice
    Decimal stopDistance;
};

// workingPrice - stopDistance while workingPrice is above 0, else 0.
Decimal stopLossCeiling(const StopInputs &s);
// The stops (while enabled) lie on their sides, at least the stop distance
// from the working price; a limit price lies below the ask for a buy (and
// above 0), above the bid for a sell.
bool stopSettingsValid(const StopInputs &s);
// The least take-profit of a buy whose take-profit is set below it; none
// when there is nothing to say. Likewise the least stop-loss of a sell.
std::optional<Decimal> takeProfitMinimum(const StopInputs &s);
std::optional<Decimal> stopLossMinimum(const StopInputs &s);
// The translated messages ("" when there is nothing to say).
QString takeProfitMessage(const StopInputs &s);
QString stopLossMessage(const StopInputs &s);
// The order amount is below the instrument's minimum: names the minimum as
// "$80.00".
QString amountMessage(const OrderInputs &in);

// The take-profit and stop-loss a switched-on stops section starts with:
// working price + distance, rounded to the price decimals, on the side of
// the direction (take-profit for a buy, stop-loss for a sell), the other 0.
struct StopDefaults {
    Decimal takeProfit;
    Decimal stopLoss;
};
StopDefaults stopDefaults(bool isBuy, const Decimal &workingPrice, const Decimal &stopDistance, int priceDigits);

// The opening fee of an order: quantity x price x fee%; 0 without a fee.
Decimal estimateOrderFee(const std::optional<Decimal> &feePercent, const TradeEntity &entity);
// Up to the next whole cent, two decimals: 0.001 gives "0.01".
QString formatFeeUpToCent(const Decimal &fee);
// A price of the instrument: "--" for 0, the plain text without a
// precision, else rounded half away from zero to exactly that many digits.
QString formatDetailPrice(std::optional<int> pricePrecision, const Decimal &price);

} // namespace quorvi
