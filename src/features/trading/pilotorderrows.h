#pragma once

#include "traderecords.h"

#include <QJsonArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quorvi {

// The rows of a pilot's positions and history on the pilot detail page,
// made from the pilot's order records and handed to the page through the
// pilot rankings' row hook (installPilotOrderRowsHook).

// True when the text is an address with a scheme "http" or "https" (exact,
// lower case) and a host; never a failure.
bool isWebAddress(const QString &text);

// The logo of an order row. A forex order (market 0) shows a currency-pair
// badge of the logo's first two comma-separated parts (the whole logo and
// "" without a comma); any other order a round ticker avatar: the picture
// of a web address (loadable over https only, size-capped by the row), the
// letters of any other text, a bare circle for none.
struct OrderRowLogo {
    bool pair = false;
    QString first;
    QString second;
    QString pictureSource; // a loadable picture's address, "" for none
    QString text;          // the letters in the circle ("" for a web address or none)
};
OrderRowLogo orderRowLogo(const std::optional<QString> &tickerLogo, std::optional<int> marketType);

// The price of a collapsed positions row: "0.00" without a price, the plain
// decimal text without a precision, else exactly that many fraction digits
// (halves away from zero).
QString pilotOrderPriceText(const std::optional<Decimal> &price, std::optional<int> precision);

// One row's map for QML: {isBuy, ticker, tickerName, logoPair, logoFirst,
// logoSecond, logoSource, logoText, priceText, profit (a decimal text),
// openTime, openingPrice, openQty, fee, cost, interest, marginRate,
// accountType, closeTime ("" without a close time)}; pilotOrderRowsOf adds
// positions (the tab the row is for). coinLabel names the
// account's coin.
QVariantMap pilotOrderRow(const OrderRecord &order, const std::function<QString(bool usd)> &coinLabel);

// The readable orders of a list as rows (an unreadable one is left out
// with a log line); positions tells which tab the rows are for.
QVariantList pilotOrderRowsOf(const QJsonArray &orders, bool positions);

// Fills the pilot detail page's row hook: these rows and PilotOrderRow.qml.
void installPilotOrderRowsHook();

} // namespace quorvi
