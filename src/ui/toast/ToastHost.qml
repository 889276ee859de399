import QtQuick
import Quorvi.Ui

// The toast overlay: the newest toast in the centre, black at 90 %, white
// 15 px text, radius 5, padded 20 by 15; fades in and out over 200 ms. It
// takes no input, so the page under it stays usable.
Item {
    id: host

    enabled: false
    z: 1000

    Rectangle {
        id: box
        objectName: "toastBox"
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth + 40, Math.max(0, host.width - 48))
        height: label.implicitHeight + 30
        radius: 5
        color: "#E6000000"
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
            color: "#FFFFFF"
            font.family: Theme.fontFamily
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }

    Component.onCompleted: ToastCenter.attachHost(host)
    Component.onDestruction: ToastCenter.detachHost(host)
}
