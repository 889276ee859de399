import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The moments feed (the community home's Moments tab): one post card per
// post in the server's order, the end of the list ("BottomEnd" once the
// feed has ended or a page failed, a ring while more may come), the next
// page near the end, and pull-to-refresh also over an empty feed. A card's
// actions run on its post by id; its body and Comments open the post's
// detail page, its avatar the author's page.
Item {
    id: view
    objectName: "momentsFeedView"

    property MomentsController controller: null
    // Room left free below the last card (the compact frame's floating tab bar).
    property real bottomClearance: 0
    readonly property bool empty: !controller || controller.postCount === 0
    readonly property real cardWidth: Math.min(width - 24, 760)

    ProgressRing {
        objectName: "momentsRefreshing"
        anchors.centerIn: parent
        visible: view.empty && !!view.controller && view.controller.refreshing
        strokeWidth: 4
    }

    EmptyStateView {
        objectName: "momentsEmpty"
        anchors.fill: parent
        visible: view.empty && !(view.controller && view.controller.refreshing)
        property bool armed: false
        onContentYChanged: if (dragging && contentY < originY - 64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                view.controller.reloadMoments()
            }
        }
    }

    SharePostPicker {
        id: sharePicker
        controller: view.controller
    }

    ListView {
        id: list
        objectName: "momentsList"
        anchors.fill: parent
        // The cards scroll inside the view, never over what is drawn around it (the desktop home's header).
        clip: true
        visible: !view.empty
        model: view.controller ? view.controller.posts : null
        spacing: 12
        topMargin: 8
        bottomMargin: 8 + view.bottomClearance
        boundsBehavior: Flickable.DragOverBounds
        property bool armed: false
        onContentYChanged: if (dragging && contentY < originY - 64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                view.controller.reloadMoments()
            }
        }
        delegate: PostCard {
            required property int index
            required post
            required property string postId
            objectName: "postCard-" + index
            x: (list.width - width) / 2
            width: view.cardWidth
            authorTapAction: function() { CommunityPages.openUser(post.authorId) }
            openAction: function() { view.controller.openPostDetail(postId) }
            commentAction: function() { view.controller.openPostDetail(postId) }
            likeAction: function() { view.controller.togglePostLike(postId) }
            collectAction: function() { view.controller.togglePostFavourite(postId) }
            followAction: function() { view.controller.togglePostFollow(postId) }
            deleteAction: function() { view.controller.deletePost(postId) }
            shareAction: function() { sharePicker.openFor(postId) }
        }
        footer: Item {
            width: list.width
            height: 72
            readonly property bool ended: view.controller ? view.controller.noMore : false
            AppText {
                objectName: "momentsEnd"
                anchors.centerIn: parent
                visible: parent.ended
                text: qsTrId("BottomEnd")
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            ProgressRing {
                anchors.centerIn: parent
                visible: !parent.ended
                width: 24
                height: 24
                strokeWidth: 3
            }
        }
    }
    PagedListFeed {
        flickable: list
        paging: view.controller ? view.controller.paging : null
        active: view.visible && list.visible
    }
}
