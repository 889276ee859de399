import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One action of a wallet account (transfer, history, more): an icon and a
// label on a tinted tile that shares its row's width with the others.
Rectangle {
    id: tile
    property string glyph
    property string label
    signal clicked()
    Layout.fillWidth: true
    implicitHeight: 52
    radius: 16
    color: tap.pressed ? Theme.alpha(Theme.primaryColor, 18) : Theme.alpha(Theme.primaryColor, 10)
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4
        AppIcon { glyph: tile.glyph; size: 16; color: Theme.primaryColor }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.labelMediumStyle.withWeight(700)
            text: tile.label
            elide: Text.ElideRight
        }
    }
    Tappable { id: tap; anchors.fill: parent; onClicked: tile.clicked() }
}
