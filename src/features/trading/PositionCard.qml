import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

// One row of the orders workspace: an open position (live price and live
// floating profit) or a waiting limit order (live price), expandable to its
// details and its actions; a completed order as a plain tile.
Rectangle {
    id: card
    required property var row          // livePositionRowMap
    required property int status       // TradeOrderStatus index
    property OrdersWorkspaceController controller
    property bool expanded: false
    readonly property bool completed: status === 2
    readonly property bool limit: status === 1
    readonly property color sideColour: row.isBuy ? TradeColors.buy : TradeColors.sell
    readonly property string shownPrice: row.livePrice !== "" ? row.livePrice : row.price
    readonly property string shownProfit: row.floatProfit !== "" ? row.floatProfit : row.profit
    readonly property bool marketOpen: controller ? controller.isMarketOpen(row.market) : true
    readonly property var pairTexts: {
        const text = String(row.icon || "")
        const comma = text.indexOf(",")
        return comma < 0 ? [text, ""] : [text.slice(0, comma), text.slice(comma + 1).split(",")[0]]
    }
    signal expandRequested()

    // The close and modify sheets, over the window; the acting order is
    // the sheet's while it is open.
    function openSheet(component) {
        if (!controller)
            return
        controller.beginActing(row.id)
        // On the window, not the card: a reload may remove the card while
        // its sheet is open.
        const host = card.Window.window ? card.Window.window.contentItem : card
        const sheet = component.createObject(host, { controller: controller, orderId: row.id })
        if (!sheet) {
            controller.endActing()
            return
        }
        const ctl = controller
        sheet.closed.connect(() => ctl.endActing())
        sheet.open()
    }
    Component { id: closeSheet; ClosePositionSheet {} }
    Component { id: modifySheet; ModifyOrderSheet {} }

    implicitHeight: column.implicitHeight + 28
    radius: 20
    color: Theme.alpha(Theme.surfaceColor, 78)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 12)

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                visible: !card.completed
                glyph: card.row.isBuy ? "\ue5d8" : "\ue5db" // arrow_upward, arrow_downward
                size: 20
                color: card.sideColour
            }
            // The logo: the pair badge of a forex row, else the round picture;
            // a copied order wears the copy badge.
            Item {
                objectName: "cardLogo"
                implicitWidth: card.row.market === "forex" ? pair.implicitWidth : 32
                implicitHeight: 32
                CurrencyPairBadge {
                    id: pair
                    objectName: "cardPairBadge"
                    visible: card.row.market === "forex"
                    size: 32
                    firstText: card.pairTexts[0]
                    secondText: card.pairTexts[1]
                }
                NetworkAvatar {
                    visible: card.row.market !== "forex"
                    width: 32
                    height: 32
                    radius: 16
                    url: card.row.market !== "forex" ? InstrumentPages.pictureUrl(card.row.icon) : ""
                    fallbackText: String(card.row.ticker).slice(0, 1)
                }
                Rectangle {
                    objectName: "cardCopyBadge"
                    visible: card.row.hasFollow === true
                    width: 16
                    height: 16
                    radius: 8
                    x: parent.width - width + 2
                    y: parent.height - height
                    color: Theme.components.trading.copyBadge
                    AppIcon {
                        anchors.centerIn: parent
                        glyph: "\ue14d" // content_copy
                        size: 12
                        color: Theme.onSurfaceColor
                    }
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    width: parent.width
                    text: card.row.ticker
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textStyle: Theme.bodyLargeStyle.withWeight(700)
                }
                AppText {
                    width: parent.width
                    text: card.row.fullName
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
            Column {
                spacing: 4
                AppText {
                    visible: card.completed
                    anchors.right: parent.right
                    text: qsTrId("tradeOrder_completedList_tip")
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
                AppText {
                    objectName: "cardPrice"
                    anchors.right: parent.right
                    // A completed order: its closing price, under "Closing Price".
                    text: card.completed ? TradeFormats.plain(card.row.closePrice !== "" ? card.row.closePrice : card.row.price)
                                         : TradeFormats.price(card.shownPrice, card.row.pricePrecision)
                    textStyle: Theme.bodyMediumStyle.withSize(14).withWeight(700)
                }
                Rectangle {
                    objectName: "cardProfit"
                    visible: card.status === 0
                    anchors.right: parent.right
                    readonly property int sign: TradeFormats.sign(card.shownProfit)
                    implicitWidth: profitText.implicitWidth + 8
                    implicitHeight: profitText.implicitHeight + 8
                    radius: 8
                    color: sign > 0 ? TradeColors.buy : sign < 0 ? TradeColors.sell : "transparent"
                    AppText {
                        id: profitText
                        anchors.centerIn: parent
                        text: TradeFormats.signedCents(card.shownProfit)
                        // White on the rise or fall fill; without a fill the page's text colour.
                        textStyle: Theme.labelSmallStyle.withSize(11).withWeight(700)
                                   .withColor(parent.sign !== 0 ? Theme.components.signedBadge.text : Theme.onSurfaceColor)
                    }
                }
            }
        }
        TapHandler {
            enabled: !card.completed
            onTapped: card.expandRequested()
        }

        // Details and actions while expanded.
        GridLayout {
            visible: card.expanded && !card.completed
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 8
            Repeater {
                model: card.limit
                       ? [[qsTrId("tradeOrder_holdingList_price"), TradeFormats.plain(card.row.price)],
                          [qsTrId("tradeOrder_holdingList_qty"), String(card.row.quantity)],
                          [qsTrId("tradeOrder_tradeDirection"), card.row.isBuy ? qsTrId("buy") : qsTrId("sell")],
                          [qsTrId("tradeOrder_holdingList_cost"), TradeFormats.plain(card.row.margin)]]
                       : [[qsTrId("tradeOrder_holdingList_price"), TradeFormats.price(card.row.price, card.row.pricePrecision)],
                          [qsTrId("tradeOrder_holdingList_qty"), String(card.row.quantity)],
                          [qsTrId("tradeOrder_tradeDirection"), card.row.isBuy ? qsTrId("buy") : qsTrId("sell")],
                          [qsTrId("marketPage_openFee"), TradeFormats.money(card.row.fee)]]
                delegate: Column {
                    id: detailCell
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { text: detailCell.modelData[0]; textStyle: Theme.bodySmallStyle.withColor(Theme.components.caption.text) }
                    AppText {
                        text: detailCell.modelData[1]
                        textStyle: Theme.bodyMediumStyle.withWeight(600)
                                   .withColor(detailCell.index === 2 ? card.sideColour : Theme.onSurfaceColor)
                    }
                }
            }
        }
        // The pilot a copied order follows: avatar (the default one when it
        // has none) and nickname.
        PilotTargetRow {
            visible: card.expanded && !card.completed && card.row.hasFollow === true
            Layout.fillWidth: true
            row: card.row
            avatarRadius: 12
            nameWeight: 800
        }
        Repeater {
            model: !card.expanded || card.completed ? []
                   : (card.limit ? [] : [[qsTrId("tradeOrder_holdingList_interest"), TradeFormats.plain(card.row.interestRatio)],
                                          [qsTrId("marketPage_marginRate"), card.row.marginRatio + " x"],
                                          [qsTrId("tradeOrder_holdingList_cost"), TradeFormats.plain(card.row.margin)]]).concat(
                       [[qsTrId("tradeOrder_holdingList_stopLoss"), TradeFormats.plain(card.row.stopLoss)],
                        [qsTrId("tradeOrder_holdingList_profitTake"), TradeFormats.plain(card.row.takeProfit)],
                        [qsTrId("tradeOrder_openTime"), TradeFormats.time(card.row.time)],
                        [qsTrId("tradeOrder_no"), card.row.id]])
            delegate: RowLayout {
                id: detailLine
                required property var modelData
                Layout.fillWidth: true
                AppText { Layout.fillWidth: true; text: detailLine.modelData[0]; textStyle: Theme.bodySmallStyle.withColor(Theme.components.caption.text) }
                AppText { text: detailLine.modelData[1]; textStyle: Theme.bodyMediumStyle.withWeight(600) }
            }
        }
        MarketClosedBanner {
            objectName: "marketClosedBanner"
            visible: card.expanded && !card.completed && !card.marketOpen
            Layout.fillWidth: true
            message: card.controller ? card.controller.marketClosedNotice(card.row.market) : ""
        }
        // A position: modify its stops or close it, while its market is open.
        RowLayout {
            visible: card.expanded && card.status === 0 && card.marketOpen
            Layout.fillWidth: true
            spacing: 20
            Repeater {
                model: [{ name: "editOrder", key: "Edit", colour: TradeColors.buy, close: false },
                        { name: "closeOrder", key: "tradeOrder_holdingList_close", colour: TradeColors.sell, close: true }]
                delegate: AbstractButton {
                    id: action
                    required property var modelData
                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 44
                    enabled: card.controller && !card.controller.isBusy
                    onClicked: card.openSheet(modelData.close ? closeSheet : modifySheet)
                    background: Rectangle { radius: 14; color: action.modelData.colour }
                    contentItem: AppText {
                        text: qsTrId(action.modelData.key)
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
                    }
                }
            }
        }
        // A limit order: cancel it; grey and without action while its market is closed.
        AbstractButton {
            objectName: "cancelOrder"
            visible: card.expanded && card.limit
            Layout.fillWidth: true
            implicitHeight: 44
            enabled: card.marketOpen && card.controller && !card.controller.isBusy
            onClicked: card.controller.cancelOrderById(card.row.id)
            background: Rectangle { radius: 14; color: card.marketOpen ? TradeColors.sell : Theme.surfaceVariantColor }
            contentItem: AppText {
                text: qsTrId("tradeOrder_limitList_close")
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withWeight(600)
                           .withColor(card.marketOpen ? Theme.onSurfaceColor : Theme.alpha(Theme.onSurfaceVariantColor, 50))
            }
        }
    }
}
