import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The trade-account deposit form: the amount in the selected funding
// currency and a picture of the remittance proof. Submit validates both,
// sends one request (a spinner covers the page meanwhile) and shows the
// platform's answer; an accepted deposit shows the success dialog, whose
// button leaves the form. A deposit without an answer locks the form and
// says where to look until the user starts a new one.
WalletFormPage {
    id: page
    objectName: "tradeDepositFormPage"
    title: qsTrId("Deposit")
    onBackClicked: WalletNavigation.back()

    property TradeDepositController controller: WalletNavigation.tradeDepositController()

    Connections {
        target: page.controller
        function onDepositSubmitted() { successDialog.open() }
    }

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.titleLargeStyle.withWeight(800)
        text: qsTrId("tradeOrder_depWD_notice_title")
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
        text: qsTrId("tradeOrder_depWD_notice_subTitle")
        wrapMode: Text.Wrap
    }
    FormTextField {
        id: amountField
        objectName: "amountField"
        Layout.fillWidth: true
        label: qsTrId("walletPage_amountWithdrawal")
        hint: page.controller ? page.controller.currencyLabel : ""
        text: page.controller ? page.controller.amountText : ""
        enabled: page.controller ? !page.controller.guard.locked : false
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onTextChanged: if (page.controller) page.controller.amountText = text
    }
    AppText {
        objectName: "amountError"
        Layout.fillWidth: true
        visible: text !== ""
        textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        text: page.controller ? page.controller.amountError : ""
        wrapMode: Text.Wrap
    }
    ProofPictureBox {
        picture: page.controller && page.controller.proofFile !== "" ? "file://" + page.controller.proofFile : ""
        uploading: page.controller ? page.controller.isUploading : false
        errorText: page.controller ? page.controller.proofError : ""
        onPickClicked: {
            amountField.inputItem.focus = false
            page.controller.pickProof()
        }
    }
    OutcomeUnknownNotice {
        guard: page.controller ? page.controller.guard : null
        tip: qsTrId("walletPage_outcomeUnknownTip")
        checkLabel: qsTrId("walletPage_fundsInProcess")
        onCheckClicked: WalletNavigation.open("/wallet/funds-in-process")
    }
    FilledPillButton {
        objectName: "submitTradeDeposit"
        Layout.preferredHeight: 50
        Layout.topMargin: 6
        label: qsTrId("Submit")
        onClicked: {
            amountField.inputItem.focus = false
            page.controller.submit()
        }
    }

    Popup {
        objectName: "submittingDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: page.controller ? page.controller.submitting : false
        closePolicy: Popup.NoAutoClose
        padding: 24
        background: Rectangle { radius: 18; color: Theme.surfaceColor }
        contentItem: BusyIndicator { running: true }
    }

    Popup {
        id: successDialog
        objectName: "successDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: Math.min(page.width - 48, 420)
        modal: true
        padding: 24
        closePolicy: Popup.NoAutoClose
        background: Rectangle { radius: 22; color: Theme.surfaceColor }
        contentItem: ColumnLayout {
            spacing: 14
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: WalletGlyphs.check
                size: 48
                color: Theme.appColors.rise
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: qsTrId("tradeOrder_success_title")
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
                text: qsTrId("tradeOrder_success_subTitle")
                wrapMode: Text.Wrap
            }
            FilledPillButton {
                objectName: "successOk"
                label: qsTrId("OK")
                onClicked: {
                    successDialog.close()
                    WalletNavigation.leavePage("/wallet/funding-entry/form")
                }
            }
        }
    }
}
