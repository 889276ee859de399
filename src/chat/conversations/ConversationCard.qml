import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// One conversation of the desktop rail: the avatar (a rounded square),
// the name with the time beside it, the preview, and a line of chips
// (Direct or Group, Pinned, Mute, "@") with the unread badge at the far
// right. A click selects it, a double click opens it.
Item {
    id: card

    required property int index
    required property string channelId
    required property string displayName
    required property string avatarUrl
    required property string initial
    required property bool isGroup
    required property bool pinned
    required property bool muted
    required property string timeText
    required property string previewText
    required property string badgeText
    required property bool mentionPending
    property bool selected: false

    signal selectRequested()
    signal openRequested()

    objectName: "conversationCard_" + channelId
    implicitWidth: ListView.view ? ListView.view.width : 320
    implicitHeight: content.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: card.selected ? Theme.alpha(Theme.primaryColor, 14)
                             : mouse.containsMouse ? Theme.alpha(Theme.onSurfaceColor, 5) : "transparent"
        border.width: 1
        border.color: card.selected ? Theme.primaryColor : Theme.alpha(Theme.outlineVariantColor, 14)
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: card.selectRequested()
        onDoubleClicked: card.openRequested()
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ChatAvatar {
            Layout.alignment: Qt.AlignTop
            size: 44
            cornerRadius: 14
            url: card.avatarUrl
            initial: card.initial
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "cardName"
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: card.displayName
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "cardTime"
                    Layout.alignment: Qt.AlignTop
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: card.timeText
                }
            }
            AppText {
                objectName: "cardPreview"
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: card.previewText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                ChatChip { text: card.isGroup ? "Group" : "Direct" }
                ChatChip { visible: card.pinned; text: "Pinned"; accent: true }
                ChatChip { visible: card.muted; text: "Mute" }
                ChatChip { objectName: "cardMention"; visible: card.mentionPending; text: "@"; accent: true }
                Item { Layout.fillWidth: true }
                ChatCountBadge { objectName: "cardBadge"; text: card.badgeText }
            }
        }
    }
}
