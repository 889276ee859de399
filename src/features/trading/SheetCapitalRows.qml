import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Column {
    id: capital
    property OrderSheetController sheet
    property real arrowSize: 18
    readonly property color tint: TradeColors.orderType(sheet.orderTypeIndex)
    spacing: 0
    LabelledRow {
        width: parent.width
        glyph: TradeGlyphs.coin
        title: qsTrId("marketPage_payment")
        tint: capital.tint
        SheetMenuButton {
            objectName: "coinMenu"
            label: capital.sheet.coinLabel
            items: capital.sheet.coins
            tint: capital.tint
            arrowSize: capital.arrowSize
            onChosen: index => capital.sheet.selectCoin(index)
        }
    }
    Rectangle {
        width: parent.width
        height: 14
        color: "transparent"
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 0.6
            color: Theme.alpha(Theme.outlineVariantColor, 22)
        }
    }
    LabelledRow {
        width: parent.width
        glyph: TradeGlyphs.leverage
        title: qsTrId("marketPage_marginRate")
        tint: capital.tint
        SheetMenuButton {
            objectName: "leverageMenu"
            label: capital.sheet.marginRate + " x"
            items: capital.sheet.marginRates.map(r => r + " x")
            tint: capital.tint
            arrowSize: capital.arrowSize
            onChosen: index => capital.sheet.selectLeverage(capital.sheet.marginRates[index])
        }
    }
}
