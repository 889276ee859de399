import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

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
    signal expandRequested()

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
                    text: card.completed ? TradeFormats.plain(card.row.price)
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
                        textStyle: Theme.labelSmallStyle.withSize(11).withWeight(700).withColor("white")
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
                          [qsTrId("tradeOrder_tradeDirection"), card.row.isBuy ? qsTrId("Buy") : qsTrId("Sell")],
                          [qsTrId("tradeOrder_holdingList_cost"), TradeFormats.plain(card.row.margin)]]
                       : [[qsTrId("tradeOrder_holdingList_price"), TradeFormats.price(card.row.price, card.row.pricePrecision)],
                          [qsTrId("tradeOrder_holdingList_qty"), String(card.row.quantity)],
                          [qsTrId("tradeOrder_tradeDirection"), card.row.isBuy ? qsTrId("buy") : qsTrId("sell")],
                          [qsTrId("marketPage_openFee"), TradeFormats.money(card.row.fee)]]
                delegate: Column {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { text: modelData[0]; textStyle: Theme.bodySmallStyle.withColor("#9E9E9E") }
                    AppText {
                        text: modelData[1]
                        textStyle: Theme.bodyMediumStyle.withWeight(600)
                                   .withColor(index === 2 ? card.sideColour : Theme.onSurfaceColor)
                    }
                }
            }
        }
        Repeater {
            model: !card.expanded || card.completed ? []
                   : (card.row.hasFollow ? [[qsTrId("pilotCopyTrade_pilotTarget"), card.row.followNickname]] : []).concat(
                       card.limit ? [] : [[qsTrId("tradeOrder_holdingList_interest"), TradeFormats.plain(card.row.interestRatio)],
                                          [qsTrId("marketPage_marginRate"), card.row.marginRatio + " x"],
                                          [qsTrId("tradeOrder_holdingList_cost"), TradeFormats.plain(card.row.margin)]],
                       [[qsTrId("tradeOrder_holdingList_stopLoss"), TradeFormats.plain(card.row.stopLoss)],
                        [qsTrId("tradeOrder_holdingList_profitTake"), TradeFormats.plain(card.row.takeProfit)],
                        [qsTrId("tradeOrder_openTime"), TradeFormats.time(card.row.time)],
                        [qsTrId("tradeOrder_no"), card.row.id]])
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                AppText { Layout.fillWidth: true; text: modelData[0]; textStyle: Theme.bodySmallStyle.withColor("#9E9E9E") }
                AppText { text: modelData[1]; textStyle: Theme.bodyMediumStyle.withWeight(600) }
            }
        }
        AbstractButton {
            objectName: "cancelOrder"
            visible: card.expanded && card.limit
            Layout.fillWidth: true
            implicitHeight: 44
            enabled: card.controller && !card.controller.isBusy
            onClicked: card.controller.cancelOrderById(card.row.id)
            background: Rectangle { radius: 14; color: TradeColors.sell }
            contentItem: AppText {
                text: qsTrId("tradeOrder_limitList_close")
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
            }
        }
    }
}
