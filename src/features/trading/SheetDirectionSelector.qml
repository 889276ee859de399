import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Rectangle {
    id: selector
    property OrderSheetController sheet
    implicitHeight: 56
    radius: 18
    color: Theme.alpha(Theme.surfaceVariantColor, 26)
    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 16
        Repeater {
            model: [true, false]
            delegate: AbstractButton {
                id: side
                required property bool modelData
                readonly property bool chosen: selector.sheet.isBuy === modelData
                readonly property color tint: modelData ? TradeColors.buy : TradeColors.sell
                objectName: modelData ? "directionBuy" : "directionSell"
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: selector.sheet.selectDirection(modelData)
                background: Rectangle {
                    radius: 14
                    color: side.chosen ? side.tint : "transparent"
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                contentItem: AppText {
                    text: side.modelData ? qsTrId("tradeOrder_collectBuy") : qsTrId("tradeOrder_collectSell")
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(side.chosen ? Theme.components.trading.onDirection : Theme.onSurfaceColor)
                }
            }
        }
    }
}
