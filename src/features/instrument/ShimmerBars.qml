import QtQuick
import Quorvi.Ui

// Three placeholder bars with a highlight sweeping across them every 3 s.
Column {
    id: bars
    width: parent ? parent.width : 300
    spacing: 12
    property real sweep
    NumberAnimation on sweep { from: -0.3; to: 1.3; duration: 3000; loops: Animation.Infinite; running: bars.visible }
    Repeater {
        model: 3
        delegate: Rectangle {
            required property int index
            width: bars.width
            height: 72
            radius: 18
            clip: true
            color: Theme.alpha(Theme.onSurfaceColor, 6)
            Rectangle {
                width: parent.width * 0.3
                height: parent.height
                x: bars.sweep * parent.width - width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.5; color: Theme.alpha(Theme.onSurfaceColor, 8) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
}
