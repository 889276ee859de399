import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Column {
    id: stops
    property OrderSheetController sheet
    property real fieldWidth: 220
    readonly property color tint: TradeColors.orderType(sheet.orderTypeIndex)
    spacing: 8
    LabelledRow {
        width: parent.width
        glyph: TradeGlyphs.stops
        title: qsTrId("marketPage_stopProfitLoss")
        tint: stops.tint
        hasInfo: true
        onInfoTapped: stopsTip.open()
        LimitPriceTipDialog { id: stopsTip; shortForm: true }
        Switch {
            objectName: "stopsSwitch"
            checked: stops.sheet.stopsEnabled
            onToggled: stops.sheet.stopsEnabled = checked
        }
    }
    Repeater {
        model: stops.sheet.stopsEnabled ? 2 : 0
        delegate: Column {
            id: block
            required property int index
            readonly property bool profit: index === 0
            width: stops.width
            spacing: 6
            Rectangle {
                width: parent.width
                height: 0.6
                color: Theme.alpha(Theme.outlineVariantColor, 22)
            }
            LabelledRow {
                width: parent.width
                glyph: block.profit ? TradeGlyphs.takeProfit : TradeGlyphs.stopLoss
                title: block.profit ? qsTrId("marketPage_takeProfit") : qsTrId("marketPage_stopLoss")
                tint: stops.tint
                DecimalStepper {
                    objectName: block.profit ? "takeProfitStepper" : "stopLossStepper"
                    width: stops.fieldWidth
                    value: block.profit ? stops.sheet.takeProfit : stops.sheet.stopLoss
                    step: stops.sheet.priceStep
                    digits: stops.sheet.priceDigits
                    minimum: "0"
                    maximum: (block.profit !== stops.sheet.isBuy) ? stops.sheet.stopLossCeiling : ""
                    onEdited: v => {
                        if (block.profit)
                            stops.sheet.takeProfit = v
                        else
                            stops.sheet.stopLoss = v
                    }
                }
            }
            AppText {
                readonly property string message: block.profit ? stops.sheet.takeProfitMessage : stops.sheet.stopLossMessage
                visible: message.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: message
                textStyle: Theme.bodySmallStyle.withColor(Theme.appDeepInkColor)
            }
        }
    }
}
