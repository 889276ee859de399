import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A round icon button of the page headers: one glyph of the icon font.
T.AbstractButton {
    id: control

    property string glyph
    property color color: Theme.onSurfaceColor
    property real glyphSize: 22

    implicitWidth: 44
    implicitHeight: 44
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: control.pressed ? Theme.alpha(control.color, 16)
             : control.hovered ? Theme.alpha(control.color, 8) : "transparent"
    }
    contentItem: Text {
        textFormat: Text.PlainText
        text: control.glyph
        font.family: Theme.iconFontFamily
        font.pixelSize: control.glyphSize
        color: control.enabled ? control.color : Theme.alpha(control.color, 38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
