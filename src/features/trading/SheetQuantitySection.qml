import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Column {
    id: qty
    property OrderSheetController sheet
    property bool compact: false
    readonly property color tint: TradeColors.orderType(sheet.orderTypeIndex)
    spacing: 10
    LabelledRow {
        width: parent.width
        glyph: TradeGlyphs.quantity
        title: qsTrId("quantity")
        tint: qty.tint
        visible: !qty.compact
    }
    DecimalStepper {
        objectName: "quantityStepper"
        width: parent.width
        value: String(qty.sheet.quantity)
        maximum: String(qty.sheet.maxQty)
        message: qty.sheet.quantityMessage
        acceptsPoint: true
        onEdited: v => qty.sheet.setQuantityText(v)
        onTapped: qty.sheet.quantityFieldTapped()
    }
    RowLayout {
        width: parent.width
        spacing: 8
        AppText {
            Layout.preferredWidth: 58
            text: qsTrId("min") + ": 1"
            textStyle: Theme.bodySmallStyle
        }
        Slider {
            objectName: "quantitySlider"
            Layout.fillWidth: true
            from: 0
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            enabled: qty.sheet.maxQty !== 0
            value: qty.sheet.quantityPercent
            onMoved: qty.sheet.setQuantityFromSlider(value)
            ToolTip.visible: pressed
            ToolTip.text: Math.floor(qty.sheet.quantityPercent) + "%"
        }
        AppText {
            Layout.preferredWidth: 126
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            maximumLineCount: 1
            text: qsTrId("max") + ": " + qty.sheet.maxQty
            textStyle: Theme.bodySmallStyle
        }
    }
    RowLayout {
        width: parent.width
        spacing: 20
        SheetFigureBox {
            label: qsTrId("tradeOrder_balance")
            value: qty.sheet.balanceText
            tint: qty.tint
        }
        SheetFigureBox {
            label: qsTrId("marketPage_availableFunds")
            value: qty.sheet.requiredText
            tint: qty.tint
            alignRight: true
        }
    }
    AppText {
        objectName: "amountMessage"
        visible: text.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: qty.sheet.amountMessage
        textStyle: Theme.bodySmallStyle.withColor(Theme.appDeepInkColor)
    }
}
