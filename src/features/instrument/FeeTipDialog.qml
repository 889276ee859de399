import QtQuick
import Quorvi.Ui

// The overnight interest and fee tip of an instrument: `feeConfig` is the
// controller's map {buyFundRate, sellFundRate, fee, closeFee}; without one
// (the ticker detail has not arrived) the rates show as dashes.
InstrumentTipDialog {
    id: dialog
    property var feeConfig: ({})

    function figure(key) {
        const v = dialog.feeConfig ? dialog.feeConfig[key] : undefined
        return v === undefined || v === "" ? "--" : v + "%"
    }

    AppText { width: parent.width; wrapMode: Text.WordWrap; text: qsTrId("marketPage_interestTitle"); textStyle: Theme.titleMediumStyle }
    AppText { width: parent.width; wrapMode: Text.WordWrap; text: qsTrId("marketPage_interestTip_time"); textStyle: Theme.bodyMediumStyle }
    AppText { width: parent.width; wrapMode: Text.WordWrap; text: qsTrId("marketPage_interestTip_p1"); textStyle: Theme.titleSmallStyle }
    FeeRow { label: qsTrId("marketPage_interestTip_buy"); value: dialog.figure("buyFundRate") }
    FeeRow { label: qsTrId("marketPage_interestTip_sell"); value: dialog.figure("sellFundRate") }
    FeeRow { label: qsTrId("marketPage_openFee"); value: dialog.figure("fee") }
    FeeRow { label: qsTrId("marketPage_closeFee"); value: dialog.figure("closeFee") }
    AppText { width: parent.width; wrapMode: Text.WordWrap; text: qsTrId("marketPage_interestTip_p2"); textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
    AppText { width: parent.width; wrapMode: Text.WordWrap; text: qsTrId("marketPage_interestTip_p3"); textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }

    component FeeRow: Item {
        id: feeRow
        property string label
        property string value
        width: parent ? parent.width : 0
        implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
        AppText {
            id: labelText
            width: parent.width - valueText.implicitWidth - 12
            wrapMode: Text.WordWrap
            text: feeRow.label
            textStyle: Theme.bodyMediumStyle
        }
        AppText {
            id: valueText
            anchors.right: parent.right
            text: feeRow.value
            textStyle: Theme.bodyMediumStyle.withWeight(700)
        }
    }
}
