import QtQuick
import Quorvi.Ui

// The maker's badge: its logo scaled to cover a rounded 36 x 36 box or,
// without a logo (or while it cannot be loaded), its initials in heavy
// primary text on a primary tint.
Item {
    id: badge
    property url logo
    property string initials

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 12
        color: Theme.alpha(Theme.primaryColor, 16)
        border.width: 1
        border.color: Theme.alpha(Theme.primaryColor, 22)

        AppText {
            anchors.centerIn: parent
            visible: logoImage.status !== ServerPicture.Ready && logoImage.status !== ServerPicture.Loading
            textStyle: Theme.labelLargeStyle.withWeight(900).withSize(14).withColor(Theme.primaryColor)
            text: badge.initials
        }
    }
    ServerPicture {
        id: logoImage
        anchors.fill: parent
        address: badge.logo.toString()
        cornerRadius: box.radius
        visible: status === ServerPicture.Ready
    }
}
