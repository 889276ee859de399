#include "marketmodule.h"

#include "appmain.h"
#include "homepages.h"
#include "marketboards.h"
#include "qmlmodule.h"
#include "quotesubscriptions.h"
#include "routetable.h"
#include "searchdeskcontroller.h"

// Generated with the QML module Quorvi.Market.
void qml_register_types_Quorvi_Market();

namespace quorvi {

void registerMarketModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Market);
    // Made now, so the socket's resubscribe hook is in place before any connect.
    QuoteSubscriptionManager::instance();
    addQuoteSubscriptionSessionService();
    setStartupHotTickerRefresh([]() -> QCoro::Task<> {
        HotTickers hot;
        auto refresh = hot.refreshHotTickers();
        co_await std::move(refresh);
    });

    const auto page = [](const char *name, const char *file) {
        HomePages::instance().add({QString::fromLatin1(name), moduleQmlUrl(u"Quorvi.Market", QString::fromLatin1(file)), {}});
    };
    page(homepage::MarketWorkspace, "MarketWorkspace.qml");
    page(homepage::MarketHomePage, "MarketHomePage.qml");
    // The workspace's stock board and its calendar panel.
    page("StockHomePage", "StockHomePage.qml");
    page("StockCalendarCard", "StockCalendarCard.qml");
    page(homepage::WatchlistPage, "WatchlistPage.qml");
    page(homepage::SearchDeskPage, "SearchDeskPage.qml");
    // The sector page makes its own controller, which goes with it.
    RouteTable::instance().add({QString::fromLatin1(marketroute::Sector),
                                moduleQmlUrl(u"Quorvi.Market", QStringLiteral("SectorPage.qml")), {}});
}

} // namespace quorvi
