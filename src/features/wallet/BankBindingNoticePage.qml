import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The first step of the bank card binding: the notes the user has to
// accept before the bank search. Next stays disabled until the box is
// ticked; back and close leave the whole flow.
WalletFormPage {
    id: page
    objectName: "bankBindingNoticePage"
    title: qsTrId("walletPage_notice_title")
    showClose: true
    onBackClicked: WalletNavigation.leaveBankBindingFlow()
    onCloseClicked: WalletNavigation.leaveBankBindingFlow()

    property bool noticeAccepted: false

    Repeater {
        model: ["walletPage_notice_p1", "walletPage_notice_p2", "walletPage_notice_p3",
                "walletPage_notice_p4", "walletPage_notice_p5"]
        delegate: AppText {
            required property string modelData
            Layout.fillWidth: true
            textStyle: Theme.bodyLargeStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 80))
            text: qsTrId(modelData)
            wrapMode: Text.Wrap
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        spacing: 6
        CheckBox {
            id: acceptBox
            objectName: "noticeAcceptBox"
            checked: page.noticeAccepted
            onToggled: page.noticeAccepted = checked
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("walletPage_notice_responsible")
            wrapMode: Text.Wrap
            Tappable {
                anchors.fill: parent
                onClicked: page.noticeAccepted = !page.noticeAccepted
            }
        }
    }

    PillButton {
        objectName: "noticeNext"
        opacity: enabled ? 1 : 0.45
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        label: qsTrId("Next")
        enabled: page.noticeAccepted
        onClicked: WalletNavigation.open("/wallet/bank-binding/search")
    }
}
