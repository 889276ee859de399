import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

LabelledRow {
    id: limitRow
    property OrderSheetController sheet
    property real fieldWidth: 220
    glyph: TradeGlyphs.limit
    title: qsTrId("marketPage_limitPrice")
    tint: TradeColors.orderType(sheet.orderTypeIndex)
    hasInfo: true
    onInfoTapped: limitTip.open()
    LimitPriceTipDialog { id: limitTip; shortForm: false }
    DecimalStepper {
        objectName: "limitStepper"
        width: limitRow.fieldWidth
        value: limitRow.sheet.workingPrice
        step: limitRow.sheet.priceStep
        digits: limitRow.sheet.priceDigits
        minimum: limitRow.sheet.limitMinimum
        maximum: limitRow.sheet.limitMaximum
        message: limitRow.sheet.limitPriceError
        onEdited: v => limitRow.sheet.workingPrice = v
    }
}
