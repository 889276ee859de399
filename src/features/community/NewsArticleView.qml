import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One news story read as an article (a map of newsArticleView): the header
// with title, author and time, then the body, either the story's blocks
// (a video card first when the first block is a video) or its cover and
// description, and the link to the source page. Without a story it shows
// the loading shape. All server text is plain text.
ColumnLayout {
    id: article
    objectName: "newsArticle"
    property var story: ({})
    property bool desktop: false
    readonly property bool hasStory: story !== null && story !== undefined && story.id !== undefined

    signal sourceRequested(string url)
    signal videoRequested(string url)

    spacing: 0

    // ---- loading shape --------------------------------------------------------------------
    ColumnLayout {
        objectName: "newsLoading"
        visible: !article.hasStory
        Layout.fillWidth: true
        spacing: 14
        Card {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 12
                Bar { Layout.fillWidth: true; implicitHeight: 28 }
                Bar { Layout.preferredWidth: Math.min(440, parent.width); implicitHeight: 28 }
                RowLayout {
                    spacing: 12
                    Rectangle { implicitWidth: 40; implicitHeight: 40; radius: 20; color: Theme.alpha(Theme.surfaceVariantColor, 70) }
                    ColumnLayout {
                        spacing: 6
                        Bar { implicitWidth: 120; implicitHeight: 12 }
                        Bar { implicitWidth: 180; implicitHeight: 12 }
                    }
                }
            }
        }
        Bar { Layout.fillWidth: true; implicitHeight: 400; radius: article.desktop ? 24 : 20 }
    }

    // ---- header ---------------------------------------------------------------------------
    Card {
        visible: article.hasStory
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: 0
            AppText {
                objectName: "newsTitle"
                Layout.fillWidth: true
                text: article.story.title || ""
                wrapMode: Text.Wrap
                textStyle: Theme.headlineSmallStyle.withWeight(800).withLineHeight(1.1).withSize(article.desktop ? 34 : 24)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: article.desktop ? 16 : 14
                spacing: article.desktop ? 14 : 20
                NetworkAvatar {
                    objectName: "newsAuthorAvatar"
                    visible: (article.story.avatar || "").length > 0
                    radius: article.desktop ? 22 : 18
                    url: article.story.avatar || ""
                    fallbackText: (article.story.author || "").charAt(0)
                    backgroundColor: Theme.surfaceVariantColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "newsAuthor"
                        Layout.fillWidth: true
                        text: "By " + (article.story.author || "")
                        textStyle: Theme.bodyMediumStyle.withWeight(600)
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "newsTime"
                        Layout.fillWidth: true
                        text: article.story.timeText || ""
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    }
                }
            }
        }
    }

    // ---- plain body: cover and description --------------------------------------------------
    Card {
        objectName: "newsPlainBody"
        visible: article.hasStory && !article.story.structured
        Layout.fillWidth: true
        Layout.topMargin: article.desktop ? 16 : 14
        ColumnLayout {
            width: parent.width
            spacing: article.desktop ? 16 : 14
            PictureBox {
                objectName: "newsCover"
                visible: (article.story.cover || "").length > 0
                Layout.fillWidth: true
                source: article.story.cover || ""
            }
            AppText {
                objectName: "newsDescription"
                Layout.fillWidth: true
                text: article.story.description || ""
                wrapMode: Text.Wrap
                textStyle: Theme.bodyLargeStyle.withLineHeight(1.7).withColor(Theme.alpha(Theme.onSurfaceColor, 88))
            }
        }
    }

    // ---- structured body: the video card, then the blocks in one card -------------------------
    Item {
        id: videoCard
        objectName: "newsVideoCard"
        visible: article.hasStory && article.story.structured === true && article.story.hasVideo === true
        Layout.fillWidth: true
        Layout.topMargin: article.desktop ? 16 : 14
        implicitHeight: videoPicture.implicitHeight
        PictureBox {
            id: videoPicture
            width: parent.width
            source: article.story.videoCover || ""
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: "\ue037" // play_arrow
            size: 64
            color: Theme.components.newsArticle.playMark
        }
        TapHandler { onTapped: article.videoRequested(article.story.videoUrl || "") }
    }
    Card {
        objectName: "newsBlocks"
        visible: article.hasStory && article.story.structured === true && blockRepeater.count > 0
        Layout.fillWidth: true
        Layout.topMargin: videoCard.visible ? 14 : (article.desktop ? 16 : 14)
        ColumnLayout {
            width: parent.width
            spacing: 0
            Repeater {
                id: blockRepeater
                model: article.hasStory && article.story.structured ? article.story.items : []
                delegate: Item {
                    id: block
                    required property var modelData
                    required property int index
                    objectName: "newsBlock-" + modelData.kind
                    Layout.fillWidth: true
                    Layout.topMargin: modelData.gapAbove
                    implicitHeight: modelData.kind === "image" ? picture.implicitHeight : words.implicitHeight
                    PictureBox {
                        id: picture
                        visible: block.modelData.kind === "image"
                        width: parent.width
                        source: block.modelData.kind === "image" ? block.modelData.picture : ""
                    }
                    AppText {
                        id: words
                        visible: block.modelData.kind !== "image"
                        width: parent.width
                        text: block.modelData.text || ""
                        wrapMode: Text.Wrap
                        textStyle: block.modelData.kind === "heading"
                                   ? Theme.titleLargeStyle.withWeight(800).withSize(article.desktop ? 24 : 19)
                                   : Theme.bodyLargeStyle.withLineHeight(1.7).withColor(Theme.alpha(Theme.onSurfaceColor, 224 / 255 * 100))
                    }
                }
            }
        }
    }

    // ---- the source page ----------------------------------------------------------------------
    SourceLink {
        objectName: "newsSource"
        visible: article.hasStory && (article.story.path || "").length > 0
        Layout.topMargin: article.desktop ? 20 : 24
    }

    component SourceLink: RowLayout {
        spacing: 8
        AppIcon { glyph: "\ue89e"; size: 20; color: Theme.primaryColor } // open_in_new
        AppText {
            text: qsTrId("community_original")
            textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(Theme.primaryColor)
        }
        TapHandler { onTapped: article.sourceRequested(article.story.path || "") }
    }

    // A card of the article: the surface colour, rounded, padded.
    component Card: Rectangle {
        default property alias content: inner.data
        radius: article.desktop ? 24 : 20
        color: Theme.alpha(Theme.surfaceVariantColor, 30)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        implicitHeight: inner.childrenRect.height + 2 * inner.anchors.margins
        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: article.desktop ? 22 : 16
        }
    }

    // A loading bar.
    component Bar: Rectangle {
        radius: 8
        color: Theme.alpha(Theme.surfaceVariantColor, 70)
    }

    // A server picture covering a rounded box (360 high on the desktop, 200 on a phone).
    component PictureBox: Rectangle {
        id: box
        property string source
        implicitHeight: article.desktop ? 360 : 200
        radius: article.desktop ? 24 : 20
        color: Theme.surfaceColor
        ServerPicture {
            anchors.fill: parent
            address: box.source
            cornerRadius: box.radius
            visible: status === ServerPicture.Ready
        }
    }
}
