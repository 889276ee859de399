#include "marketmodule.h"

#include "homepages.h"
#include "qmlmodule.h"
#include "quotesubscriptions.h"

// Generated with the QML module Quorvi.Market.
void qml_register_types_Quorvi_Market();

namespace quorvi {

void registerMarketModule()
{
    qml_register_types_Quorvi_Market();
    // Made now, so the socket's resubscribe hook is in place before any connect.
    QuoteSubscriptionManager::instance();
    addQuoteSubscriptionSessionService();

    HomePages::instance().add({QString::fromLatin1(homepage::MarketWorkspace),
                               moduleQmlUrl(u"Quorvi.Market", QStringLiteral("MarketWorkspace.qml")), {}});
}

} // namespace quorvi
