import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A sheet sliding in from an edge; from the bottom it is the theme's bottom
// sheet with rounded top corners.
T.Drawer {
    id: control

    parent: T.Overlay.overlay

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    readonly property var sheet: Theme.components.bottomSheet
    readonly property bool bottomSheet: edge === Qt.BottomEdge

    topPadding: bottomSheet ? sheet.topRadius : 0
    font.family: Theme.fontFamily

    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Item {
        clip: true
        Rectangle {
            // Only the edge facing the window's middle is rounded.
            readonly property real r: control.bottomSheet ? control.sheet.topRadius : 0
            width: parent.width
            height: parent.height + r
            radius: r
            color: control.bottomSheet ? control.sheet.background : Theme.surfaceColor
        }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }
    T.Overlay.modeless: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 12)
    }
}
