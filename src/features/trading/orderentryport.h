#pragma once

#include "enums.h"
#include "orderrules.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

class SubmissionGuard;

// The order fields of an instrument page as the order sheet reads and
// writes them. The sheet holds no copy: every read goes through here, and
// every change the sheet makes is written straight back, so the instrument
// page sees it at once and keeps it after the sheet closes.
//
// The owner calls the sheet's quotesChanged() when the best ask or bid moved
// and fieldsChanged() when anything else the sheet shows changed.
class OrderEntryPort {
public:
    virtual ~OrderEntryPort() = default;

    // The rules' inputs as they stand now (prices, quantity, leverage,
    // funds of the selected coin, limit state, fee, the instrument's limits).
    virtual OrderInputs orderInputs() const = 0;
    virtual QString orderTicker() const = 0;
    virtual QString displayName() const = 0; // the quote's name; "" before the detail arrived
    virtual QString logo() const = 0;
    virtual CoinType selectedCoin() const = 0;
    // The coins the platform offers, in menu order.
    virtual QList<CoinType> offeredCoins() const = 0;
    virtual QString coinLabel(CoinType coin) const = 0;
    virtual QList<int> marginRates() const = 0;
    // The instrument's fee settings for the fee tip ({buyFundRate,
    // sellFundRate, fee, closeFee}); empty before its detail arrived.
    virtual QVariantMap feeConfigMap() const { return {}; }
    // The digits of the side price as the server wrote it, when known.
    virtual std::optional<int> serverPriceDigits() const { return std::nullopt; }
    // The busy guard of the orders this sheet places (none: never locked).
    virtual SubmissionGuard *submissionGuard() const { return nullptr; }

    virtual void setIsBuy(bool buy) = 0;
    virtual void setOrderQuantity(qint64 quantity) = 0;
    virtual void setLimitOrder(bool on) = 0;
    virtual void setLimitPrice(const Decimal &price) = 0;
    virtual void setMarginRate(int rate) = 0;
    // Selects the coin on the page and as the user's funding coin.
    virtual void setCoin(CoinType coin) = 0;
};

} // namespace quorvi
