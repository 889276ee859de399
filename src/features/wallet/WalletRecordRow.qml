import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// One ledger record: its type and signed amount, the market of a funding
// fee, the counterpart of a commission or profit share (name and avatar
// from the server, as plain text and an https picture), and its time.
Rectangle {
    id: card
    required property var row
    radius: 14
    color: Theme.alpha(Theme.appCanvasColor, 34)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 14)
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        x: 14
        y: 12
        width: card.width - 28
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: card.row.typeLabel
                elide: Text.ElideRight
            }
            AppText {
                objectName: "recordAmount"
                textStyle: Theme.titleSmallStyle.withWeight(800)
                       .withColor(card.row.negative ? Theme.appColors.fall : Theme.appColors.rise)
                text: card.row.amountText
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: card.row.marketName !== ""
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                text: qsTrId("tradeOrder_historySearch_marketType")
            }
            AppText { textStyle: Theme.bodySmallStyle; text: card.row.marketName }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: card.row.counterpartLabel !== ""
            spacing: 6
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                text: card.row.counterpartLabel
            }
            Rectangle {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                radius: 10
                clip: true
                color: Theme.alpha(Theme.onSurfaceColor, 18)
                ServerPicture {
                    anchors.fill: parent
                    address: WalletNavigation.pictureUrl(card.row.counterpartAvatar)
                    cornerRadius: -1
                }
            }
            AppText { textStyle: Theme.bodySmallStyle; text: card.row.counterpartName; elide: Text.ElideRight }
        }
        AppText {
            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
            text: card.row.timeText
        }
    }
}
