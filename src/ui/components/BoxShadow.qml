import QtQuick
import Quorvi.Ui

// A soft shadow under a rounded box, drawn as layered rounded rectangles so
// that it looks the same with every scene graph backend. Place it before
// (under) the box and bind `target` to the box:
//   BoxShadow { target: card; color: Theme.alpha(Theme.shadowColor, 12); offsetY: 4; blur: 12 }
Item {
    id: shadow
    property Item target
    property real radius: target && target.radius !== undefined ? target.radius : 0
    property color color: Theme.components.shadow.box
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 10
    property real spread: 0
    readonly property int layers: Math.max(1, Math.min(12, Math.ceil(blur / 3)))

    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    visible: target ? target.visible && color.a > 0 : false
    z: target ? target.z - 0.01 : 0

    Repeater {
        model: shadow.layers
        Rectangle {
            // Rings from the inside (blur/2 inwards) to the outside (blur/2
            // outwards); their alphas add up to the shadow colour inside.
            readonly property real grow: shadow.spread - shadow.blur / 2
                                         + shadow.blur * (index + 0.5) / shadow.layers
            x: shadow.offsetX - grow
            y: shadow.offsetY - grow
            width: Math.max(0, shadow.width + 2 * grow)
            height: Math.max(0, shadow.height + 2 * grow)
            radius: Math.max(0, shadow.radius + grow)
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a / shadow.layers)
        }
    }
}
