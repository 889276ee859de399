import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The four ways of moving money: deposit, withdrawal, transfer to another
// user and the USD/USDT exchange.
WalletFormPage {
    objectName: "transferMenuPage"
    title: qsTrId("walletPage_transferMenu")
    spacing: 20
    onBackClicked: WalletNavigation.back()

    WalletMenuTile {
        objectName: "menuDeposit"
        glyph: WalletGlyphs.deposit
        title: qsTrId("walletPage_accounting")
        onClicked: WalletNavigation.openDepositFlow()
    }
    WalletMenuTile {
        objectName: "menuWithdraw"
        glyph: WalletGlyphs.withdraw
        title: qsTrId("walletPage_paymentOut")
        onClicked: WalletNavigation.open("/wallet/withdrawal")
    }
    WalletMenuTile {
        objectName: "menuTransfer"
        glyph: WalletGlyphs.person
        title: qsTrId("Transfer")
        tips: qsTrId("walletPage_transferTip_friend")
        onClicked: WalletNavigation.open("/wallet/transfer-to-user")
    }
    WalletMenuTile {
        objectName: "menuExchange"
        glyph: WalletGlyphs.exchange
        title: qsTrId("walletPage_transferTip_crypto")
        tips: qsTrId("walletPage_transferTip_dollar")
        onClicked: WalletNavigation.open("/wallet/exchange")
    }
}
