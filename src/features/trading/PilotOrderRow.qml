import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument
import Quorvi.Trading

// One order of a pilot's positions or history (a map of pilotOrderRowsOf):
// the direction, the logo, ticker and name, and at the right the price (or
// the profit of a closed order) over the opening time. A tap asks its list
// to open or close it (`toggled`); opened, it lists the order's figures.
Item {
    id: orderRow
    objectName: "pilotOrderRow"
    property var row: ({})
    property bool desktop: false
    property bool expanded: false
    signal toggled()

    readonly property bool positions: row.positions === true
    readonly property color buyColor: TradeColors.buy
    readonly property color sellColor: TradeColors.sell
    readonly property color labelColor: Theme.onSurfaceVariantColor
    readonly property real logoSize: desktop ? 30 : 32
    readonly property appTextStyle cellValueStyle: (desktop ? Theme.bodyMediumStyle : Theme.bodyLargeStyle).withWeight(600)
    readonly property appTextStyle cellLabelStyle: Theme.bodySmallStyle.withColor(labelColor)

    implicitHeight: body.implicitHeight

    TapHandler { onTapped: orderRow.toggled() }

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: orderRow.desktop ? 10 : 12
            Layout.bottomMargin: orderRow.desktop ? 10 : 12
            Layout.leftMargin: orderRow.desktop ? 4 : 12
            Layout.rightMargin: orderRow.desktop ? 4 : 12
            spacing: orderRow.desktop ? 8 : 10

            AppIcon {
                objectName: "orderDirection"
                glyph: orderRow.row.isBuy ? "\ue8e5" : "\ue8e3" // trending up / down
                size: orderRow.desktop ? 16 : 20
                color: orderRow.row.isBuy ? orderRow.buyColor : orderRow.sellColor
            }
            // The logo: a currency-pair badge for forex, else a round avatar.
            Item {
                Layout.alignment: Qt.AlignTop
                // The pair badge's second code stands out a little to the right.
                implicitWidth: orderRow.row.logoPair ? pair.implicitWidth + 0.1 * orderRow.logoSize : orderRow.logoSize
                implicitHeight: orderRow.logoSize
                CurrencyPairBadge {
                    id: pair
                    objectName: "orderPairBadge"
                    visible: orderRow.row.logoPair === true
                    size: orderRow.logoSize
                    firstText: orderRow.row.logoFirst || ""
                    secondText: orderRow.row.logoSecond || ""
                }
                NetworkAvatar {
                    objectName: "orderLogoAvatar"
                    visible: orderRow.row.logoPair !== true
                    anchors.fill: parent
                    radius: orderRow.logoSize / 2
                    backgroundColor: Theme.surfaceVariantColor
                    url: orderRow.row.logoSource || ""
                    fallbackText: orderRow.row.logoText || ""
                    fallbackStyle: Theme.labelSmallStyle.withSize(orderRow.desktop ? 13 : 18)
                                   .withSize(Math.min(orderRow.desktop ? 13 : 18,
                                                      1.6 * orderRow.logoSize / Math.max(1, (orderRow.row.logoText || "").length)))
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "orderTicker"
                    Layout.fillWidth: true
                    text: orderRow.row.ticker || ""
                    textStyle: (orderRow.desktop ? Theme.bodyMediumStyle : Theme.bodyLargeStyle).withWeight(600)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    Layout.fillWidth: true
                    text: orderRow.row.tickerName || ""
                    textStyle: Theme.bodySmallStyle.withColor(orderRow.labelColor)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            ColumnLayout {
                spacing: 2
                AppText {
                    objectName: "orderPrice"
                    visible: orderRow.positions
                    Layout.alignment: Qt.AlignRight
                    text: orderRow.row.priceText || "0.00"
                    textStyle: (orderRow.desktop ? Theme.bodyMediumStyle : Theme.bodyLargeStyle).withWeight(600)
                }
                SignedNumberText {
                    objectName: "orderProfit"
                    visible: !orderRow.positions
                    Layout.alignment: Qt.AlignRight
                    value: orderRow.row.profit || "0"
                    fractionDigits: 2
                    style: (orderRow.desktop ? Theme.bodyMediumStyle : Theme.bodyLargeStyle).withWeight(600)
                }
                AppText {
                    Layout.alignment: Qt.AlignRight
                    text: orderRow.row.openTime || ""
                    textStyle: (orderRow.desktop ? Theme.bodySmallStyle : Theme.labelSmallStyle).withColor(orderRow.labelColor)
                }
            }
        }

        // The figures of an open row.
        ColumnLayout {
            objectName: "orderDetails"
            visible: orderRow.expanded
            Layout.fillWidth: true
            Layout.leftMargin: orderRow.desktop ? 4 : 12
            Layout.rightMargin: orderRow.desktop ? 4 : 12
            Layout.bottomMargin: 15
            spacing: 0

            CellPair {
                leftLabel: qsTrId("marketPage_openingPrice"); leftValue: orderRow.row.openingPrice || "0"
                rightLabel: qsTrId("tradeOrder_holdingList_openQty"); rightValue: orderRow.row.openQty || "0"
            }
            Item { implicitHeight: 8 }
            CellPair {
                leftLabel: qsTrId("tradeOrder_tradeDirection")
                leftValue: orderRow.row.isBuy ? qsTrId("buy") : qsTrId("sell")
                leftColor: orderRow.row.isBuy ? orderRow.buyColor : orderRow.sellColor
                rightLabel: qsTrId("marketPage_openFee"); rightValue: orderRow.row.fee || "0"
            }
            Item { implicitHeight: 8 }
            CellPair { leftLabel: qsTrId("tradeOrder_holdingList_cost"); leftValue: orderRow.row.cost || "0" }
            Item { implicitHeight: 4 }
            DetailLine { label: qsTrId("tradeOrder_holdingList_interest"); value: orderRow.row.interest || "0" }
            DetailLine { label: qsTrId("marketPage_marginRate"); value: orderRow.row.marginRate || "0" }
            DetailLine { label: qsTrId("tradeOrder_accountType"); value: orderRow.row.accountType || "" }
            DetailLine { label: qsTrId("tradeOrder_openTime"); value: orderRow.row.openTime || "" }
            DetailLine {
                objectName: "orderCloseTime"
                visible: (orderRow.row.closeTime || "").length > 0
                label: qsTrId("tradeOrder_closeTime"); value: orderRow.row.closeTime || ""
            }
        }
    }

    // Two label-value cells side by side (a right cell only with a label).
    component CellPair: RowLayout {
        id: pairRow
        property string leftLabel
        property string leftValue
        property color leftColor: Theme.onSurfaceColor
        property string rightLabel
        property string rightValue
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: pairRow.rightLabel.length > 0 ? 2 : 1
            ColumnLayout {
                id: pairCell
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    text: pairCell.index === 0 ? pairRow.leftLabel : pairRow.rightLabel
                    textStyle: orderRow.cellLabelStyle
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    text: pairCell.index === 0 ? pairRow.leftValue : pairRow.rightValue
                    textStyle: orderRow.cellValueStyle.withColor(pairCell.index === 0 ? pairRow.leftColor : Theme.onSurfaceColor)
                    elide: Text.ElideRight
                }
            }
        }
        Item { visible: pairRow.rightLabel.length === 0; Layout.fillWidth: true; Layout.preferredWidth: 1 }
    }

    // A label at the left and its value at the right, on one line.
    component DetailLine: RowLayout {
        id: line
        property string label
        property string value
        Layout.fillWidth: true
        Layout.topMargin: 4
        AppText {
            Layout.fillWidth: true
            text: line.label
            textStyle: orderRow.cellLabelStyle
            elide: Text.ElideRight
        }
        AppText {
            text: line.value
            textStyle: orderRow.cellValueStyle
        }
    }
}
