import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The wire transfer details of the deposit flow: the bound bank card's
// SWIFT code, holder, account, bank and address, then Next to the deposit
// form. A failed load shows its text with a retry.
WalletFormPage {
    id: page
    objectName: "wireTransferInfoPage"
    title: qsTrId("walletPage_wireTransfer")
    showBack: false
    showClose: true
    onCloseClicked: WalletNavigation.leaveDepositFlow()

    property WalletDepositController controller: WalletNavigation.depositController()
    readonly property string loadState: controller ? controller.bankCardState : "loading"
    readonly property var card: controller ? controller.bankCard : ({})

    BusyIndicator {
        objectName: "bankCardLoading"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 80
        visible: page.loadState === "loading"
        running: visible
    }
    ColumnLayout {
        objectName: "bankCardError"
        Layout.fillWidth: true
        Layout.topMargin: 60
        visible: page.loadState === "error"
        spacing: 14
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            textStyle: Theme.bodyLargeStyle
            text: page.controller ? page.controller.bankCardError : ""
            wrapMode: Text.Wrap
        }
        PillButton {
            objectName: "bankCardRetry"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.preferredWidth: 180
            label: qsTrId("retry")
            onClicked: page.controller.startLoadingBankCard()
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: page.loadState === "success"
        spacing: 14
        AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("Info") }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
            text: qsTrId("walletPage_swiftTip")
            wrapMode: Text.Wrap
        }
        WalletCard {
            Layout.fillWidth: true
            WalletInfoRow { label: qsTrId("Info"); value: page.card.swiftCode || "" }
            WalletInfoRow { label: qsTrId("walletPage_holderName") + ":"; value: page.card.holderName || "" }
            WalletInfoRow { label: qsTrId("walletPage_accountNumber") + ":"; value: page.card.bankAccount || "" }
            WalletInfoRow { label: qsTrId("walletPage_bankName") + ":"; value: page.card.bankName || "" }
            WalletInfoRow { label: qsTrId("walletPage_bankAddress") + ":"; value: page.card.bankAddress || "" }
        }
        FilledPillButton {
            objectName: "wireInfoNext"
            Layout.preferredHeight: 50
            label: qsTrId("Next")
            onClicked: WalletNavigation.open("/wallet/deposit/wire")
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
            text: qsTrId("walletPage_remittanceTip")
            wrapMode: Text.Wrap
        }
    }
}
