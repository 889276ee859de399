import QtQuick
import Quorvi.Ui

// A loading block: the given colour, rounded, with a white highlight at
// 30 % sweeping across it from the top-left every 3 s while it is visible.
Rectangle {
    id: block
    property real cornerRadius: 4
    radius: cornerRadius
    color: Theme.surfaceVariantColor
    clip: true
    implicitWidth: 80
    implicitHeight: 16

    Rectangle {
        id: sweep
        width: block.width * 0.6
        height: block.height * 3
        y: -block.height
        rotation: 20
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.components.shimmer.clear }
            GradientStop { position: 0.5; color: Theme.components.shimmer.peak }
            GradientStop { position: 1; color: Theme.components.shimmer.clear }
        }
        NumberAnimation on x {
            from: -sweep.width
            to: block.width
            duration: 3000
            loops: Animation.Infinite
            running: block.visible
        }
    }
}
