import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// Who is signed in: the round avatar and beside it the name (weight 800,
// "--" when there is none) over a wrapping line of the title icon, the
// title and the verified badge. An empty avatar, or one that cannot be
// loaded, shows a person icon. With avatarTappable the avatar is a tap
// target (avatarTapped). Picture addresses go through the server-picture
// rule, so a builder may pass them as stored.
RowLayout {
    id: card
    property string avatar
    property string name
    property string title
    property string titleIcon
    property bool verified: false
    property real avatarRadius: 24
    property real nameSize: 20
    property color nameColour: Theme.onSurfaceColor
    property color detailColour: Theme.alpha(Theme.onSurfaceColor, 72)
    property bool avatarTappable: false

    signal avatarTapped()

    readonly property string avatarUrl: HomeFrame.pictureUrl(avatar)
    readonly property string titleIconUrl: HomeFrame.pictureUrl(titleIcon)

    spacing: Math.round(avatarRadius * 0.5)

    Tappable {
        objectName: "accountAvatar"
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 2 * card.avatarRadius
        implicitHeight: 2 * card.avatarRadius
        enabled: card.avatarTappable
        Accessible.role: Accessible.Button
        onClicked: card.avatarTapped()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.alpha(Theme.primaryColor, 14)
        }
        ServerPicture {
            id: picture
            anchors.fill: parent
            visible: card.avatarUrl !== ""
            cornerRadius: -1
            address: card.avatarUrl
        }
        AppIcon {
            objectName: "avatarPlaceholder"
            anchors.centerIn: parent
            visible: card.avatarUrl === "" || picture.status === ServerPicture.Error
            glyph: Glyphs.person
            size: 0.9 * card.avatarRadius
            color: Theme.primaryColor
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 4
        AppText {
            objectName: "accountName"
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withSize(card.nameSize).withWeight(800).withColor(card.nameColour)
            text: card.name !== "" ? card.name : "--"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Flow {
            objectName: "accountDetails"
            Layout.fillWidth: true
            spacing: 6
            ServerPicture {
                objectName: "titleIcon"
                visible: card.titleIconUrl !== ""
                width: 18
                height: 18
                cornerRadius: 6
                address: card.titleIconUrl
            }
            AppText {
                objectName: "accountTitle"
                visible: card.title !== ""
                width: Math.min(implicitWidth, parent.width)
                height: badge.height
                verticalAlignment: Text.AlignVCenter
                textStyle: Theme.bodyMediumStyle.withWeight(500).withColor(card.detailColour)
                text: card.title
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            VerifiedBadge {
                id: badge
                width: Math.min(implicitWidth, parent.width)
                verified: card.verified
            }
        }
    }
}
