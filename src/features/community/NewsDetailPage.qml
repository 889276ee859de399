import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One news story ("/community/news/detail", {id}): a bar with the back
// button (and the story's title once the article is scrolled past 100 px),
// then the article, centred in a panel at most 1080 wide on the desktop,
// full width on a phone. Pulling the article down asks for the story again;
// the shown story stays until the answer. A story that could not be had
// shows the error with a retry in place of the loading shape. The page
// makes its own controller.
Item {
    id: page
    objectName: "newsDetailPage"

    property var routeArguments: ({})
    readonly property bool desktop: width >= 960
    property alias controller: news
    property bool started: false
    // The title shows in the bar while the article is scrolled past 100 px.
    property bool showTitleInBar: false
    // The first load failed, and no retry is running.
    readonly property bool failedShown: news.failed && !news.loading

    NewsDetailController { id: news }

    function begin() {
        if (started || !routeArguments || routeArguments.id === undefined)
            return
        started = true
        news.newsId = String(routeArguments.id)
        news.loadNewsDetail()
    }
    onRouteArgumentsChanged: Qt.callLater(begin)
    Component.onCompleted: Qt.callLater(begin)

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        z: 2
        HeaderGlyphButton {
            id: back
            objectName: "newsBack"
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            glyph: Glyphs.back
            onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
        }
        Item {
            anchors { left: back.right; right: parent.right; top: parent.top; bottom: parent.bottom; leftMargin: 8; rightMargin: 16 }
            clip: true
            AppText {
                id: barTitle
                objectName: "newsBarTitle"
                width: parent.width
                height: parent.height
                text: page.showTitleInBar ? news.title : ""
                textStyle: Theme.titleMediumStyle.withWeight(700)
                elide: Text.ElideRight
                maximumLineCount: 1
                opacity: page.showTitleInBar ? 1 : 0
                // Slides in from below.
                transform: Translate { y: page.showTitleInBar ? 0 : barTitle.height / 2; Behavior on y { NumberAnimation { duration: 200 } } }
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
        }
    }

    Flickable {
        id: body
        objectName: "newsScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        // Pullable also when the article is short.
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        onContentYChanged: {
            if (contentY > 100 && !page.showTitleInBar)
                page.showTitleInBar = true
            else if (contentY <= 100 && page.showTitleInBar)
                page.showTitleInBar = false
        }
        // Pulled down past 72 px and let go: ask again.
        property bool pulled: false
        onDraggingChanged: {
            if (dragging)
                return
            if (pulled)
                news.loadNewsDetail()
            pulled = false
        }
        onVerticalOvershootChanged: if (dragging && verticalOvershoot < -72) pulled = true

        Rectangle {
            id: panel
            visible: page.desktop && !page.failedShown
            x: column.x - 24
            y: column.y - 24
            width: column.width + 48
            height: column.implicitHeight + 48
            radius: 28
            color: Theme.alpha(Theme.appCanvasColor, 34)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        }
        ColumnLayout {
            objectName: "newsLoadFailed"
            visible: page.failedShown
            x: column.x
            y: column.y + 60
            width: column.width
            spacing: 16
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: Glyphs.info
                size: 40
                color: Theme.onSurfaceVariantColor
            }
            AppText {
                objectName: "newsLoadError"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: news.errorText
                wrapMode: Text.Wrap
                textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceVariantColor)
            }
            FilledPillButton {
                objectName: "newsRetry"
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 160
                label: qsTrId("retry")
                onClicked: news.loadNewsDetail()
            }
        }
        NewsArticleView {
            id: column
            visible: !page.failedShown
            desktop: page.desktop
            width: page.desktop ? Math.min(1080, body.width - 96) : body.width - 32
            x: (body.width - width) / 2
            y: page.desktop ? 36 : 8
            story: news.hasStory ? news.story : ({})
            onSourceRequested: url => news.openSource(url)
            onVideoRequested: url => news.openVideo(url)
        }
    }
}
