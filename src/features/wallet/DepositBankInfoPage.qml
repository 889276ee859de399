import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The receiving bank of a USD deposit as label rows; Next starts a new
// deposit (no earlier proof) and opens the deposit form.
WalletFormPage {
    id: page
    objectName: "depositBankInfoPage"
    title: qsTrId("Deposit")
    onBackClicked: WalletNavigation.back()

    property TradeDepositController controller: WalletNavigation.tradeDepositController()
    readonly property var bank: controller ? controller.bankInfo : ({})

    AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("tradeOrder_depWD_notice_title") }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
        text: qsTrId("tradeOrder_depWD_usd_p1")
        wrapMode: Text.Wrap
    }
    WalletCard {
        Layout.fillWidth: true
        WalletInfoRow { label: "Swift Code:"; value: page.bank.swiftCode || "" }
        WalletInfoRow { label: qsTrId("walletPage_holderName") + ":"; value: page.bank.holderName || "" }
        WalletInfoRow { label: qsTrId("walletPage_bankName") + ":"; value: page.bank.bankName || "" }
        WalletInfoRow { label: qsTrId("walletPage_bankAddress") + ":"; value: page.bank.bankAddress || "" }
    }
    FilledPillButton {
        objectName: "bankInfoNext"
        Layout.preferredHeight: 48
        label: qsTrId("Next")
        onClicked: page.controller.resetTradeDeposit()
    }
    AppText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodyMediumStyle
        text: qsTrId("tradeOrder_depWD_notice_remittance")
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
        text: qsTrId("tradeOrder_depWD_notice_reminder")
        wrapMode: Text.Wrap
    }
}
