import QtQuick
import Quorvi.Ui
import Quorvi.Community

// A person's round picture: the address given, the default avatar when it
// is blank, and a person glyph on a plain disc while the picture is not
// (or cannot be) shown.
Item {
    id: avatar
    property string address
    property real size: 44

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: picture.status !== ServerPicture.Ready
        color: Theme.components.userPage.placeholder
        AppIcon {
            anchors.centerIn: parent
            glyph: Glyphs.person
            size: avatar.size * 0.6
            color: Theme.onSurfaceVariantColor
        }
    }
    ServerPicture {
        id: picture
        objectName: "userAvatarPicture"
        anchors.fill: parent
        cornerRadius: -1
        fillMode: ServerPicture.Crop
        address: UserPages.avatarUrl(avatar.address)
    }
}
