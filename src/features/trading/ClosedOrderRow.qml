import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// A closed order of the trade history (compact): the summary, and when
// expanded every figure of the order.
Rectangle {
    id: card
    required property var row
    property bool expanded: false
    signal tapped()

    readonly property color profitColor: row.profitNegative ? TradeColors.sell : TradeColors.buy

    objectName: "closedOrderRow"
    implicitHeight: content.implicitHeight
    height: implicitHeight
    radius: 16
    clip: true
    color: Theme.alpha(Theme.appCanvasColor, 60)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 20)
    Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1] } }

    component Cell: Rectangle {
        id: cell
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cellColumn.implicitHeight + 16
        radius: 10
        color: Theme.alpha(Theme.primaryColor, 6)
        ColumnLayout {
            id: cellColumn
            x: 10
            y: 8
            width: parent.width - 20
            spacing: 2
            AppText { Layout.fillWidth: true; text: cell.label; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
            AppText { Layout.fillWidth: true; text: cell.value; elide: Text.ElideRight; textStyle: Theme.bodyMediumStyle.withWeight(500).withColor(cell.valueColor) }
        }
    }
    component Line: RowLayout {
        id: line
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 8
        AppText { Layout.fillWidth: true; text: line.label; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
        AppText { text: line.value; horizontalAlignment: Text.AlignRight; textStyle: Theme.bodyMediumStyle.withWeight(500) }
    }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 24
            Tappable { anchors.fill: parent; onClicked: card.tapped() }
            RowLayout {
                id: summary
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                TickerAvatar { row: card.row; desktop: false }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { Layout.fillWidth: true; text: card.row.ticker; elide: Text.ElideRight; textStyle: Theme.bodyLargeStyle.withWeight(700) }
                    AppText { Layout.fillWidth: true; text: card.row.description; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
                }
                ColumnLayout {
                    spacing: 2
                    AppText { objectName: "rowProfit"; Layout.alignment: Qt.AlignRight; text: card.row.profit; textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(card.profitColor) }
                    AppText { Layout.alignment: Qt.AlignRight; text: card.row.shortCloseTime; textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
                }
                AppIcon {
                    glyph: Glyphs.arrowDown
                    size: 20
                    color: Theme.outlineColor
                    rotation: card.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
            }
        }

        ColumnLayout {
            objectName: "closedOrderDetail"
            visible: card.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            spacing: 8
            RowLayout {
                spacing: 8
                Cell { label: qsTrId("marketPage_openingPrice"); value: card.row.openPrice }
                Cell { label: qsTrId("marketPage_closingPrice"); value: card.row.closePrice }
            }
            RowLayout {
                spacing: 8
                Cell { label: qsTrId("tradeOrder_profitLoss"); value: card.row.profit; valueColor: card.profitColor }
                Cell { label: qsTrId("marketPage_openFee"); value: card.row.fee }
            }
            RowLayout {
                spacing: 8
                Cell {
                    label: qsTrId("tradeOrder_tradeDirection")
                    value: card.row.isBuy ? qsTrId("buy") : qsTrId("sell")
                    valueColor: card.row.isBuy ? TradeColors.buy : TradeColors.sell
                }
                Cell {
                    objectName: "closeFeeCell"
                    visible: card.row.closeFee !== undefined
                    label: qsTrId("marketPage_closeFee")
                    value: card.row.closeFee !== undefined ? card.row.closeFee : ""
                }
            }
            PilotTargetRow { visible: card.row.hasFollow; row: card.row; Layout.fillWidth: true }
            Line { label: qsTrId("tradeOrder_holdingList_closeQty"); value: card.row.closeQty }
            Line { label: qsTrId("tradeOrder_holdingList_openQty"); value: card.row.openQty }
            Line { label: qsTrId("tradeOrder_holdingList_cost"); value: card.row.cost }
            Line { label: qsTrId("tradeOrder_holdingList_interest"); value: card.row.interest }
            Line { label: qsTrId("marketPage_marginRate"); value: card.row.marginRate }
            Line { label: qsTrId("marketPage_stopLoss"); value: card.row.stopLoss }
            Line { label: qsTrId("marketPage_takeProfit"); value: card.row.takeProfit }
            Line { label: qsTrId("tradeOrder_openTime"); value: card.row.openTime }
            Line { label: qsTrId("tradeOrder_closeTime"); value: card.row.closeTime }
            Line { label: qsTrId("tradeOrder_no"); value: card.row.orderNo }
        }
    }
}
