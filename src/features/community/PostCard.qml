import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Community

// One post as a card: the author (avatar, name, time, title badge), the
// text, the media, the counters and a bar of actions. The card sends no
// request: every action is a function its owner gives (called without
// arguments), and an action left null is not shown. The menu offers
// Delete (with a confirmation) on the signed-in user's own post, the
// follow item on anyone else's, and Share, which runs shareAction.
// `isDetail`: the read-only form of a post's detail page (the whole text,
// a body that opens nothing). Server text is plain text.
Item {
    id: card
    objectName: "postCard"

    // postRow of the post.
    property var post: ({})
    property bool isDetail: false
    property var authorTapAction: null
    property var openAction: null
    property var likeAction: null
    property var collectAction: null
    property var followAction: null
    property var commentAction: null
    property var shareAction: null
    property var deleteAction: null

    readonly property bool hasActions: !!likeAction || !!commentAction || !!shareAction || !!collectAction

    implicitHeight: box.height

    function run(action) {
        if (action)
            action()
    }

    Rectangle {
        id: box
        width: card.width
        height: column.implicitHeight + 28
        radius: 20
        color: Theme.alpha(Theme.surfaceColor, 80)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 20)

        ColumnLayout {
            id: column
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10

            // ---- the author
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Tappable {
                    objectName: "postAuthor"
                    implicitWidth: 40
                    implicitHeight: 40
                    Layout.alignment: Qt.AlignTop
                    onClicked: card.run(card.authorTapAction)
                    NetworkAvatar {
                        anchors.fill: parent
                        radius: 20
                        url: card.post.avatar || ""
                        fallbackText: (card.post.nickName || "?").charAt(0).toUpperCase()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppText {
                            objectName: "postNickName"
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            text: card.post.nickName || ""
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            textStyle: Theme.titleSmallStyle.withWeight(700)
                        }
                        AppText {
                            objectName: "postTime"
                            text: card.post.timeText || ""
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        Item { Layout.fillWidth: true }
                    }
                    // The title badge, only with its icon.
                    Rectangle {
                        objectName: "postTitleBadge"
                        visible: (card.post.titleIcon || "") !== ""
                        Layout.maximumWidth: parent.width
                        implicitWidth: badgeRow.implicitWidth + 12
                        implicitHeight: 22
                        radius: 11
                        color: Theme.alpha(Theme.primaryColor, 12)
                        RowLayout {
                            id: badgeRow
                            x: 6
                            width: parent.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            ServerPicture {
                                implicitWidth: 14
                                implicitHeight: 14
                                address: card.post.titleIcon || ""
                                fillMode: ServerPicture.Fit
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: card.post.title || ""
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.primaryColor)
                            }
                        }
                    }
                }
                Tappable {
                    id: menuButton
                    objectName: "postMenuButton"
                    implicitWidth: 36
                    implicitHeight: 36
                    Layout.alignment: Qt.AlignTop
                    onClicked: menu.open()
                    InkOverlay { button: menuButton }
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.moreHoriz; size: 22; color: Theme.onSurfaceVariantColor }
                    PostMenu { id: menu; y: menuButton.height }
                }
            }

            // ---- the body
            Tappable {
                id: body
                objectName: "postBody"
                Layout.fillWidth: true
                implicitHeight: bodyColumn.implicitHeight
                enabled: !card.isDetail && !!card.openAction
                onClicked: card.run(card.openAction)
                ColumnLayout {
                    id: bodyColumn
                    width: parent.width
                    spacing: 10
                    AppText {
                        objectName: "postText"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: card.post.text || ""
                        wrapMode: Text.Wrap
                        maximumLineCount: card.isDetail ? 100000 : 6
                        elide: card.isDetail ? Text.ElideNone : Text.ElideRight
                        textStyle: Theme.bodyMediumStyle
                    }
                    PostMediaGrid {
                        Layout.fillWidth: true
                        visible: count > 0
                        resources: card.post.resources || []
                    }
                    RowLayout {
                        objectName: "postCounters"
                        Layout.fillWidth: true
                        spacing: 14
                        CounterChip { glyph: Glyphs.favoriteBorder; label: (card.post.likeCount || 0) + " " + qsTrId("Like") }
                        CounterChip { glyph: Glyphs.commentBubble; label: (card.post.commentCount || 0) + " " + qsTrId("Comments") }
                        CounterChip { glyph: Glyphs.share; label: "0 " + qsTrId("Share") }
                        Item { Layout.fillWidth: true }
                    }
                }
            }

            // ---- the actions
            Rectangle {
                Layout.fillWidth: true
                visible: card.hasActions
                implicitHeight: 1
                color: Theme.alpha(Theme.outlineVariantColor, 40)
            }
            RowLayout {
                objectName: "postActions"
                Layout.fillWidth: true
                visible: card.hasActions
                spacing: 0
                ActionButton {
                    objectName: "postLike"
                    visible: !!card.likeAction
                    glyph: card.post.isLike ? Glyphs.favorite : Glyphs.favoriteBorder
                    tint: card.post.isLike ? Theme.appColors.fall : Theme.onSurfaceVariantColor
                    label: qsTrId("Like")
                    onClicked: card.run(card.likeAction)
                }
                ActionButton {
                    objectName: "postComment"
                    visible: !!card.commentAction
                    glyph: Glyphs.commentBubble
                    label: qsTrId("Comments")
                    onClicked: card.run(card.commentAction)
                }
                ActionButton {
                    objectName: "postShare"
                    visible: !!card.shareAction
                    glyph: Glyphs.share
                    label: qsTrId("Share")
                    onClicked: card.run(card.shareAction)
                }
                ActionButton {
                    objectName: "postCollect"
                    visible: !!card.collectAction
                    glyph: card.post.isSubscribe ? Glyphs.bookmark : Glyphs.bookmarkBorder
                    tint: card.post.isSubscribe ? Theme.primaryColor : Theme.onSurfaceVariantColor
                    label: qsTrId("Collect")
                    onClicked: card.run(card.collectAction)
                }
            }
        }
    }

    CommunityConfirmDialog {
        id: confirm
        objectName: "postDeleteDialog"
        buttonPrefix: "postDelete"
        title: qsTrId("Warning")
        message: qsTrId("community_removeTip")
        okColor: Theme.appColors.fall
        okTextColor: Theme.appColors.onTeal // white in both themes, on the red button
        onConfirmed: card.run(card.deleteAction)
    }

    component CounterChip: RowLayout {
        property string glyph
        property string label
        spacing: 4
        AppIcon { glyph: parent.glyph; size: 14; color: Theme.onSurfaceVariantColor }
        AppText { text: parent.label; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
    }

    component ActionButton: Tappable {
        id: action
        property string glyph
        property string label
        property color tint: Theme.onSurfaceVariantColor
        Layout.fillWidth: true
        implicitHeight: 48
        Accessible.role: Accessible.Button
        Accessible.name: label
        InkOverlay { button: action }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 2
            AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: action.glyph; size: 20; color: action.tint }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: action.label
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
    }

    // Built each time it opens: the signed-in user's post has Delete, any
    // other the follow item; Share on both.
    component PostMenu: Menu {
        id: postMenu
        property bool own: false
        onAboutToShow: own = CommunityPages.isSelf(card.post.authorId || "")
        MenuEntry {
            objectName: "postMenuDelete"
            visible: postMenu.own
            height: visible ? implicitHeight : 0
            glyph: Glyphs.deleteItem
            tint: Theme.appColors.fall
            text: qsTrId("Delete")
            onTriggered: confirm.open()
        }
        MenuEntry {
            objectName: "postMenuFollow"
            visible: !postMenu.own
            height: visible ? implicitHeight : 0
            glyph: card.post.isFollow ? Glyphs.personRemove : Glyphs.personAdd
            text: card.post.isFollow ? qsTrId("Cancel") : qsTrId("Subscribe")
            onTriggered: card.run(card.followAction)
        }
        MenuEntry {
            objectName: "postMenuShare"
            glyph: Glyphs.share
            text: qsTrId("Share")
            onTriggered: card.run(card.shareAction)
        }
    }

    component MenuEntry: MenuItem {
        id: entry
        property string glyph
        property color tint: Theme.onSurfaceColor
        contentItem: RowLayout {
            spacing: 10
            AppIcon { glyph: entry.glyph; size: 18; color: entry.tint }
            AppText {
                Layout.fillWidth: true
                text: entry.text
                elide: Text.ElideRight
                textStyle: Theme.labelMediumStyle.withColor(entry.tint)
            }
        }
    }
}
