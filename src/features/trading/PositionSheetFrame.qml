import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A bottom sheet over the app window: it starts at 80 % of the height and is
// resized by dragging its handle between 25 % and the full height; dragged
// below that it closes. Made by the card that opens it, deleted once closed.
T.Popup {
    id: sheet
    default property alias content: body.data
    property real heightFraction: 0.8
    readonly property real minimumFraction: 0.25
    readonly property real windowHeight: parent ? parent.height : 800

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 720) : 393
    x: parent ? (parent.width - width) / 2 : 0
    height: Math.round(windowHeight * heightFraction)
    y: windowHeight - height
    padding: 0
    T.Overlay.modal: Rectangle { color: Theme.components.trading.sheetScrim }
    onClosed: destroy()

    background: Rectangle {
        color: Theme.surfaceColor
        radius: 20
        // Square bottom corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    // The popup's own content list: the sheet's default property is the body.
    contentData: Item {
        anchors.fill: parent
        Rectangle {
            id: handle
            objectName: "sheetHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 40
            height: 4
            radius: 2
            color: Theme.alpha(Theme.onSurfaceColor, 30)
        }
        // Dragging the top strip resizes the sheet.
        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 28
            DragHandler {
                id: resize
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startFraction: 0.8
                onActiveChanged: {
                    if (active) {
                        startFraction = sheet.heightFraction
                    } else if (sheet.heightFraction < sheet.minimumFraction) {
                        sheet.close()
                    }
                }
                onTranslationChanged: {
                    const f = startFraction - translation.y / Math.max(1, sheet.windowHeight)
                    sheet.heightFraction = Math.min(1, Math.max(0.05, f))
                }
            }
        }
        Item {
            id: body
            anchors.fill: parent
            anchors.topMargin: 28
        }
    }
}
