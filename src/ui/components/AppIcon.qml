import QtQuick
import Quorvi.Ui

// One glyph of the icon font, `size` square. Use the names of Glyphs:
//   AppIcon { glyph: Glyphs.close; size: 18; color: Theme.outlineColor }
// `mirrored` flips it in right-to-left layouts (back arrows).
Item {
    id: icon
    property string glyph
    property real size: 24
    property color color: Theme.onSurfaceColor
    property bool mirrored: false

    implicitWidth: size
    implicitHeight: size

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: icon.glyph
        font.family: Theme.iconFontFamily
        font.pixelSize: icon.size
        color: icon.color
        transform: Scale {
            origin.x: icon.size / 2
            xScale: icon.mirrored && Qt.application.layoutDirection === Qt.RightToLeft ? -1 : 1
        }
    }
}
