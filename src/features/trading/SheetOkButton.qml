import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

AbstractButton {
    id: ok
    property OrderSheetController sheet
    property real radius: 16
    objectName: "orderOk"
    enabled: sheet.okEnabled
    implicitHeight: 48
    onClicked: sheet.submitSheet()
    background: Rectangle {
        radius: ok.radius
        color: TradeColors.orderType(ok.sheet.orderTypeIndex)
        opacity: ok.enabled ? 1 : 0.4
    }
    contentItem: AppText {
        text: qsTrId("OK")
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(Theme.components.trading.onOk)
    }
}
