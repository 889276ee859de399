import QtQuick
import Quorvi.Ui

// A round server picture (ServerPicture: the https rule, decoded at its
// drawn size) on a background colour; when there is no picture or it may
// not or cannot be loaded, the fallback text in its place. Nothing shows
// while the picture loads.
Item {
    id: avatar
    property url url
    property string fallbackText
    property real radius: 20
    property color backgroundColor: Theme.appCanvasColor
    property appTextStyle fallbackStyle: Theme.labelLargeStyle

    readonly property bool failed: picture.status === ServerPicture.Error || picture.status === ServerPicture.Null
    readonly property bool loading: picture.status === ServerPicture.Loading

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.loading
        color: avatar.backgroundColor
    }
    ServerPicture {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        cornerRadius: -1
        address: avatar.url.toString()
    }
    AppText {
        anchors.centerIn: parent
        visible: avatar.failed
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textStyle: avatar.fallbackStyle
        text: avatar.fallbackText
        elide: Text.ElideRight
    }
}
