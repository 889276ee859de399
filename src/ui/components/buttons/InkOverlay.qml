import QtQuick
import Quorvi.Ui

// The hover and press tint of a tappable box: fills its parent with the
// content colour at a low opacity, fading in and out.
Rectangle {
    id: overlay
    property Item button: parent
    property color tint: Theme.onSurfaceColor
    property bool hovered: button && button.hovered !== undefined ? button.hovered : false
    property bool pressed: button && button.pressed !== undefined ? button.pressed : false
    property int fadeDuration: 200

    anchors.fill: parent
    radius: parent && parent.radius !== undefined ? parent.radius : 0
    color: tint
    opacity: pressed ? 0.12 : hovered ? 0.06 : 0
    Behavior on opacity { NumberAnimation { duration: overlay.fadeDuration } }
}
