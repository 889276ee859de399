#include "tradingmodule.h"

#include "homepages.h"
#include "homesources.h"
#include "instrumentorderentry.h"
#include "ordersheethook.h"
#include "ordersworkspacecontroller.h"
#include "qmlmodule.h"

// Generated with the QML module Quorvi.Trading.
void qml_register_types_Quorvi_Trading();

namespace quorvi {

void registerTradingModule()
{
    qml_register_types_Quorvi_Trading();
    installOrderSheetHook();
    // The home frame's Trade section shows the orders workspace (until the
    // trading-account desk stands there) and its toolbar selects the buckets.
    homesources::setOrdersWorkspace([]() -> PositionsKindSelection * { return findOrCreateOrdersWorkspaceController(); });
    OrderSheetHooks hooks = orderSheetHooks();
    hooks.notifyOrdersWorkspace = [](const QString &marketKey) { OrdersWorkspaceController::notifyOrdersWorkspace(marketKey); };
    setOrderSheetHooks(std::move(hooks));
    HomePages::instance().add({QString::fromLatin1(homepage::TradingAccountDesk),
                               moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("OrdersWorkspacePage.qml")), {}});
}

} // namespace quorvi
