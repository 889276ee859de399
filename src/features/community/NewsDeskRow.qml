import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One story of the News Desk's list (a newsStoryRow map): its cover as a
// 74 x 74 picture when it has one, the title and the description (two
// lines each) and a line with the author and the time. The selected row is
// tinted with the primary colour and lifted by a soft shadow.
Item {
    id: row
    property var story: ({})
    property bool selected: false
    signal tapped()

    readonly property string cover: story.cover || ""

    implicitHeight: layout.implicitHeight + 24

    BoxShadow {
        target: card
        color: row.selected ? Theme.alpha(Theme.primaryColor, 18) : "transparent"
        offsetY: 6
        blur: 16
    }
    Rectangle {
        id: card
        objectName: "newsDeskRowCard"
        anchors.fill: parent
        radius: 18
        color: row.selected ? Theme.alpha(Theme.primaryColor, 10) : Theme.alpha(Theme.surfaceColor, 70)
        border.width: 1
        border.color: row.selected ? Theme.alpha(Theme.primaryColor, 45) : Theme.alpha(Theme.outlineVariantColor, 22)
        InkOverlay { hovered: tap.hovered; pressed: tap.pressed }
    }
    RowLayout {
        id: layout
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10
        Rectangle {
            objectName: "newsDeskRowCover"
            visible: row.cover.length > 0
            Layout.alignment: Qt.AlignTop
            implicitWidth: 74
            implicitHeight: 74
            radius: 14
            clip: true
            color: Theme.alpha(Theme.onSurfaceColor, 8)
            ServerPicture {
                id: picture
                anchors.fill: parent
                address: row.cover
                cornerRadius: parent.radius
            }
            AppIcon {
                anchors.centerIn: parent
                visible: picture.status === ServerPicture.Error
                glyph: Glyphs.brokenImage
                size: 22
                color: Theme.outlineColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 0
            AppText {
                objectName: "newsDeskRowTitle"
                Layout.fillWidth: true
                text: row.story.title || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.bodyMediumStyle.withWeight(700)
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 6
                visible: text.length > 0
                text: row.story.description || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 6
                AppText {
                    Layout.fillWidth: true
                    text: row.story.author || ""
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textStyle: Theme.labelSmallStyle.withWeight(600)
                }
                AppText {
                    text: row.story.timeText || ""
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
        }
    }
    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
