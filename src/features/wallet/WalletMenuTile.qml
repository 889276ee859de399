import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// A tappable row of the wallet's menus: an icon box, a title with an
// optional line of tips below it, and a chevron.
Rectangle {
    id: tile
    property string glyph
    property string title
    property string tips
    signal clicked()

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 28
    radius: 18
    color: tap.pressed ? Theme.alpha(Theme.primaryColor, 16)
         : tap.hovered ? Theme.alpha(Theme.primaryColor, 8) : Theme.alpha(Theme.appCanvasColor, 30)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 14)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 14
            color: Theme.alpha(Theme.primaryColor, 14)
            AppIcon { anchors.centerIn: parent; glyph: tile.glyph; size: 22; color: Theme.primaryColor }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: tile.title
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                visible: tile.tips !== ""
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                text: tile.tips
                wrapMode: Text.Wrap
            }
        }
        AppIcon { glyph: WalletGlyphs.forward; size: 20; color: Theme.alpha(Theme.onSurfaceColor, 50) }
    }
    Tappable { id: tap; anchors.fill: parent; onClicked: tile.clicked() }
}
