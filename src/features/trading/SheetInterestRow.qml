import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

LabelledRow {
    id: interest
    property OrderSheetController sheet
    glyph: TradeGlyphs.interest
    title: qsTrId("marketPage_interestTitle")
    tint: TradeColors.orderType(sheet.orderTypeIndex)
    hasInfo: true
    onInfoTapped: feeTip.open()
    FeeTipDialog { id: feeTip; feeConfig: interest.sheet.feeConfig }
}
