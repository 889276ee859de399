import QtQuick
import Quorvi.Ui

// The icon box of a section header's title row: the section's glyph on a
// primary tint.
Rectangle {
    id: box
    property string glyph
    property real boxSize: 38

    implicitWidth: boxSize
    implicitHeight: boxSize
    radius: Math.round(boxSize * 0.32)
    color: Theme.alpha(Theme.primaryColor, 14)
    border.width: 1
    border.color: Theme.alpha(Theme.primaryColor, 20)

    AppIcon {
        anchors.centerIn: parent
        glyph: box.glyph
        size: Math.round(box.boxSize * 0.5)
        color: Theme.primaryColor
    }
}
