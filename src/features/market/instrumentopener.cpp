#include "instrumentopener.h"

#include "applogger.h"
#include "appnavigator.h"

namespace quorvi {

QVariantMap instrumentRouteArguments(MarketType kind, const QuoteListRow &openingRow)
{
    return QVariantMap{{QStringLiteral("marketType"), marketTypeKey(kind)},
                       {QStringLiteral("openingRow"), openingRow.toJson().toVariantMap()}};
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
