import QtQuick
import Quorvi.Ui

// A text button in the primary colour, with an optional glyph after it.
Item {
    id: button
    property string text
    property string glyph
    signal clicked()
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    InkOverlay { hovered: tap.hovered; pressed: tap.pressed; radius: height / 2 }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppText { text: button.text; textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor) }
        AppIcon { visible: button.glyph.length > 0; glyph: button.glyph; size: 16; color: Theme.primaryColor }
    }
    Tappable { id: tap; anchors.fill: parent; onClicked: button.clicked() }
}
