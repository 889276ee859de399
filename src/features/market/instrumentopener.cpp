/*
 * Turns a quote row and its market kind into flat route arguments and pushes them by route name;
 * an empty ticker or an unregistered route is logged and gives false instead of a push.
 */
#include "instrumentopener.h"

#include "applogger.h"
#include "appnavigator.h"

namespace quorvi {

QVariantMap instrumentRouteArguments(MarketType kind, const QuoteListRow &openingRow)
{
    QVariantMap args = openingRow.toJson().toVariantMap();
    args.insert(QStringLiteral("kindKey"), marketTypeKey(kind));
    // Inserted only when the row knows it, so a page can tell an unknown precision from a
    // precision of zero.
    if (openingRow.pricePrecision)
        args.insert(QStringLiteral("pricePrecision"), *openingRow.pricePrecision);
    return args;
}

bool openInstrumentPage(MarketType kind, const QuoteListRow &openingRow)
{
    if (openingRow.ticker.isEmpty()) {
        qCInfo(lcMarket) << "instrument page: a row without a ticker opens nothing";
        return false;
    }
    const QString route = QString::fromLatin1(instrumentroute::Detail);
    AppNavigator *nav = AppNavigator::instance();
    if (!nav->isRouteRegistered(route)) {
        qCInfo(lcMarket) << "instrument page: no page is registered for" << route << "- not opened";
        return false;
    }
    return nav->push(route, instrumentRouteArguments(kind, openingRow));
}

} // namespace quorvi
