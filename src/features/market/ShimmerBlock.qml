import QtQuick
import Quorvi.Ui

// A placeholder block that sweeps a white highlight (30 %) from its top-left
// corner to the middle of its right edge, once every 3 s while it is shown.
Rectangle {
    id: block
    default property alias content: holder.data
    radius: 14
    color: Theme.surfaceVariantColor
    clip: true

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        id: sweep
        width: Math.max(block.width, block.height) * 0.6
        height: block.height * 3
        y: -block.height
        rotation: 20
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.components.shimmer.clear }
            GradientStop { position: 0.5; color: Theme.components.shimmer.peak }
            GradientStop { position: 1.0; color: Theme.components.shimmer.clear }
        }
        NumberAnimation on x {
            running: block.visible
            loops: Animation.Infinite
            from: -sweep.width
            to: block.width
            duration: 3000
        }
    }
}
