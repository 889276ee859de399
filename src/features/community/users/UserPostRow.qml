import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One post of a user's flash feed in the desktop list: its first picture
// (144 square), the author with the post's date, the text (four lines),
// the title, and three chips: the like with its count, the comments with
// theirs, and Open (both open the comment page).
Rectangle {
    id: row
    property var post: ({})
    property string dateText
    signal authorTapped()
    signal likeTapped()
    signal commentsTapped()

    readonly property var firstResource: post.resources && post.resources.length > 0 ? post.resources[0] : null

    implicitHeight: Math.max(content.implicitHeight, firstResource ? 144 : 0) + 32
    radius: 20
    color: Theme.cardColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 40)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 18
        Rectangle {
            visible: row.firstResource !== null
            Layout.alignment: Qt.AlignTop
            implicitWidth: 144
            implicitHeight: 144
            radius: 14
            color: Theme.components.userPage.placeholder
            AppIcon {
                anchors.centerIn: parent
                // A video whose cover is no picture shows its play mark.
                visible: picture.status !== ServerPicture.Ready
                glyph: row.firstResource && row.firstResource.video ? Glyphs.playArrow : Glyphs.brokenImage
                size: row.firstResource && row.firstResource.video ? 44 : 28
                color: Theme.onSurfaceVariantColor
            }
            ServerPicture {
                id: picture
                objectName: "userPostPicture"
                anchors.fill: parent
                cornerRadius: 14
                fillMode: ServerPicture.Crop
                address: row.firstResource ? (row.firstResource.video ? row.firstResource.cover : row.firstResource.url) : ""
            }
        }
        ColumnLayout {
            id: content
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10
            Tappable {
                id: author
                objectName: "userPostAuthor"
                Layout.fillWidth: true
                implicitHeight: 40
                onClicked: row.authorTapped()
                RowLayout {
                    anchors.fill: parent
                    spacing: 10
                    UserAvatar { size: 36; address: row.post.avatar || "" }
                    AppText {
                        text: row.post.nickName || ""
                        elide: Text.ElideRight
                        Layout.maximumWidth: 320
                        textStyle: Theme.titleSmallStyle.withWeight(800)
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: row.dateText
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    }
                }
            }
            AppText {
                objectName: "userPostText"
                Layout.fillWidth: true
                text: row.post.text || ""
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                textStyle: Theme.bodyMediumStyle
            }
            AppText {
                visible: (row.post.title || "") !== ""
                Layout.fillWidth: true
                text: row.post.title || ""
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: Theme.labelLargeStyle.withColor(Theme.primaryColor)
            }
            Row {
                spacing: 10
                Repeater {
                    model: [
                        {key: "like", glyph: row.post.isLike ? Glyphs.favorite : Glyphs.favoriteBorder, label: String(row.post.likeCount || 0)},
                        {key: "comments", glyph: Glyphs.commentBubble, label: String(row.post.commentCount || 0)},
                        {key: "open", glyph: Glyphs.chevronRight, label: "Open"}
                    ]
                    delegate: Tappable {
                        id: chip
                        required property var modelData
                        objectName: "userPostChip-" + modelData.key
                        implicitWidth: chipRow.implicitWidth + 24
                        implicitHeight: 32
                        onClicked: chip.modelData.key === "like" ? row.likeTapped() : row.commentsTapped()
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: Theme.alpha(Theme.onSurfaceColor, 6)
                            InkOverlay { button: chip }
                        }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: chip.modelData.glyph
                                size: 18
                                color: chip.modelData.key === "like" && row.post.isLike ? Theme.appColors.fall : Theme.onSurfaceVariantColor
                            }
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.label
                                textStyle: Theme.labelMediumStyle.withWeight(600)
                            }
                        }
                    }
                }
            }
        }
    }
}
