import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// Closes all or part of a position at the live price. The sheet closes
// itself first; the workspace's result dialog then follows the close.
PositionSheetFrame {
    id: sheet
    objectName: "closePositionSheet"
    required property OrdersWorkspaceController controller
    required property string orderId

    ClosePositionForm {
        id: form
        controller: sheet.controller
        orderId: sheet.orderId
        onClosing: sheet.close()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 14
        TapHandler { onTapped: sheet.forceActiveFocus() }

        AppText {
            Layout.fillWidth: true
            text: qsTrId("tradeOrder_closePage_title")
            textStyle: Theme.titleMediumStyle.withWeight(700)
        }
        AppText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTrId("tradeOrder_closePage_tip")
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
                objectName: "closeSheetPrice"
                text: form.priceText
                textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(Theme.primaryColor)
            }
        }
        CloseQuantitySlider {
            Layout.fillWidth: true
            form: form
        }
        Item { Layout.preferredHeight: 70 }
        OutcomeUnknownNotice {
            guard: sheet.controller ? sheet.controller.guard : null
            tip: qsTrId("tradeOrder_outcomeUnknownTip")
        }
        PillButton {
            objectName: "closeSheetConfirm"
            label: qsTrId("tradeOrder_closePage_btn")
            enabled: !form.busy
            busy: sheet.controller !== null && sheet.controller.guard.sending
            onClicked: form.confirm()
        }
    }
}
