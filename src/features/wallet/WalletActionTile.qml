import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One action of a wallet account (transfer, history, more): an icon and a
// label on a tinted tile that shares its row's width with the others. A tile
// too narrow for both side by side (three on a phone) puts the icon above
// the label, so that the label is not cut.
Rectangle {
    id: tile
    property string glyph
    property string label
    signal clicked()
    readonly property bool stacked: width < 8 + 16 + 4 + labelText.implicitWidth + 8
    Layout.fillWidth: true
    implicitHeight: 52
    radius: 16
    color: tap.pressed ? Theme.alpha(Theme.primaryColor, 18) : Theme.alpha(Theme.primaryColor, 10)
    GridLayout {
        anchors.fill: parent
        anchors.leftMargin: tile.stacked ? 4 : 8
        anchors.rightMargin: anchors.leftMargin
        columns: tile.stacked ? 1 : 2
        columnSpacing: 4
        rowSpacing: 2
        AppIcon {
            Layout.alignment: tile.stacked ? Qt.AlignHCenter | Qt.AlignBottom : Qt.AlignVCenter
            glyph: tile.glyph
            size: 16
            color: Theme.primaryColor
        }
        AppText {
            id: labelText
            objectName: "actionTileLabel"
            Layout.fillWidth: true
            Layout.alignment: tile.stacked ? Qt.AlignTop : Qt.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.labelMediumStyle.withWeight(700)
            text: tile.label
            elide: Text.ElideRight
        }
    }
    Tappable { id: tap; anchors.fill: parent; onClicked: tile.clicked() }
}
