import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The comment page of one post of a user's flash feed, titled "Flash":
// the post's card above the comments (the author opens his page; Delete on
// one's own post) and its like button before the comment field, both
// following the feed's post by its id as it changes. The post deleted
// closes the page. The panel owns its comments' controller.
Item {
    id: page
    objectName: "userPostCommentsPage"

    property UserPostsController feed: null
    property string postId
    property var post: ({})
    readonly property bool hasPost: post && post.id !== undefined

    function reread() {
        post = feed ? feed.postRowOf(postId) : ({})
    }
    function close() {
        Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
    }
    Component.onCompleted: reread()
    Connections {
        target: page.feed ? page.feed.posts : null
        function onPostChanged(id) { if (id === page.postId) page.reread() }
        // A refresh of the feed empties it and loads it again.
        function onCountChanged() { page.reread() }
    }
    Connections {
        target: page.feed
        function onPostDeleted(id) { if (id === page.postId) page.close() }
    }

    CommentPanel {
        anchors.fill: parent
        visible: page.postId !== ""
        titleText: qsTrId("Flash")
        kind: "flash"
        articleId: page.postId
        onBackRequested: page.close()
        header: page.hasPost ? headerCard : null
        leadingControls: page.hasPost ? likeButton : null
    }
    Component {
        id: headerCard
        PostCard {
            objectName: "userPostCommentsCard"
            post: page.post
            authorTapAction: function() { UserPages.openUser(page.post.authorId) }
            deleteAction: function() { if (page.feed) page.feed.deletePost(page.postId) }
        }
    }
    Component {
        id: likeButton
        Tappable {
            id: like
            objectName: "userPostCommentsLike"
            implicitWidth: 44
            implicitHeight: 44
            onClicked: if (page.feed) page.feed.toggleLike(page.postId)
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
