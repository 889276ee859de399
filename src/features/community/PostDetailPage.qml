import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One post of a moments feed ("/community/post", {postId}): its comment
// page titled "Moments", with the post's card in its detail form above
// the comments (the author opens the author's page; Delete on one's own
// post) and the post's like button before the comment field, both
// following the feed's post as it changes. The post deleted (here or on
// the feed) closes the page; a post no feed holds shows its comments alone.
Item {
    id: page
    objectName: "postDetailPage"

    property var routeArguments: ({})
    readonly property string postId: routeArguments && routeArguments.postId !== undefined ? String(routeArguments.postId) : ""
    // The feed that holds the post, found when the page opens (a route
    // page gets its arguments only after it is built).
    property MomentsController feed: null
    property var post: ({})
    readonly property bool hasPost: post && post.id !== undefined

    function reread() {
        post = feed ? feed.postRowOf(postId) : ({})
    }
    function close() {
        Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
    }
    function attach() {
        feed = postId !== "" ? CommunityPages.momentsHolding(postId) : null
        reread()
    }
    Component.onCompleted: attach()
    onPostIdChanged: attach()
    Connections {
        target: page.feed ? page.feed.posts : null
        function onPostChanged(id) { if (id === page.postId) page.reread() }
    }
    Connections {
        target: page.feed
        function onPostDeleted(id) { if (id === page.postId) page.close() }
    }

    CommentPanel {
        id: panel
        anchors.fill: parent
        visible: page.postId !== ""
        titleText: qsTrId("Moments")
        kind: "flash"
        articleId: page.postId
        onBackRequested: page.close()
        header: page.hasPost ? headerCard : null
        leadingControls: page.hasPost ? likeButton : null
    }
    Component {
        id: headerCard
        PostCard {
            objectName: "postDetailCard"
            post: page.post
            isDetail: true
            authorTapAction: function() { CommunityPages.openUser(page.post.authorId) }
            deleteAction: function() { if (page.feed) page.feed.deletePost(page.postId) }
        }
    }
    Component {
        id: likeButton
        Tappable {
            id: like
            objectName: "postDetailLike"
            implicitWidth: 44
            implicitHeight: 44
            onClicked: if (page.feed) page.feed.togglePostLike(page.postId)
            InkOverlay { button: like }
            AppIcon {
                anchors.centerIn: parent
                glyph: page.post.isLike ? Glyphs.favorite : Glyphs.favoriteBorder
                size: 26
                color: page.post.isLike ? Theme.appColors.fall : Theme.onSurfaceVariantColor
            }
        }
    }
}
