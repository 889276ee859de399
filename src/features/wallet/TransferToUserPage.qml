import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The first step of a transfer to another user: the recipient's account.
// Search shows the account as the recipient card (there is no lookup of
// users, so the card shows what was typed and nothing made up); the next
// press brings the field back with its text. The card opens the amount.
WalletFormPage {
    id: page
    objectName: "transferToUserPage"
    title: qsTrId("Transfer")
    spacing: 20
    onBackClicked: WalletNavigation.back()

    property bool resultShown: false
    readonly property string account: accountField.text.trim()

    AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("TransferTo") }

    FormTextField {
        id: accountField
        objectName: "accountField"
        Layout.fillWidth: true
        visible: !page.resultShown
        label: qsTrId("walletPage_inputFriendAccount")
        leading: Component {
            AppIcon { glyph: WalletGlyphs.person; size: 20; color: Theme.alpha(Theme.onSurfaceColor, 60) }
        }
    }

    Rectangle {
        objectName: "recipientCard"
        Layout.fillWidth: true
        visible: page.resultShown
        implicitHeight: recipientRow.implicitHeight + 28
        radius: 14
        color: tap.pressed ? Theme.alpha(Theme.primaryColor, 16) : "transparent"
        border.width: 1
        border.color: Theme.outlineColor

        RowLayout {
            id: recipientRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 20
            Rectangle {
                implicitWidth: 50
                implicitHeight: 50
                radius: 25
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: WalletGlyphs.person; size: 26; color: Theme.primaryColor }
            }
            AppText {
                objectName: "recipientAccount"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: page.account
                elide: Text.ElideRight
            }
            AppIcon { glyph: WalletGlyphs.forward; size: 20; color: Theme.alpha(Theme.onSurfaceColor, 50) }
        }
        Tappable {
            id: tap
            anchors.fill: parent
            onClicked: WalletNavigation.open("/wallet/deposit/transfer-amount",
                                             { title: qsTrId("Transfer"), account: page.account })
        }
    }

    FilledPillButton {
        objectName: "searchRecipient"
        Layout.topMargin: 20
        Layout.preferredHeight: 46
        label: qsTrId("Search")
        // Nothing to show for an empty account.
        onClicked: page.resultShown = page.resultShown ? false : page.account !== ""
    }
}
