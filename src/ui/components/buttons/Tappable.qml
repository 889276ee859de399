import QtQuick

// A tappable area without a look of its own, for rows and tiles whose
// properties would clash with a button's (their own `icon`): it reports
// hover and press for InkOverlay and emits clicked().
Item {
    id: tappable
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    signal clicked()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tappable.clicked()
    }
}
