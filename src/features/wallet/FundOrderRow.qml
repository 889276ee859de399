import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// One deposit or withdrawal order: its kind with an icon in the kind's
// colour, on the desktop layout its id, the signed amount and its time.
Rectangle {
    id: card
    required property var row
    property bool desktop: false
    readonly property color kindColor: row.deposit ? Theme.appColors.rise : Theme.appColors.fall
    radius: 14
    color: Theme.alpha(Theme.appCanvasColor, 34)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 14)
    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 10
            color: Theme.alpha(card.kindColor, 12)
            AppIcon {
                anchors.centerIn: parent
                glyph: card.row.deposit ? WalletGlyphs.deposit : WalletGlyphs.withdraw
                size: 20
                color: card.kindColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId(card.row.kindKey) }
            AppText {
                Layout.fillWidth: true
                visible: card.desktop
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                text: card.row.id !== "" ? card.row.id : (card.row.deposit ? "Wallet funding" : "Wallet payout")
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        AppText {
            objectName: "orderAmount"
            textStyle: Theme.titleSmallStyle.withWeight(800)
                   .withColor(card.row.sign > 0 ? Theme.appColors.rise : card.row.sign < 0 ? Theme.appColors.fall
                                                                                   : Theme.onSurfaceVariantColor)
            text: card.row.amountText
        }
        ColumnLayout {
            spacing: 0
            AppText { Layout.alignment: Qt.AlignRight; textStyle: Theme.bodySmallStyle; text: card.row.day }
            AppText {
                Layout.alignment: Qt.AlignRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                text: card.row.clock
            }
        }
    }
}
