import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Community

// The comment page of a post (kind "flash") or of one comment's replies
// (kind "comment"): the opener's title and header, the comments under it
// (placeholder rows while the first page loads, "emptyData" or
// "errorTip_netError" in their place; the next page at the end), pulled
// down to refresh, and the input bar: the opener's controls, the comment
// field with the reply chip, the send button (a ring while a comment is
// sent). The panel makes and owns its CommentsController, which goes with
// it. A row's reply sets the reply target (the chip); the chip's press and
// every send clear it.
Item {
    id: panel
    objectName: "commentPanel"

    property string titleText
    // The view above the comments (the post, or the comment answered).
    property Component header: null
    // The controls before the field (a like button), or none.
    property Component leadingControls: null
    property string kind: "flash"
    property string articleId
    property string threadRootId: "0"
    readonly property alias controller: comments

    // The reply target.
    property string replyLabel
    property string replyToNickName
    property string replyToAvatar
    property string replyToUserId: "0"
    property string replyToCommentId: "0"

    signal backRequested()

    CommentsController {
        id: comments
        kind: panel.kind
        articleId: panel.articleId
        threadRootId: panel.threadRootId
    }

    function resetReplyTarget() {
        replyLabel = ""
        replyToNickName = ""
        replyToAvatar = ""
        replyToUserId = "0"
        replyToCommentId = "0"
    }
    function setReplyTarget(entry) {
        replyToNickName = entry.nickName || ""
        replyToUserId = entry.operatorId || "0"
        replyToAvatar = entry.avatar || ""
        replyToCommentId = entry.id || "0"
        replyLabel = qsTrId("Reply") + " @" + replyToNickName
        // The reply is typed at once (the field kept no focus of its own).
        input.forceActiveFocus()
    }
    function sendComment() {
        const parent = panel.kind === "comment" ? panel.threadRootId
                     : (panel.replyToCommentId === "0" ? "" : panel.replyToCommentId)
        comments.submitComment(parent, panel.replyToAvatar, panel.replyToUserId, panel.replyToNickName)
        resetReplyTarget()
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    RowLayout {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: ScreenAdapter.windowWidth > 600 ? DesignSize.byHeight(80) : 56
        spacing: 8
        HeaderGlyphButton {
            objectName: "commentPanelBack"
            Layout.leftMargin: 4
            glyph: Glyphs.back
            onClicked: panel.backRequested()
        }
        AppText {
            objectName: "commentPanelTitle"
            Layout.fillWidth: true
            text: panel.titleText
            textStyle: Theme.titleMediumStyle.withWeight(700)
            elide: Text.ElideRight
        }
    }

    ListView {
        id: list
        objectName: "commentList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        readonly property real inset: Math.max(16, (width - 760) / 2)
        model: comments.refreshing || comments.status !== "success" ? null : comments.entries
        property bool armed: false
        onContentYChanged: if (dragging && contentY < originY - 64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                comments.refreshComments()
            }
        }
        // The header's height follows the width: a list at its start stays
        // there across a resize (it kept its place, the header's top under
        // the page's bar).
        onWidthChanged: if (atYBeginning) Qt.callLater(positionViewAtBeginning)
        header: Item {
            width: list.width
            height: headerLoader.item ? headerLoader.item.implicitHeight + 16 : 0
            Loader {
                id: headerLoader
                x: list.inset - 4
                y: 8
                width: list.width - 2 * x
                sourceComponent: panel.header
            }
        }
        delegate: CommentRow {
            required entry
            required property string entryId
            required property int index
            objectName: "commentRow-" + index
            x: list.inset
            width: list.width - 2 * list.inset
            showRepliesPreview: true
            avatarTapAction: function() { CommunityPages.openUser(entry.operatorId) }
            likeAction: function() { comments.toggleCommentLike(entryId) }
            replyAction: function() { panel.setReplyTarget(entry) }
            openThreadAction: function() { CommunityPages.openCommentThread(panel.articleId, entry) }
            deleteAction: function() { comments.deleteComment(entryId) }
        }
        footer: Column {
            width: list.width
            // What stands in place of the rows.
            Item {
                width: parent.width
                height: comments.refreshing || comments.status === "success" ? 0 : Math.max(stateText.implicitHeight, skeleton.implicitHeight) + 32
                visible: height > 0
                Column {
                    id: skeleton
                    objectName: "commentSkeleton"
                    x: list.inset
                    y: 16
                    width: parent.width - 2 * list.inset
                    spacing: 14
                    visible: comments.status === "loading"
                    opacity: 0.55 + 0.3 * Math.abs(Math.sin(shimmer.phase * Math.PI))
                    Repeater {
                        model: 8
                        RowLayout {
                            width: skeleton.width
                            spacing: 10
                            Rectangle { implicitWidth: 32; implicitHeight: 32; radius: 16; color: Theme.alpha(Theme.onSurfaceColor, 10) }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                Rectangle { Layout.preferredWidth: skeleton.width * 0.3; implicitHeight: 10; radius: 5; color: Theme.alpha(Theme.onSurfaceColor, 10) }
                                Rectangle { Layout.fillWidth: true; implicitHeight: 10; radius: 5; color: Theme.alpha(Theme.onSurfaceColor, 10) }
                            }
                        }
                    }
                }
                AppText {
                    id: stateText
                    objectName: "commentState"
                    anchors.centerIn: parent
                    visible: comments.status === "empty" || comments.status === "error"
                    text: comments.status === "error" ? qsTrId("errorTip_netError") : qsTrId("emptyData")
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                }
            }
            // The end block: the last comment scrolls above the input bar.
            Item { width: parent.width; height: DesignSize.byHeight(100) + inputBar.height }
        }
    }
    PagedListFeed {
        flickable: list
        paging: comments.paging
        active: panel.visible && comments.status === "success" && !comments.refreshing
    }
    QtObject {
        id: shimmer
        property real phase: 0
        property NumberAnimation run: NumberAnimation {
            target: shimmer
            property: "phase"
            from: 0
            to: 1
            duration: 3000
            loops: Animation.Infinite
            running: comments.status === "loading" && panel.visible
        }
    }

    // ---- the input bar
    Rectangle {
        id: inputBar
        objectName: "commentInputBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: inputRow.implicitHeight + DesignSize.byText(10) + DesignSize.byText(30)
        color: Theme.backgroundColor
        RowLayout {
            id: inputRow
            x: DesignSize.byText(20)
            y: DesignSize.byText(10)
            width: parent.width - 2 * DesignSize.byText(20)
            spacing: 8
            Loader {
                objectName: "commentLeadingControls"
                Layout.alignment: Qt.AlignVCenter
                active: panel.leadingControls !== null
                visible: active
                sourceComponent: panel.leadingControls
            }
            Rectangle {
                id: field
                Layout.fillWidth: true
                implicitHeight: fieldRow.implicitHeight + 24
                radius: 18
                color: Theme.components.input.fill
                border.width: 1
                border.color: input.activeFocus ? Theme.components.input.focusedBorder : Theme.components.input.enabledBorder
                // The reply chip before the text, or above it in a narrow field
                // (a phone's), where beside it the text had a few letters' room.
                GridLayout {
                    id: fieldRow
                    readonly property bool chipAbove: chip.visible && field.width < 480
                    x: 12
                    y: 12
                    width: parent.width - 24
                    columns: chipAbove ? 2 : 3
                    columnSpacing: 4
                    rowSpacing: 4
                    Tappable {
                        id: chip
                        objectName: "commentReplyChip"
                        visible: panel.replyLabel !== ""
                        Layout.columnSpan: fieldRow.chipAbove ? 2 : 1
                        Layout.margins: fieldRow.chipAbove ? 0 : 8
                        implicitWidth: chipRow.implicitWidth + 8
                        implicitHeight: chipRow.implicitHeight
                        onClicked: panel.resetReplyTarget()
                        InkOverlay { button: chip }
                        RowLayout {
                            id: chipRow
                            x: 4
                            spacing: 4
                            AppIcon { glyph: Glyphs.clear; size: 14; color: Theme.primaryColor }
                            AppText {
                                objectName: "commentReplyLabel"
                                text: panel.replyLabel
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                Layout.maximumWidth: fieldRow.chipAbove ? fieldRow.width - 30 : field.width * 0.4
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor)
                            }
                        }
                    }
                    Flickable {
                        id: scroller
                        Layout.fillWidth: true
                        implicitHeight: Math.max(input.lineHeight, Math.min(input.implicitHeight, input.lineHeight * 2 + 1))
                        contentHeight: input.implicitHeight
                        contentWidth: width
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        T.TextArea {
                            id: input
                            objectName: "commentInput"
                            width: scroller.width
                            // The template leaves its own height to the text's first line.
                            implicitHeight: contentHeight + topPadding + bottomPadding
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            padding: 0
                            font: Theme.bodyLargeStyle.withLineHeight(0).font
                            color: Theme.onSurfaceColor
                            selectByMouse: true
                            readonly property real lineHeight: inputMetrics.height
                            FontMetrics { id: inputMetrics; font: input.font }
                            text: comments.text
                            onTextChanged: if (text !== comments.text) comments.text = text
                            onCursorRectangleChanged: {
                                if (cursorRectangle.y < scroller.contentY)
                                    scroller.contentY = cursorRectangle.y
                                else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                                    scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                            }
                        }
                    }
                    Item {
                        implicitWidth: 36
                        implicitHeight: 36
                        Tappable {
                            id: send
                            objectName: "commentSend"
                            anchors.fill: parent
                            visible: comments.canSubmit
                            onClicked: panel.sendComment()
                            InkOverlay { button: send }
                            AppIcon { anchors.centerIn: parent; glyph: Glyphs.send; size: 28; color: Theme.primaryColor }
                        }
                        ProgressRing {
                            objectName: "commentSending"
                            anchors.fill: parent
                            anchors.margins: 10
                            visible: !comments.canSubmit
                            strokeWidth: 4
                        }
                    }
                }
            }
        }
    }
}
