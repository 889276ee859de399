import QtQuick
import Quorvi.Ui

// The picture of a contact or a group: the image at `url` (an address the
// page may load: ChatPages.pictureUrl), and while there is none, or it
// cannot be loaded, `initial` on a primary gradient. A circle unless
// `cornerRadius` is given.
Item {
    id: avatar
    property string url
    property string initial
    property real size: 44
    property real cornerRadius: -1
    property appTextStyle initialStyle: Theme.titleMediumStyle.withWeight(700)
    property color initialColor: Theme.onPrimaryColor

    readonly property bool showsPicture: url !== "" && picture.status === ServerPicture.Ready

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "avatarInitial"
        anchors.fill: parent
        visible: !avatar.showsPicture
        radius: avatar.cornerRadius < 0 ? width / 2 : avatar.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primaryColor }
            GradientStop { position: 1; color: Qt.darker(Theme.primaryColor, 1.35) }
        }
        AppText {
            anchors.centerIn: parent
            textStyle: avatar.initialStyle.withColor(avatar.initialColor)
            text: avatar.initial
        }
    }
    ServerPicture {
        id: picture
        anchors.fill: parent
        cornerRadius: avatar.cornerRadius
        address: avatar.url
    }
}
