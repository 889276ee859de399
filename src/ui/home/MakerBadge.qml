import QtQuick
import Qt5Compat.GraphicalEffects as Effects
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
            visible: logoImage.status !== Image.Ready && logoImage.status !== Image.Loading
            textStyle: Theme.labelLargeStyle.withWeight(900).withSize(14).withColor(Theme.primaryColor)
            text: badge.initials
        }
    }
    Image {
        id: logoImage
        anchors.fill: parent
        source: badge.logo
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(72, 72)
        smooth: true
        visible: status === Image.Ready
        // Cut to the box's corners where the scene graph runs effects.
        layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: Effects.OpacityMask {
            maskSource: Rectangle { width: logoImage.width; height: logoImage.height; radius: box.radius }
        }
    }
}
