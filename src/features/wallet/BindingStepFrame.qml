import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The frame of the bank binding's search and form steps: the app bar
// "walletPage_bindingBank" (back one step; close leaves the whole flow),
// then the step's heading in large type and the step's content.
WalletFormPage {
    id: frame
    property string heading
    title: qsTrId("walletPage_bindingBank")
    showClose: true
    onBackClicked: WalletNavigation.back()
    onCloseClicked: WalletNavigation.leaveBankBindingFlow()

    AppText {
        Layout.fillWidth: true
        visible: frame.heading !== ""
        textStyle: Theme.headlineSmallStyle.withWeight(800)
        text: frame.heading
        wrapMode: Text.Wrap
    }
}
