import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The news stream, the community's News tab and the desktop frame's
// Community section. In a compact window a feed of news cards, each opening
// the story's page; in a desktop window the News Desk: the story list on
// the left and, on the right, a reading pane that keeps the selected
// story's article open. The desk is narrow (a 300 list and the short
// texts) when it is given less than 1180 x 720. Both share the session's
// NewsListController, so a window crossing 960 px keeps the stories and
// the selection. The desk's own texts are English by design.
Item {
    id: view
    objectName: "newsDeskView"
    property NewsListController controller: CommunityPages.newsListController()
    readonly property bool desktop: ScreenAdapter.desktop
    // Room left free below the compact feed's last card (the compact frame's floating tab bar).
    property real bottomClearance: 0

    Loader {
        anchors.fill: parent
        sourceComponent: view.desktop ? deskLayout : feedLayout
    }
    Component {
        id: feedLayout
        Feed {}
    }
    Component {
        id: deskLayout
        Desk {}
    }

    // ---- the compact feed -----------------------------------------------------------------------
    component Feed: Item {
        id: feed
        objectName: "newsFeed"
        readonly property bool starting: view.controller ? view.controller.isInitialLoading : true
        readonly property bool empty: !view.controller || view.controller.storyCount === 0

        ProgressRing {
            objectName: "newsInitialLoading"
            anchors.centerIn: parent
            visible: feed.starting
            strokeWidth: 4
        }
        PullList {
            id: feedList
            objectName: "newsFeedList"
            anchors.fill: parent
            visible: !feed.starting && !feed.empty
            model: view.controller ? view.controller.stories : null
            spacing: 12
            topMargin: 8
            bottomMargin: 8 + view.bottomClearance
            delegate: NewsCard {
                required property int index
                required property var story
                objectName: "newsCard-" + index
                x: 12
                width: feedList.width - 24
                title: story.title
                author: story.author
                timeText: story.timeText
                picture: story.cover
                description: story.description
                placement: index === 0 ? "above" : "left"
                size: "big"
                onTapped: CommunityPages.openStory(story.id)
            }
            footer: ListFooter { width: feedList.width }
            onPulled: view.controller.refreshNewsList()
        }
        PagedListFeed {
            flickable: feedList
            paging: view.controller ? view.controller.paging : null
            nearEnd: 100
            active: view.visible && feedList.visible
        }
        EmptyStateView {
            id: feedEmpty
            objectName: "newsFeedEmpty"
            anchors.fill: parent
            visible: !feed.starting && feed.empty
            loading: view.controller ? view.controller.isLoading : false
            // Pulled down past 64 and let go: load again.
            property bool armed: false
            onContentYChanged: if (dragging && contentY < originY - 64) armed = true
            onDraggingChanged: {
                if (!dragging && armed) {
                    armed = false
                    view.controller.refreshNewsList()
                }
            }
        }
    }

    // ---- the desk ---------------------------------------------------------------------------------
    component Desk: Item {
        id: desk
        objectName: "newsDesk"
        readonly property bool narrow: width < 1180 || height < 720
        readonly property bool starting: view.controller ? view.controller.isInitialLoading : true
        readonly property bool empty: !view.controller || view.controller.storyCount === 0
        readonly property var reading: view.controller ? view.controller.readingStory : ({})
        readonly property var readingRow: view.controller ? view.controller.readingStoryRow : ({})
        readonly property string countText: view.controller ? view.controller.storyCountText : ""

        ProgressRing {
            objectName: "newsInitialLoading"
            anchors.centerIn: parent
            visible: desk.starting
            strokeWidth: 4
        }
        EmptyStateView {
            objectName: "newsDeskEmpty"
            anchors.fill: parent
            visible: !desk.starting && desk.empty
            loading: view.controller ? view.controller.isLoading : false
        }

        Item {
            anchors.fill: parent
            visible: !desk.starting && !desk.empty

            ColumnLayout {
                id: listColumn
                objectName: "newsDeskList"
                width: desk.narrow ? 300 : 352
                height: parent.height
                spacing: 10

                DeskCard {
                    Layout.fillWidth: true
                    implicitHeight: head.implicitHeight + 28
                    RowLayout {
                        id: head
                        x: 14
                        y: 14
                        width: parent.width - 28
                        spacing: 10
                        Rectangle {
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: 11
                            color: Theme.alpha(Theme.primaryColor, 14)
                            AppIcon { anchors.centerIn: parent; glyph: Glyphs.community; size: 20; color: Theme.primaryColor }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                Layout.fillWidth: true
                                text: "News Desk"
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                textStyle: Theme.titleMediumStyle.withWeight(800)
                            }
                            AppText {
                                objectName: "newsDeskSubtitle"
                                Layout.fillWidth: true
                                text: desk.narrow ? desk.countText : "Scan the tape, pick a story, keep the article open on the right."
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                        }
                        NewsDeskChip {
                            objectName: "newsDeskCount"
                            Layout.alignment: Qt.AlignTop
                            text: desk.countText
                        }
                    }
                }

                DeskCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    PullList {
                        id: deskList
                        objectName: "newsDeskRows"
                        anchors.fill: parent
                        anchors.margins: 10
                        clip: true
                        model: view.controller ? view.controller.stories : null
                        spacing: 6
                        ScrollBar.vertical: ScrollBar {}
                        delegate: NewsDeskRow {
                            required property int index
                            required story
                            objectName: "newsDeskRow-" + index
                            width: deskList.width
                            selected: view.controller.hasSelectedStory && story.id === view.controller.selectedStoryId
                            onTapped: view.controller.selectStoryAt(index)
                        }
                        footer: ListFooter { width: deskList.width }
                        onPulled: view.controller.refreshNewsList()
                    }
                    PagedListFeed {
                        flickable: deskList
                        paging: view.controller ? view.controller.paging : null
                        nearEnd: 100
                        active: view.visible && deskList.visible
                    }
                }
            }

            // The reading pane.
            Rectangle {
                id: pane
                objectName: "newsReadingPane"
                x: listColumn.width + 14
                width: parent.width - x
                height: parent.height
                radius: 24
                color: Theme.alpha(Theme.surfaceColor, 86)
                border.width: 1
                border.color: Theme.alpha(Theme.primaryColor, 26)

                RowLayout {
                    id: paneHead
                    x: 20
                    y: 18
                    width: parent.width - 40
                    spacing: 16
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 0
                        AppText {
                            text: "Selected Story"
                            textStyle: Theme.labelLargeStyle.withWeight(800).withLetterSpacing(0.8).withColor(Theme.primaryColor)
                        }
                        AppText {
                            objectName: "newsPaneSubtitle"
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            text: desk.narrow ? "Keep the selected article open in the reading pane."
                                              : "Read the selected article in a dedicated desktop reading pane."
                            wrapMode: Text.Wrap
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.topMargin: 10
                            spacing: 8
                            NewsDeskChip {
                                objectName: "newsPaneAuthor"
                                text: (desk.readingRow.author || "").length > 0 ? desk.readingRow.author : "Desk"
                            }
                            NewsDeskChip {
                                visible: text.length > 0
                                text: desk.readingRow.timeText || ""
                            }
                            NewsDeskChip { text: desk.countText }
                        }
                    }
                    // Right-aligned; the buttons wrap when the pane is too narrow for both.
                    Flow {
                        readonly property real naturalWidth: refreshPill.implicitWidth
                                                             + (sourcePill.visible ? sourcePill.implicitWidth + spacing : 0)
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: Math.min(paneHead.width / 2, naturalWidth)
                        layoutDirection: Qt.RightToLeft
                        spacing: 10
                        DeskPill {
                            id: sourcePill
                            objectName: "newsPaneSource"
                            visible: (desk.reading.path || "").length > 0
                            glyph: "\ue89e" // open_in_new
                            label: "Original"
                            onClicked: CommunityPages.openSource(desk.reading.path || "")
                        }
                        DeskPill {
                            id: refreshPill
                            objectName: "newsPaneRefresh"
                            busy: view.controller ? view.controller.isDetailLoading : false
                            enabled: view.controller ? view.controller.hasSelectedStory : false
                            glyph: "\ue5d5" // refresh
                            label: busy ? "Loading" : "Refresh"
                            onClicked: view.controller.refreshSelectedStory()
                        }
                    }
                }
                Rectangle {
                    id: divider
                    x: 20
                    y: paneHead.y + paneHead.height + 16
                    width: parent.width - 40
                    height: 1
                    color: Theme.alpha(Theme.outlineVariantColor, 30)
                }
                Flickable {
                    id: articleScroll
                    objectName: "newsPaneArticle"
                    x: 20
                    y: divider.y + 1
                    width: parent.width - 40
                    height: parent.height - y - 2
                    clip: true
                    contentWidth: width
                    contentHeight: article.implicitHeight + 40
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    NewsArticleView {
                        id: article
                        y: 20
                        width: articleScroll.width - 12
                        desktop: true
                        story: desk.reading
                        onSourceRequested: url => CommunityPages.openSource(url)
                        onVideoRequested: url => CommunityPages.openVideo(url)
                    }
                    // Another story opens at its top.
                    readonly property string storyId: desk.reading.id || ""
                    onStoryIdChanged: contentY = 0
                }
            }
        }
    }

    // ---- parts -----------------------------------------------------------------------------------
    // A list that asks for a refresh when pulled down past 64 and let go.
    component PullList: ListView {
        id: pullList
        signal pulled()
        property bool armed: false
        boundsBehavior: Flickable.DragOverBounds
        onContentYChanged: if (dragging && contentY < originY - 64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                pullList.pulled()
            }
        }
    }

    // The end of a list: "BottomEnd" once the stream has ended, a spinner before.
    component ListFooter: Item {
        readonly property bool ended: view.controller ? view.controller.noMore : false
        height: 72
        AppText {
            objectName: "newsListEnd"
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

    component DeskCard: Rectangle {
        radius: 22
        color: Theme.alpha(Theme.surfaceColor, 70)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 22)
    }

    // A pill button of the reading pane: an icon (a spinner while busy) and a label.
    component DeskPill: Tappable {
        id: pill
        property string glyph
        property string label
        property bool busy: false
        implicitWidth: pillRow.implicitWidth + 28
        implicitHeight: 36
        opacity: enabled ? 1 : 0.55
        Accessible.role: Accessible.Button
        Accessible.name: label
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.alpha(Theme.primaryColor, 10)
            border.width: 1
            border.color: Theme.alpha(Theme.primaryColor, 30)
            InkOverlay { button: pill; tint: Theme.primaryColor }
        }
        RowLayout {
            id: pillRow
            anchors.centerIn: parent
            spacing: 8
            ProgressRing {
                visible: pill.busy
                implicitWidth: 16
                implicitHeight: 16
                strokeWidth: 2
            }
            AppIcon {
                visible: !pill.busy
                glyph: pill.glyph
                size: 16
                color: Theme.primaryColor
            }
            AppText {
                objectName: pill.objectName + "Label"
                text: pill.label
                textStyle: Theme.labelLargeStyle.withWeight(700)
            }
        }
    }
}
