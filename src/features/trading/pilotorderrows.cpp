/*
 * Turns a pilot's raw JSON orders into the value maps a QML row draws. The array is read into
 * order records, each record becomes one map of finished texts and flags, and the tab flag is
 * added last. Missing values are replaced along the way, so QML has no absent fields to handle. No
 * state is kept between calls; the coin name alone comes from outside the order, through a
 * callback.
 */
#include "pilotorderrows.h"

#include "pilotorderrowshook.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "uiformatters.h"
#include "webaddress.h"

#include <QUrl>

namespace quorvi {

namespace {

QString plainOrZero(const std::optional<Decimal> &value)
{
    return value ? value->toString() : QStringLiteral("0");
}

QString timeText(const std::optional<QDateTime> &time)
{
    return time ? formatDayMonthYearTime(time->toLocalTime()) : QString();
}

QString coinLabelFromConfig(bool usd)
{
    const CoinTypeEnum coin = usd ? CoinTypeEnum::usd : CoinTypeEnum::usdt;
    // Without a registered config controller the fixed names below are used, so a row still gets a
    // coin name.
    if (auto *config = locator().find<PublicConfigController>())
        return config->coinTypeLabel(coin);
    return usd ? QStringLiteral("USD") : QStringLiteral("USDT");
}

} // namespace

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    // Validity alone is not enough: plain letters such as "ABC" parse as a valid relative URL with
    // no scheme and no host.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

OrderRowLogo orderRowLogo(const std::optional<QString> &tickerLogo, std::optional<int> marketType)
{
    OrderRowLogo logo;
    const QString whole = tickerLogo.value_or(QString());
    QString first = whole;
    QString second;
    if (whole.contains(QLatin1Char(','))) {
        const QStringList parts = whole.split(QLatin1Char(','));
        first = parts.value(0);
        // value(1) gives an empty string when the part is absent, and further parts are dropped:
        // "A,B,C" yields "A" and "B".
        second = parts.value(1);
    }
    if (marketType && *marketType == 0) {
        logo.pair = true;
        logo.first = first;
        logo.second = second;
        return logo;
    }
    // Outside market 0, or with no market at all, only the part before the comma counts: "EUR,USD"
    // shows the letters "EUR".
    const QString trimmed = first.trimmed();
    if (isWebAddress(trimmed))
        logo.pictureSource = serverPictureUrl(trimmed);
    else
        logo.text = trimmed;
    return logo;
}

QString pilotOrderPriceText(const std::optional<Decimal> &price, std::optional<int> precision)
{
    if (!price)
        return QStringLiteral("0.00");
    if (!precision)
        return price->toString();
    // A negative precision counts as 0. With precision 2, 1.005 becomes "1.01" and 1.5 becomes
    // "1.50".
    return price->toFixed(std::max(0, *precision), Rounding::HalfAwayFromZero);
}

QVariantMap pilotOrderRow(const OrderRecord &order, const std::function<QString(bool usd)> &coinLabel)
{
    const OrderRowLogo logo = orderRowLogo(order.tickerLogo, order.marketType);
    // The keys are the contract with the QML row, so a rename has to happen on both sides. A
    // missing side reads as not buy, and a missing coin type asks for the non-USD label, because
    // only an explicit 0 means USD.
    return {{QStringLiteral("isBuy"), order.orderSide.value_or(0) == 1},
            {QStringLiteral("ticker"), order.ticker.value_or(QString())},
            {QStringLiteral("tickerName"), order.tickerName.value_or(QString())},
            {QStringLiteral("logoPair"), logo.pair},
            {QStringLiteral("logoFirst"), logo.first},
            {QStringLiteral("logoSecond"), logo.second},
            {QStringLiteral("logoSource"), logo.pictureSource},
            {QStringLiteral("logoText"), logo.text},
            {QStringLiteral("priceText"), pilotOrderPriceText(order.price, order.pricePrecision)},
            {QStringLiteral("profit"), plainOrZero(order.profit)},
            {QStringLiteral("openTime"), timeText(order.gmtOpen)},
            {QStringLiteral("openingPrice"), order.price ? formatMoney(*order.price) : QStringLiteral("0")},
            {QStringLiteral("openQty"), plainOrZero(order.qty)},
            {QStringLiteral("fee"), plainOrZero(order.fee)},
            {QStringLiteral("cost"), plainOrZero(order.marginAmount)},
            {QStringLiteral("interest"), plainOrZero(order.interestRate)},
            {QStringLiteral("marginRate"), plainOrZero(order.marginRate)},
            {QStringLiteral("accountType"), coinLabel(order.coinType && *order.coinType == 0)},
            {QStringLiteral("closeTime"), timeText(order.gmtClose)}};
}

QVariantList pilotOrderRowsOf(const QJsonArray &orders, bool positions)
{
    QVariantList rows;
    const OrderList list = readOrderList(orders);
    for (const OrderRecord &order : list.records) {
        QVariantMap row = pilotOrderRow(order, coinLabelFromConfig);
        row.insert(QStringLiteral("positions"), positions);
        rows << row;
    }
    return rows;
}

void installPilotOrderRowsHook()
{
    setPilotOrderRowsHook({pilotOrderRowsOf, moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("PilotOrderRow.qml"))});
}

} // namespace quorvi
