import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Rectangle {
    id: tabs
    property OrderSheetController sheet
    property bool boxed: false
    readonly property color tint: TradeColors.orderType(sheet.orderTypeIndex)
    implicitHeight: boxed ? 48 : 44
    radius: boxed ? 18 : 0
    color: boxed ? Theme.alpha(Theme.surfaceVariantColor, 18) : "transparent"
    RowLayout {
        anchors.fill: parent
        anchors.margins: tabs.boxed ? 4 : 0
        spacing: 4
        Repeater {
            model: 2
            delegate: AbstractButton {
                id: tab
                required property int index
                readonly property bool chosen: tabs.sheet.orderTypeIndex === index
                objectName: index === 1 ? "typeLimit" : "typeMarket"
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: tabs.sheet.selectOrderType(index)
                background: Item {
                    Rectangle {
                        visible: tabs.boxed && tab.chosen
                        anchors.fill: parent
                        radius: 14
                        color: Theme.alpha(tabs.tint, 14)
                        border.width: 1
                        border.color: Theme.alpha(tabs.tint, 20)
                    }
                    Rectangle {
                        visible: !tabs.boxed && tab.chosen
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: tabs.tint
                    }
                }
                contentItem: AppText {
                    text: tab.index === 1 ? qsTrId("tradeOrder_limit") : qsTrId("tradeOrder_marketPriceShort")
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.bodyMediumStyle.withWeight(700)
                               .withColor(tab.chosen ? tabs.tint : Theme.alpha(Theme.onSurfaceColor, 70))
                }
            }
        }
    }
}
