import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Quorvi.Ui

// A rounded panel of the home frame with the rail's fill and border. Its
// children are cut to the rounded outline where the scene graph can run
// effects (the software renderer cuts to the box).
Item {
    id: panel
    default property alias content: inner.data
    property real radius: HomeStyle.panelRadius
    property color color: HomeStyle.panelColor
    property color borderColor: HomeStyle.panelBorder
    property bool clipContent: false

    // The fill is drawn into the route backdrop's kept texture while it can be.
    BackdropFill {
        anchors.fill: parent
        radius: panel.radius
        color: panel.color
    }
    Item {
        id: inner
        anchors.fill: parent
        clip: panel.clipContent
        layer.enabled: panel.clipContent && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: Effects.OpacityMask {
            maskSource: Rectangle { width: inner.width; height: inner.height; radius: panel.radius }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: "transparent"
        border.width: 1
        border.color: panel.borderColor
    }
}
