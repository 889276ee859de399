import QtQuick
import Quorvi.Ui

// A round picture from the network (through the image cache) on a
// background colour; when there is no picture or it cannot be loaded, the
// fallback text in its place. Nothing shows while the picture loads.
Item {
    id: avatar
    property url url
    property string fallbackText
    property real radius: 20
    property color backgroundColor: Theme.appCanvasColor
    property appTextStyle fallbackStyle: Theme.labelLargeStyle

    readonly property bool failed: picture.status === CircleImage.Error || picture.status === CircleImage.Null
    readonly property bool loading: picture.status === CircleImage.Loading

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.loading
        color: avatar.backgroundColor
    }
    CircleImage {
        id: picture
        anchors.fill: parent
        source: avatar.url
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
