#include "tradingmodule.h"

#include "accountgate.h"
#include "homepages.h"
#include "homesources.h"
#include "instrumentorderentry.h"
#include "ordersheethook.h"
#include "ordersworkspacecontroller.h"
#include "pilotorderrows.h"
#include "qmlmodule.h"
#include "tradingdesk.h"

// Generated with the QML module Quorvi.Trading.
void qml_register_types_Quorvi_Trading();

namespace quorvi {

void registerTradingModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Trading);
    installOrderSheetHook();
    installPilotOrderRowsHook();
    // The home frame's Trade section shows the trading-account desk (the
    // orders workspace inside it); its toolbar selects the workspace's buckets.
    homesources::setOrdersWorkspace([]() -> PositionsKindSelection * { return findOrCreateOrdersWorkspaceController(); });
    OrderSheetHooks hooks = orderSheetHooks();
    hooks.notifyOrdersWorkspace = [](const QString &marketKey) { OrdersWorkspaceController::notifyOrdersWorkspace(marketKey); };
    setOrderSheetHooks(std::move(hooks));
    HomePages::instance().add({QString::fromLatin1(homepage::TradingAccountDesk),
                               moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("TradingAccountDeskPage.qml")), {}});
    accountGatePages().openTradingAccountDesk = openTradingAccountDeskPage;
    HomePages::instance().add({QString::fromLatin1(homepage::TradeHistoryPage),
                               moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("TradeHistoryPage.qml")), {}});
}

} // namespace quorvi
