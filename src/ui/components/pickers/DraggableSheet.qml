import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A modal bottom sheet that opens at 80 % of the window height and can be
// dragged by its handle between 25 % and 100 %; dragged down to 25 % it
// closes. Its children fill the sheet below the handle.
Popup {
    id: sheet
    default property alias content: body.data
    property real fraction: 0.8
    // The radius of the top corners.
    property real topRadius: Theme.components.bottomSheet.topRadius
    readonly property real minFraction: 0.25
    readonly property real hostHeight: parent ? parent.height : 0

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    padding: 0
    width: parent ? parent.width : 0
    height: hostHeight * fraction
    x: 0
    y: hostHeight - height
    onAboutToShow: fraction = 0.8

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: sheet.topRadius
            color: Theme.components.bottomSheet.background
        }
        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.topRadius
            color: Theme.components.bottomSheet.background
        }
    }

    // The popup's own content list: the sheet's default property is the body.
    contentData: ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Item {
            id: handle
            Layout.fillWidth: true
            implicitHeight: 24
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: Theme.alpha(Theme.onSurfaceVariantColor, 40)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.SizeVerCursor
                property real startY: 0
                property real startFraction: 0
                onPressed: (mouse) => {
                    startY = mapToGlobal(mouse.x, mouse.y).y
                    startFraction = sheet.fraction
                }
                onPositionChanged: (mouse) => {
                    if (sheet.hostHeight <= 0)
                        return
                    const dy = mapToGlobal(mouse.x, mouse.y).y - startY
                    sheet.fraction = Math.max(sheet.minFraction, Math.min(1, startFraction - dy / sheet.hostHeight))
                }
                onReleased: if (sheet.fraction <= sheet.minFraction + 0.001) sheet.close()
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
