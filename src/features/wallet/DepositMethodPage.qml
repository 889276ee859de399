import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The first page of the deposit flow: the deposit methods. The wire tile
// leads to the wire transfer details (loading the bank card), the bank-card
// tile to the "Add money" transfer page; the credit-card and PayPal tiles
// have no route. Back and close leave the whole flow.
WalletFormPage {
    id: page
    objectName: "depositMethodPage"
    title: qsTrId("walletPage_depositMethodTip")
    showClose: true
    onBackClicked: WalletNavigation.leaveDepositFlow()
    onCloseClicked: WalletNavigation.leaveDepositFlow()

    property WalletDepositController controller: WalletNavigation.depositController()
    readonly property string dayMax: qsTrId("walletPage_wire_dayMax") + " 250,000.00 USD"

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.titleMediumStyle.withWeight(700)
        text: qsTrId("walletPage_depositTip_title") + ":"
    }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
        text: qsTrId("walletPage_depositTip_context")
        wrapMode: Text.Wrap
    }
    WalletMenuTile {
        objectName: "methodWire"
        glyph: WalletGlyphs.bank
        title: qsTrId("walletPage_wire_trans") + " | " + page.dayMax
        tips: qsTrId("walletPage_wire_tip")
        onClicked: {
            WalletNavigation.open("/wallet/deposit/wire-info")
            if (page.controller)
                page.controller.startLoadingBankCard()
        }
    }
    WalletMenuTile {
        objectName: "methodBankCard"
        glyph: WalletGlyphs.creditCard
        title: qsTrId("walletPage_bankCard") + " | " + page.dayMax
        tips: qsTrId("walletPage_wire_achTip")
        onClicked: WalletNavigation.open("/wallet/deposit/transfer-amount", { title: "Add money" })
    }
    WalletMenuTile {
        objectName: "methodCreditCard"
        glyph: WalletGlyphs.creditCard
        title: qsTrId("walletPage_creditCard") + " | " + page.dayMax
        tips: qsTrId("walletPage_creditCardTransTip")
        onClicked: ToastCenter.showToast(qsTrId("StayTuned"))
    }
    WalletMenuTile {
        objectName: "methodPaypal"
        glyph: WalletGlyphs.deposit
        title: "Paypal | " + page.dayMax
        tips: qsTrId("walletPage_paypalTransTip")
        onClicked: ToastCenter.showToast(qsTrId("StayTuned"))
    }
}
