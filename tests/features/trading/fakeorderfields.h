#pragma once

// An instrument page's order fields for the sheet's tests: a EURUSD quote
// with four price decimals, funds of 100 USDT, left-over order state.
#include "orderentryport.h"

namespace quorvi::test {

// The page's order fields, kept plainly, with a log of what the sheet wrote.
class FakeOrderFields : public OrderEntryPort {
public:
    OrderInputs in;
    CoinType coin = CoinType::usdt;
    QList<CoinType> offered{CoinType::usd, CoinType::usdt};
    QList<int> rates{1, 10, 20};
    int coinChanges = 0;

    FakeOrderFields()
    {
        in.marketType = MarketType::forex;
        in.ticker = "EURUSD";
        in.askPrice = Decimal::parse("1.2345");
        in.bidPrice = Decimal::parse("1.2343");
        in.availableFunds = Decimal::parse("100");
        in.marginRate = 1;
        in.quote.pricePrecision = 4;
        in.quote.minAmount = Decimal::parse("1");
        in.orderQuantity = 7;   // left over from an earlier order
        in.isBuyOrder = false;
        in.isLimitOrder = true;
    }

    OrderInputs orderInputs() const override { return in; }
    QString orderTicker() const override { return QStringLiteral("EURUSD.x"); }
    QString displayName() const override { return QString(); }
    QString logo() const override { return QString(); }
    CoinType selectedCoin() const override { return coin; }
    QList<CoinType> offeredCoins() const override { return offered; }
    QString coinLabel(CoinType c) const override { return c == CoinType::usd ? "USD" : "USDT"; }
    QList<int> marginRates() const override { return rates; }
    void setIsBuy(bool buy) override { in.isBuyOrder = buy; }
    void setOrderQuantity(qint64 q) override { in.orderQuantity = q; }
    void setLimitOrder(bool on) override { in.isLimitOrder = on; }
    void setLimitPrice(const Decimal &p) override { in.limitPrice = p; }
    void setMarginRate(int rate) override { in.marginRate = rate; }
    void setCoin(CoinType c) override
    {
        coin = c;
        ++coinChanges;
    }
};

} // namespace quorvi::test
