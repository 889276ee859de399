import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The bound bank card as one tappable tile: the card picture, the bank's
// name on one line and the account's last four characters after asterisks.
Rectangle {
    id: tile
    property string bankName
    property string cardTail
    property bool tappable: true
    signal clicked()

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 28
    radius: 10
    color: tap.pressed ? Theme.alpha(Theme.primaryColor, 16) : Theme.appPanelColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 14)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        Image {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 26
            source: "qrc:/assets/images/bank/master.svg"
            sourceSize: Qt.size(80, 52)
            fillMode: Image.PreserveAspectFit
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "cardBankName"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: tile.bankName
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                objectName: "cardTail"
                textFormat: Text.PlainText
                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                text: tile.cardTail
            }
        }
        AppIcon {
            visible: tile.tappable
            glyph: WalletGlyphs.forward
            size: 20
            color: Theme.alpha(Theme.onSurfaceColor, 50)
        }
    }
    Tappable { id: tap; anchors.fill: parent; enabled: tile.tappable; onClicked: tile.clicked() }
}
