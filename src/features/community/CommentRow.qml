import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One comment: beside its 32 avatar the author and the time, the user
// answered (an at sign, their avatar and name) before the text, then the
// actions its owner gives (like, reply, delete on one's own comment), and
// with `showRepliesPreview` the first reply in a shaded box with the link
// to all replies. An action left null is not shown. Server text is plain
// text.
Item {
    id: row
    objectName: "commentRow"

    // commentRow of the comment.
    property var entry: ({})
    property var avatarTapAction: null
    property var likeAction: null
    property var replyAction: null
    property var openThreadAction: null
    property var deleteAction: null
    property bool showRepliesPreview: false
    property bool showDivider: false
    readonly property bool canDelete: !!deleteAction && CommunityPages.canDeleteComment(entry.operatorId || "")

    implicitHeight: layout.implicitHeight + 16

    function run(action) {
        if (action)
            action()
    }

    RowLayout {
        id: layout
        y: 8
        width: row.width
        spacing: 10
        Tappable {
            objectName: "commentAvatar"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 32
            implicitHeight: 32
            onClicked: row.run(row.avatarTapAction)
            NetworkAvatar {
                anchors.fill: parent
                radius: 16
                url: row.entry.avatar || ""
                fallbackText: (row.entry.nickName || "?").charAt(0).toUpperCase()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "commentNickName"
                    Layout.fillWidth: true
                    text: row.entry.nickName || ""
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textStyle: Theme.labelLargeStyle.withWeight(700)
                }
                AppText {
                    objectName: "commentTime"
                    text: row.entry.timeText || ""
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
            // The user answered, then the text.
            Flow {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    objectName: "commentRecipient"
                    visible: row.entry.hasRecipient === true
                    spacing: 4
                    AppText { text: "@"; textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor) }
                    NetworkAvatar {
                        implicitWidth: 16
                        implicitHeight: 16
                        radius: 8
                        url: row.entry.recipientAvatar || ""
                        fallbackText: (row.entry.recipientNickName || "?").charAt(0).toUpperCase()
                        fallbackStyle: Theme.labelSmallStyle
                    }
                    AppText {
                        text: (row.entry.recipientNickName || "") + ":"
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor)
                    }
                }
                AppText {
                    objectName: "commentContent"
                    width: parent.width
                    text: row.entry.content || ""
                    wrapMode: Text.Wrap
                    textStyle: Theme.bodyMediumStyle
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Tappable {
                    id: like
                    objectName: "commentLike"
                    visible: !!row.likeAction
                    implicitWidth: likeRow.implicitWidth
                    implicitHeight: 28
                    onClicked: row.run(row.likeAction)
                    RowLayout {
                        id: likeRow
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppIcon {
                            glyph: row.entry.isLike ? Glyphs.favorite : Glyphs.favoriteBorder
                            size: row.entry.isLike ? 18 : 16
                            color: row.entry.isLike ? Theme.appColors.fall : Theme.onSurfaceVariantColor
                        }
                        AppText {
                            text: (row.entry.likeCount || 0) + " likes"
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                }
                Tappable {
                    objectName: "commentReply"
                    visible: !!row.replyAction
                    implicitWidth: replyRow.implicitWidth
                    implicitHeight: 28
                    onClicked: row.run(row.replyAction)
                    RowLayout {
                        id: replyRow
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppIcon { glyph: Glyphs.reply; size: 16; color: Theme.onSurfaceVariantColor }
                        AppText { text: "reply"; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
                    }
                }
                Item { Layout.fillWidth: true }
                Tappable {
                    objectName: "commentDelete"
                    visible: row.canDelete
                    implicitWidth: deleteRow.implicitWidth
                    implicitHeight: 28
                    onClicked: row.run(row.deleteAction)
                    RowLayout {
                        id: deleteRow
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppIcon { glyph: Glyphs.deleteItem; size: 16; color: Theme.appColors.fall }
                        AppText { text: qsTrId("Delete"); textStyle: Theme.bodySmallStyle.withColor(Theme.appColors.fall) }
                    }
                }
            }
            // The first reply and the link to all of them.
            Rectangle {
                objectName: "commentRepliesPreview"
                visible: row.showRepliesPreview && !!row.entry.firstReply
                Layout.fillWidth: true
                implicitHeight: preview.implicitHeight + 16
                radius: 8
                color: Theme.alpha(Theme.onSurfaceColor, 6)
                ColumnLayout {
                    id: preview
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 4
                    AppText {
                        Layout.fillWidth: true
                        text: row.entry.firstReply ? row.entry.firstReply.nickName + ": " + row.entry.firstReply.content : ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle
                    }
                    Tappable {
                        objectName: "commentMoreReplies"
                        implicitWidth: moreText.implicitWidth
                        implicitHeight: 24
                        onClicked: row.run(row.openThreadAction)
                        AppText {
                            id: moreText
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("More") + " " + (row.entry.subCount || 0) + " " + qsTrId("Comments")
                            textStyle: Theme.bodySmallStyle.withWeight(700).withColor(Theme.primaryColor)
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        visible: row.showDivider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.alpha(Theme.outlineVariantColor, 40)
    }
}
