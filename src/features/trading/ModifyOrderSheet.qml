import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// Changes a position's take profit and stop loss, each checked against the
// live price as it is typed; 0 removes that stop.
PositionSheetFrame {
    id: sheet
    objectName: "modifyOrderSheet"
    required property OrdersWorkspaceController controller
    required property string orderId

    ModifyOrderForm {
        id: form
        controller: sheet.controller
        orderId: sheet.orderId
        onDone: sheet.close()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        clip: true
        TapHandler { onTapped: sheet.forceActiveFocus() }

        ColumnLayout {
            id: column
            x: 30
            width: parent.width - 60
            spacing: 14
            AppText {
                Layout.fillWidth: true
                text: qsTrId("tradeOrder_limitPage_title")
                textStyle: Theme.titleMediumStyle.withWeight(700)
            }
            AppText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTrId("tradeOrder_limitPage_tip")
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            }
            RowLayout {
                Layout.fillWidth: true
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("tradeOrder_limitPage_limitPrice")
                    textStyle: Theme.bodyMediumStyle
                }
                AppText {
                    objectName: "modifySheetPrice"
                    text: form.priceText
                    textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                }
            }
            AppText {
                text: qsTrId("quantity") + ": " + form.quantity
                textStyle: Theme.bodyMediumStyle
            }
            FormTextField {
                id: takeProfit
                objectName: "takeProfitField"
                Layout.fillWidth: true
                label: qsTrId("marketPage_takeProfit")
                alwaysFloatLabel: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: form.takeProfitText
                onTextEdited: (value) => form.takeProfitText = value
                validator: function(value) { return form.takeProfitError }
            }
            FormTextField {
                id: stopLoss
                objectName: "stopLossField"
                Layout.fillWidth: true
                label: qsTrId("marketPage_stopLoss")
                alwaysFloatLabel: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: form.stopLossText
                onTextEdited: (value) => form.stopLossText = value
                validator: function(value) { return form.stopLossError }
            }
            AppText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTrId("tradeOrder_limitPage_tip1")
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            OutcomeUnknownNotice {
                guard: sheet.controller ? sheet.controller.guard : null
                tip: qsTrId("tradeOrder_outcomeUnknownTip")
            }
            PillButton {
                objectName: "modifySheetConfirm"
                label: qsTrId("ConfirmMod")
                enabled: !form.busy
                busy: sheet.controller !== null && sheet.controller.guard.sending
                onClicked: {
                    // Both fields show their messages; the form refuses while one has one.
                    takeProfit.validate()
                    stopLoss.validate()
                    form.confirm()
                }
            }
        }
    }
}
