import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// A closed order of the trade history (desktop): direction, instrument and
// result; expanded, three rows of four figures.
Rectangle {
    id: card
    required property var row
    property bool expanded: false
    signal tapped()

    readonly property color profitColor: row.profitNegative ? TradeColors.sell : TradeColors.buy

    objectName: "closedOrderDesktopRow"
    implicitHeight: content.implicitHeight
    height: implicitHeight
    radius: 18
    clip: true
    color: Theme.alpha(Theme.appCanvasColor, 54)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 18)
    Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1] } }

    component Cell: Rectangle {
        id: cell
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cellColumn.implicitHeight + 18
        radius: 12
        color: Theme.alpha(Theme.surfaceColor, 50)
        ColumnLayout {
            id: cellColumn
            x: 12
            y: 9
            width: parent.width - 24
            spacing: 3
            AppText { Layout.fillWidth: true; text: cell.label; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 54)) }
            AppText { Layout.fillWidth: true; text: cell.value; elide: Text.ElideRight; textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(cell.valueColor) }
        }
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
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 12
                TickerAvatar { row: card.row; desktop: true }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        spacing: 6
                        AppText {
                            text: card.row.isBuy ? qsTrId("buy") : qsTrId("sell")
                            textStyle: Theme.bodySmallStyle.withWeight(800).withColor(card.row.isBuy ? TradeColors.buy : TradeColors.sell)
                        }
                        AppText { Layout.fillWidth: true; text: card.row.ticker; elide: Text.ElideRight; textStyle: Theme.bodyMediumStyle.withWeight(800) }
                    }
                    AppText { Layout.fillWidth: true; text: card.row.description; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
                }
                ColumnLayout {
                    Layout.preferredWidth: 120
                    spacing: 2
                    AppText { objectName: "rowProfit"; Layout.alignment: Qt.AlignRight; text: card.row.profit; textStyle: Theme.bodyMediumStyle.withWeight(800).withColor(card.profitColor) }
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
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 14
            spacing: 8
            RowLayout {
                spacing: 8
                Cell { label: qsTrId("marketPage_openingPrice"); value: card.row.openPrice }
                Cell { label: qsTrId("marketPage_closingPrice"); value: card.row.closePrice }
                Cell { label: qsTrId("tradeOrder_profitLoss"); value: card.row.profit; valueColor: card.profitColor }
                Cell { label: qsTrId("marketPage_openFee"); value: card.row.fee }
            }
            RowLayout {
                spacing: 8
                Cell { label: qsTrId("tradeOrder_holdingList_closeQty"); value: card.row.closeQty }
                Cell { label: qsTrId("tradeOrder_holdingList_openQty"); value: card.row.openQty }
                Cell { label: qsTrId("tradeOrder_openTime"); value: card.row.openTime }
                Cell { label: qsTrId("tradeOrder_closeTime"); value: card.row.closeTime }
            }
            RowLayout {
                spacing: 8
                Cell { label: qsTrId("tradeOrder_no"); value: card.row.orderNo }
                Cell { label: qsTrId("marketPage_marginRate"); value: card.row.marginRate }
                Cell { label: qsTrId("tradeOrder_holdingList_cost"); value: card.row.cost }
                Cell { label: qsTrId("tradeOrder_holdingList_interest"); value: card.row.interest }
            }
            PilotTargetRow { visible: card.row.hasFollow; row: card.row; Layout.fillWidth: true }
        }
    }
}
