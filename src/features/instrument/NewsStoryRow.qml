import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument

// One news story of the instrument: the cover (when it has one), the title,
// the description, the author and the story's time; a tap opens the story.
Rectangle {
    id: storyRow
    property var story: ({})
    readonly property string cover: story.cover_img || ""

    width: parent ? parent.width : 300
    implicitHeight: Math.max(layout.implicitHeight, cover.length > 0 ? 76 : 0) + 24
    radius: 18
    color: Theme.alpha(Theme.appCanvasColor, 30)

    InkOverlay { hovered: tap.hovered; pressed: tap.pressed; radius: 18 }
    RowLayout {
        id: layout
        x: 12
        width: parent.width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            visible: storyRow.cover.length > 0
            Layout.alignment: Qt.AlignTop
            implicitWidth: 76
            implicitHeight: 76
            radius: 14
            clip: true
            color: Theme.alpha(Theme.onSurfaceColor, 8)
            ServerPicture {
                id: coverImage
                anchors.fill: parent
                address: storyRow.cover
            }
            AppIcon {
                anchors.centerIn: parent
                visible: coverImage.status === ServerPicture.Error
                glyph: Glyphs.brokenImage
                size: 24
                color: Theme.outlineColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppText {
                Layout.fillWidth: true
                text: storyRow.story.title || ""
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                elide: Text.ElideRight
                textStyle: Theme.bodyMediumStyle.withWeight(700)
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 6
                visible: text.length > 0
                text: storyRow.story.description || ""
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                AppText {
                    Layout.fillWidth: true
                    text: storyRow.story.create_by || ""
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textStyle: Theme.labelSmallStyle.withWeight(600)
                }
                AppText {
                    text: storyRow.story.timeText || "--"
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
        }
    }
    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: InstrumentPages.openNewsStory(storyRow.story.id || "")
    }
}
