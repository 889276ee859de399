import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The amount of a transfer (and of the deposit flow's bank-card method,
// titled "Add money"): the bound card, the amount, then a confirmation
// that shows what was entered. Transfers between users have no server
// operation: the confirmation's OK says so and sends nothing.
WalletFormPage {
    id: page
    objectName: "transferAmountPage"
    title: routeArguments.title || qsTrId("Transfer")
    onBackClicked: WalletNavigation.back()

    property var routeArguments: ({})
    readonly property string account: routeArguments.account || ""
    property TransferAmountController controller: TransferAmountController {
        Component.onCompleted: start()
    }

    LoadStateView {
        pageState: page.controller.pageState
        errorText: page.controller.errorText
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: page.controller.pageState === "success"
        spacing: 0

        BankCardTile {
            objectName: "transferCard"
            tappable: false
            bankName: page.controller.bankCard.bankName || ""
            cardTail: page.controller.cardTail
        }
        AppText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 32
            textStyle: Theme.titleSmallStyle.withWeight(700)
            text: qsTrId("walletPage_inputAmount")
        }
        FormTextField {
            id: amountField
            objectName: "amountField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: "$"
            text: page.controller.amountText
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextChanged: page.controller.amountText = text
            Component.onCompleted: inputItem.forceActiveFocus()
        }
        FilledPillButton {
            objectName: "sendTransfer"
            Layout.topMargin: 60
            Layout.preferredHeight: 46
            label: qsTrId("Send")
            onClicked: confirmDialog.open()
        }
    }

    Popup {
        id: confirmDialog
        objectName: "confirmDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: Math.min(page.width - 48, 420)
        modal: true
        padding: 24
        closePolicy: Popup.CloseOnEscape
        background: Rectangle { radius: 22; color: Theme.surfaceColor }
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: qsTrId("walletPage_confirmTrans")
            }
            AppText {
                objectName: "confirmTip"
                Layout.fillWidth: true
                Layout.topMargin: 14
                textFormat: Text.PlainText
                textStyle: Theme.bodyMediumStyle
                text: qsTrId("walletPage_confirmTransTip").replace("@account", page.account)
                wrapMode: Text.Wrap
            }
            Repeater {
                model: [
                    { label: qsTrId("amount") + ":", value: page.controller.amountText.trim() },
                    { label: qsTrId("walletPage_walletAddress") + ":", value: page.account },
                    { label: qsTrId("date") + ":", value: Qt.formatDate(new Date(), "yyyy-MM-dd") }
                ]
                delegate: WalletInfoRow {
                    id: confirmRow
                    required property var modelData
                    Layout.topMargin: 10
                    label: confirmRow.modelData.label
                    value: confirmRow.modelData.value
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 30
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
                text: qsTrId("walletPage_transAct")
                wrapMode: Text.Wrap
            }
            FilledPillButton {
                objectName: "confirmTransfer"
                Layout.topMargin: 20
                color: Theme.appColors.rise
                label: qsTrId("OK")
                onClicked: page.controller.confirmTransfer()
            }
            FilledPillButton {
                objectName: "cancelTransfer"
                Layout.topMargin: 6
                color: Theme.alpha(Theme.onSurfaceColor, 40)
                label: qsTrId("Cancel")
                onClicked: confirmDialog.close()
            }
        }
    }
}
