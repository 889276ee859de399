import QtQuick
import Quorvi.Ui

// A 52 x 52 rounded square with a glyph (the back arrow by default); a tap
// shows an ink ripple and emits clicked().
Item {
    id: button
    property string glyph: Glyphs.back
    property color glyphColor: Theme.onSurfaceColor
    property real glyphSize: 20
    property real side: 52
    property real cornerRadius: 18
    property color fill: Theme.alpha(Theme.surfaceVariantColor, 72)
    signal clicked()

    implicitWidth: side
    implicitHeight: side

    Rectangle {
        id: face
        anchors.fill: parent
        radius: button.cornerRadius
        color: button.fill
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 30)
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    InkOverlay {
        anchors.fill: parent
        radius: button.cornerRadius
        hovered: tap.hovered
        pressed: tap.pressed
    }
    AppIcon {
        anchors.centerIn: parent
        glyph: button.glyph
        size: button.glyphSize
        color: button.glyphColor
        mirrored: button.glyph === Glyphs.back
    }
    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
