import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// Who is signed in: the round avatar, the nickname with the verification
// mark, and the title with its icon. A tap on the avatar (its only tap
// target) emits avatarTapped().
RowLayout {
    id: row
    property string avatar
    property string name
    property string title
    property string titleIcon
    property bool verified: false
    property real avatarRadius: 30
    property int nameSize: 30

    signal avatarTapped()

    spacing: 16

    Tappable {
        objectName: "identityAvatar"
        implicitWidth: picture.implicitWidth
        implicitHeight: picture.implicitHeight
        onClicked: row.avatarTapped()
        NetworkAvatar {
            id: picture
            radius: row.avatarRadius
            url: AccountPages.pictureUrl(row.avatar)
            fallbackText: row.name.trim().charAt(0).toUpperCase()
            fallbackStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.primaryColor)
            backgroundColor: Theme.alpha(Theme.primaryColor, 14)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "identityName"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                textStyle: Theme.headlineSmallStyle.withSize(row.nameSize).withWeight(900).withColor(Theme.onSurfaceColor)
                text: row.name
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppIcon {
                objectName: "identityVerified"
                visible: row.verified
                glyph: Glyphs.verified
                size: 20
                color: Theme.primaryColor
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: row.title !== "" || row.titleIcon !== ""
            spacing: 6
            Image {
                visible: source.toString() !== ""
                source: AccountPages.pictureUrl(row.titleIcon)
                sourceSize: Qt.size(32, 32)
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                fillMode: Image.PreserveAspectFit
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                text: row.title
                elide: Text.ElideRight
            }
        }
    }
}
