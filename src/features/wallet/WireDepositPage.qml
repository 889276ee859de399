import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The wire deposit form: the amount sent and a picture of the remittance
// proof. Every deposit starts without a proof. Submit validates both,
// sends one request and shows the platform's answer; while it runs the
// button is busy. A deposit without an answer locks the form and says where
// to look until the user starts a new one.
WalletFormPage {
    id: page
    objectName: "wireDepositPage"
    title: qsTrId("Deposit")
    onBackClicked: WalletNavigation.back()

    property WalletDepositController controller: WalletNavigation.depositController()

    Component.onCompleted: {
        if (!controller)
            return
        controller.beginWireDeposit()
        if (controller.bankCardState !== "success")
            controller.startLoadingBankCard()
    }

    AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("Info") }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
        text: qsTrId("walletPage_swiftTip")
        wrapMode: Text.Wrap
    }
    WalletCard {
        objectName: "wireBankCard"
        Layout.fillWidth: true
        padding: 14
        RowLayout {
            objectName: "wireBankRow"
            Layout.fillWidth: true
            spacing: 14
            Image {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 38
                source: "qrc:/assets/images/bank/master.svg"
                sourceSize: Qt.size(120, 76)
                fillMode: Image.PreserveAspectFit
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                // Texts that fill the column: a column of texts at their own
                // widths would keep the row at its own width on a wide card.
                AppText {
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: qsTrId("walletPage_bankAccount")
                }
                AppText {
                    objectName: "cardNumberText"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                    text: page.controller ? page.controller.maskedCardNumber : "--"
                }
            }
            AppIcon { glyph: WalletGlyphs.forward; size: 20; color: Theme.alpha(Theme.onSurfaceColor, 50) }
        }
    }

    FormTextField {
        id: amountField
        objectName: "amountField"
        Layout.fillWidth: true
        label: qsTrId("amount")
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
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
        text: qsTrId("walletPage_remittanceTip")
        wrapMode: Text.Wrap
    }

    ProofPictureBox {
        // The prepared picture of what is sent (the user's own file).
        picture: page.controller && page.controller.proofFile !== "" ? "file://" + page.controller.proofFile : ""
        attached: page.controller ? page.controller.proofUrl !== "" : false
        sentAddress: page.controller ? page.controller.proofUrl : ""
        uploading: page.controller ? page.controller.isUploading : false
        errorText: page.controller ? page.controller.proofError : ""
        onPickClicked: page.controller.pickProof()
    }

    OutcomeUnknownNotice {
        guard: page.controller ? page.controller.guard : null
        tip: qsTrId("walletPage_outcomeUnknownTip")
        checkLabel: qsTrId("walletPage_fundsInProcess")
        onCheckClicked: WalletNavigation.open("/wallet/funds-in-process")
    }
    PillButton {
        objectName: "submitDeposit"
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        Layout.topMargin: 6
        label: qsTrId("Submit")
        busy: page.controller ? page.controller.submitting : false
        enabled: page.controller ? !page.controller.guard.locked && !page.controller.isUploading : false
        onClicked: page.controller.submit()
    }
}
