import QtQuick
import Quorvi.Ui
import Quorvi.Market
import Quorvi.Instrument

// The page of one instrument (the route "/market/instrument"): the desktop
// layout from 960 wide, else the compact one. Its controller is found or
// made for the route's arguments (kindKey and the opening row) and given up
// when the page goes; while the page is hidden (covered by another page)
// the controller's quotes are withdrawn.
Item {
    id: detailPage
    objectName: "instrumentDetailPage"

    property var routeArguments: ({})
    property InstrumentDetailController controller: null
    // Page state, kept across the two layouts.
    property bool depthExpanded: false
    property int tabIndex: 0
    // The offsets of the main column (both layouts) and of the news tab (compact).
    property real mainScrollY: 0
    property real newsScrollY: 0

    readonly property string kindKey: controller ? controller.marketKey : (routeArguments.kindKey || "")
    readonly property var row: controller ? controller.openingRow : routeArguments
    readonly property bool isCrypto: kindKey === "crypto"
    readonly property bool isForex: kindKey === "forex"
    readonly property bool stockFamily: controller ? controller.isStockFamily
                                                   : kindKey === "stock" || kindKey === "etf" || kindKey === "fund"
    readonly property string title: isCrypto ? (row.name || "") : (row.ticker || "")
    readonly property string subtitle: isCrypto ? (row.ticker || "") : (row.name || "")
    readonly property int revision: MarketLists.revision
    readonly property bool open: MarketLists.isOpen(kindKey, revision)
    readonly property string closedNotice: MarketLists.closedNotice(kindKey, revision)
    readonly property bool depthEnabled: MarketLists.isDepthEnabled(kindKey, revision)
    readonly property bool klineEnabled: MarketLists.isKlineEnabled(kindKey, revision)
    readonly property var quote: controller ? controller.quote : ({})
    readonly property string sidePrice: controller ? (controller.isBuy ? controller.bestAsk : controller.bestBid) : "0"
    readonly property bool tradeEnabled: controller !== null && controller.canOrder && open
                                         && InstrumentPages.positiveOrDash(sidePrice) !== "--"
    readonly property string volumeLabel: isCrypto ? qsTrId("marketPage_qty24").replace("@value", row.name || "")
                                                   : qsTrId("marketPage_qty")
    readonly property string volumeValue: InstrumentPages.statOrDash(quote.volume || "")
    readonly property string turnoverLabel: isCrypto ? qsTrId("marketPage_done24USDT") : qsTrId("marketPage_notional")
    readonly property string turnoverValue: isCrypto ? InstrumentPages.positiveOrDash(String(quote.number || 0))
                                                     : (controller ? controller.quoteVolumeText : "0")

    function price(text) {
        if (!controller)
            return "--"
        // Read here so that a binding showing a price follows the precision too.
        const digits = controller.hasPricePrecision ? controller.pricePrecision : -1
        return digits >= -1 ? controller.formatDetailPrice(text) : "--"
    }
    function trade() {
        if (tradeEnabled)
            controller.placeOrder(detailPage)
    }
    function start() {
        if (controller || !routeArguments || !routeArguments.kindKey)
            return
        controller = InstrumentPages.openController(routeArguments.kindKey, routeArguments)
        if (controller)
            controller.reportVisible(detailPage.visible)
    }

    Component.onCompleted: start()
    onRouteArgumentsChanged: start()
    onVisibleChanged: if (controller) controller.reportVisible(visible)
    Component.onDestruction: InstrumentPages.releaseController(controller)

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        active: detailPage.controller !== null
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }
    Component {
        id: desktopLayout
        InstrumentDesktopLayout { page: detailPage }
    }
    Component {
        id: compactLayout
        InstrumentCompactLayout { page: detailPage }
    }
}
