import QtQuick
import Quorvi.Ui
import Quorvi.Community

// The replies of one comment ("/community/comment/thread", {articleId,
// threadRootId, root}): a comment page titled "Comments" with the comment
// itself above the replies and its like button before the field. The like
// acts on the comment's row of the post's page below it (and follows that
// row); opened without that page, the button is not there.
Item {
    id: page
    objectName: "commentThreadPage"

    property var routeArguments: ({})
    readonly property string articleId: routeArguments && routeArguments.articleId !== undefined ? String(routeArguments.articleId) : ""
    readonly property string rootId: routeArguments && routeArguments.threadRootId !== undefined ? String(routeArguments.threadRootId) : ""
    // The comments of the page below (the post's) holding the root.
    property CommentsController below: null
    property var root: routeArguments && routeArguments.root ? routeArguments.root : ({})

    function reread() {
        if (below) {
            const row = below.rowOf(rootId)
            if (row.id !== undefined)
                root = row
        }
    }
    // Found when the page opens (a route page gets its arguments only after it is built).
    function attach() {
        below = articleId !== "" && rootId !== "" ? CommunityPages.commentsHolding(articleId, rootId) : null
        reread()
    }
    Component.onCompleted: attach()
    onArticleIdChanged: attach()
    onRootIdChanged: attach()
    Connections {
        target: page.below ? page.below.entries : null
        function onEntryChanged(id) { if (id === page.rootId) page.reread() }
    }

    CommentPanel {
        anchors.fill: parent
        visible: page.rootId !== ""
        titleText: qsTrId("Comments")
        kind: "comment"
        articleId: page.articleId
        threadRootId: page.rootId
        onBackRequested: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
        header: rootRow
        leadingControls: page.below ? likeButton : null
    }
    Component {
        id: rootRow
        CommentRow {
            objectName: "commentThreadRoot"
            entry: page.root
            showDivider: true
            avatarTapAction: function() { CommunityPages.openUser(page.root.operatorId) }
        }
    }
    Component {
        id: likeButton
        Tappable {
            id: like
            objectName: "commentThreadLike"
            implicitWidth: 44
            implicitHeight: 44
            onClicked: if (page.below) page.below.toggleCommentLike(page.rootId)
            InkOverlay { button: like }
            AppIcon {
                anchors.centerIn: parent
                glyph: page.root.isLike ? Glyphs.favorite : Glyphs.favoriteBorder
                size: 26
                color: page.root.isLike ? Theme.appColors.fall : Theme.onSurfaceVariantColor
            }
        }
    }
}
