import QtQuick

// The fill of one segment of a segmented toggle: rounded on the outer side
// of the first and the last segment, square inside.
Item {
    id: box
    property color color
    property real radius: 18
    property bool first: false
    property bool last: false

    Rectangle {
        anchors.fill: parent
        radius: (box.first || box.last) ? box.radius : 0
        color: box.color
    }
    // Square off the inner corners.
    Rectangle {
        visible: box.first && !box.last
        x: parent.width / 2
        width: parent.width / 2
        height: parent.height
        color: box.color
    }
    Rectangle {
        visible: box.last && !box.first
        width: parent.width / 2
        height: parent.height
        color: box.color
    }
}
