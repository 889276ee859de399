import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The toast overlay: the newest toast in the centre, black at 90 %, white
// 15 px text, radius 5, padded 20 by 15; fades in and out over 200 ms. It
// takes no input, so the page under it stays usable.
//
// The toast itself is drawn on a layer of the window above the popup
// overlay, so that it shows over every dialog, sheet and full-window flow
// page, wherever in the window the host is placed. Outside a window it
// stays inside the host.
Item {
    id: host

    enabled: false
    z: 1000

    // The window's popup overlay; the layer goes beside it, one step above.
    readonly property Item popupOverlay: Window.window ? T.Overlay.overlay : null

    Item {
        id: layer
        objectName: "toastLayer"
        parent: host.popupOverlay && host.popupOverlay.parent ? host.popupOverlay.parent : host
        z: host.popupOverlay ? host.popupOverlay.z + 1 : 0
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        enabled: false

        Rectangle {
            id: box
            objectName: "toastBox"
            anchors.centerIn: parent
            width: Math.min(label.implicitWidth + 40, Math.max(0, layer.width - 48))
            height: label.implicitHeight + 30
            radius: 5
            color: Theme.components.toast.background
            opacity: ToastCenter.showing ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
            }

            Text {
                textFormat: Text.PlainText
                id: label
                objectName: "toastText"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 15
                anchors.bottomMargin: 15
                text: ToastCenter.message
                color: Theme.components.toast.foreground
                font.family: Theme.fontFamily
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Component.onCompleted: ToastCenter.attachHost(host)
    Component.onDestruction: ToastCenter.detachHost(host)
}
