import QtQuick
import Quorvi.Ui

// A rounded box of one of the frame's top panels (its fill, under all of the
// panel's content). While the route backdrop is kept as a texture and the box
// shows steadily, the backdrop draws it into that texture (BackdropBake) and
// this item draws nothing; else this item draws it. Only for a box with
// nothing but the backdrop under it.
Item {
    id: fill
    property real radius: 0
    property color color: "transparent"

    BackdropBake {
        id: bake
        item: fill
        radius: fill.radius
        color: fill.color
    }
    Rectangle {
        anchors.fill: parent
        radius: fill.radius
        color: fill.color
        visible: !bake.baked
    }
}
