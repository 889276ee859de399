import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One user's posts {userId} over the opening's own controller: pages of 30
// loaded near the end, pulled down to start again. Compact: a bar titled
// "Flash" and one post card a row; desktop: centred at most 1420 wide, a
// header panel ("Profile Flash Feed" over "Flash") and a wide row a post,
// 14 apart. Without posts: a ring while a page loads, "No data yet" for a
// user without posts, a failed load its error with a retry. At the end of
// the list "You've reached the end", else a ring. A card's actions run on
// its post by id; its body and Comments open the post's comment page, its
// avatar the author's page.
Item {
    id: page
    objectName: "userFlashFeedPage"

    property string userId
    property UserPostsController controller: AppNavigator.controllerOf(page) as UserPostsController
    readonly property bool desktop: width >= 960
    readonly property int count: controller ? controller.posts.count : 0
    readonly property bool loading: controller !== null && controller.paging.loading
    readonly property bool failed: controller !== null && controller.failed && !loading
    readonly property bool noMore: controller !== null && controller.paging.noMore
    readonly property real contentWidth: desktop ? Math.min(1420, width - 48) : Math.min(width - 24, 760)

    function close() {
        Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
    }

    Rectangle { anchors.fill: parent; color: page.desktop ? Theme.backgroundColor : Theme.scaffoldBackground }

    // ---- The header: a panel on the desktop, the bar on a phone ----
    Rectangle {
        id: bar
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: page.desktop ? 24 : 0 }
        width: page.desktop ? page.contentWidth : page.width
        height: page.desktop ? 84 : 56
        radius: page.desktop ? 20 : 0
        color: page.desktop ? Theme.cardColor : Theme.scaffoldBackground
        border.width: page.desktop ? 1 : 0
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.desktop ? 16 : 4
            anchors.rightMargin: 16
            spacing: 8
            HeaderGlyphButton { objectName: "flashBack"; glyph: Glyphs.back; onClicked: page.close() }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    visible: page.desktop
                    text: "Profile Flash Feed"
                    textStyle: Theme.titleLargeStyle.withWeight(800)
                }
                AppText {
                    objectName: "flashTitle"
                    Layout.fillWidth: true
                    text: qsTrId("Flash")
                    elide: Text.ElideRight
                    textStyle: page.desktop ? Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                            : Theme.titleMediumStyle.withWeight(700)
                }
            }
        }
    }

    SharePostPicker {
        id: sharePicker
        onConfirmedFor: (postId, friendId) => { if (page.controller) page.controller.sharePostToChat(postId, friendId) }
    }

    // ---- No posts: a ring while loading, the error with a retry, or "No data yet" ----
    Rectangle {
        objectName: "flashEmpty"
        visible: page.count === 0
        anchors { top: bar.bottom; horizontalCenter: parent.horizontalCenter; topMargin: page.desktop ? 16 : 0 }
        width: page.contentWidth
        height: page.desktop ? 260 : 320
        radius: page.desktop ? 20 : 0
        color: page.desktop && !page.loading ? Theme.cardColor : "transparent"
        border.width: page.desktop && !page.loading ? 1 : 0
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        ProgressRing { objectName: "flashLoading"; anchors.centerIn: parent; visible: page.loading; strokeWidth: 4 }
        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 48
            visible: !page.loading
            spacing: 12
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: page.failed ? Glyphs.info : Glyphs.emptyBox
                size: 40
                color: Theme.onSurfaceVariantColor
            }
            AppText {
                objectName: "flashEmptyText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.failed ? qsTrId("errorTip_netError") : qsTrId("emptyData")
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            }
            FilledPillButton {
                objectName: "flashRetry"
                visible: page.failed
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 160
                label: qsTrId("retry")
                onClicked: page.controller.refresh()
            }
        }
    }

    ListView {
        id: list
        objectName: "flashList"
        anchors { top: bar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: page.desktop ? page.contentWidth : page.width
        visible: page.count > 0
        clip: true
        spacing: page.desktop ? 14 : 12
        topMargin: page.desktop ? 16 : 8
        bottomMargin: 8
        model: page.controller ? page.controller.posts : null
        boundsBehavior: Flickable.DragOverBounds
        // Pulled down past 64 px and let go: start again.
        property bool armed: false
        onContentYChanged: if (dragging && contentY < originY - 64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                if (page.controller)
                    page.controller.refresh()
            }
        }

        delegate: Loader {
            id: cell
            required property int index
            required property var post
            required property string postId
            x: (list.width - width) / 2
            width: page.contentWidth
            sourceComponent: page.desktop ? wideRow : card
            Component {
                id: wideRow
                UserPostRow {
                    objectName: "userPostRow-" + cell.index
                    post: cell.post
                    dateText: page.controller ? page.controller.dateTextOf(cell.postId) : ""
                    onAuthorTapped: UserPages.openUser(cell.post.authorId)
                    onLikeTapped: page.controller.toggleLike(cell.postId)
                    onCommentsTapped: page.controller.openComments(cell.postId)
                }
            }
            Component {
                id: card
                PostCard {
                    objectName: "userPostCard-" + cell.index
                    post: cell.post
                    authorTapAction: function() { UserPages.openUser(cell.post.authorId) }
                    openAction: function() { page.controller.openComments(cell.postId) }
                    commentAction: function() { page.controller.openComments(cell.postId) }
                    likeAction: function() { page.controller.toggleLike(cell.postId) }
                    collectAction: function() { page.controller.toggleCollect(cell.postId) }
                    followAction: function() { page.controller.toggleFollow(cell.postId) }
                    deleteAction: function() { page.controller.deletePost(cell.postId) }
                    shareAction: function() { sharePicker.openFor(cell.postId) }
                }
            }
        }

        footer: Item {
            width: list.width
            height: 64
            AppText {
                objectName: "flashEnd"
                anchors.centerIn: parent
                visible: page.noMore
                text: qsTrId("BottomEnd")
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            ProgressRing { anchors.centerIn: parent; visible: !page.noMore; width: 24; height: 24; strokeWidth: 3 }
        }
    }
    PagedListFeed {
        flickable: list
        paging: page.controller ? page.controller.paging : null
        active: page.visible && list.visible
    }
}
