import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// One conversation of the compact list: the avatar (with a pin mark when
// pinned), the name above the preview, and at the right the delivery mark
// and the time above the mute mark, or the mention mark and the unread
// badge. Dragged to the left it shows three actions: Delete, pin and mute;
// choosing one closes the row first. The row closes when the list scrolls.
T.SwipeDelegate {
    id: tile

    required property int index
    required property string channelId
    required property string displayName
    required property string avatarUrl
    required property string initial
    required property bool pinned
    required property bool muted
    required property string timeText
    required property string previewText
    required property string previewKind
    required property int ownReadState
    required property bool failed
    required property string badgeText
    required property bool mentionPending

    signal openRequested()
    signal deleteRequested()
    signal pinRequested()
    signal muteRequested()

    readonly property real actionWidth: DesignSize.byWidth(80)

    objectName: "conversationTile_" + channelId
    implicitWidth: ListView.view ? ListView.view.width : 393
    implicitHeight: contentItem.implicitHeight
    padding: 0

    onClicked: {
        if (tile.swipe.position === 0)
            tile.openRequested()
        else
            tile.swipe.close()
    }

    swipe.transition: Transition {
        NumberAnimation { property: "position"; duration: 400; easing.type: Easing.OutQuart }
    }

    Connections {
        target: tile.ListView.view
        function onMovementStarted() { tile.swipe.close() }
    }

    function choose(action) {
        tile.swipe.close()
        action()
    }

    background: Rectangle {
        color: tile.pressed ? Theme.alpha(Theme.onSurfaceColor, 6) : Theme.surfaceColor
    }

    swipe.right: Row {
        anchors.right: parent.right
        height: parent.height
        SwipeAction {
            objectName: "swipeDelete"
            fill: Theme.components.chat.deleteAction
            glyph: Glyphs.deleteItem
            label: qsTrId("Delete")
            onClicked: tile.choose(tile.deleteRequested)
        }
        SwipeAction {
            objectName: "swipePin"
            fill: Theme.components.chat.swipeAction
            glyph: Glyphs.pin
            label: tile.pinned ? qsTrId("UnFixed") : qsTrId("Fixed")
            onClicked: tile.choose(tile.pinRequested)
        }
        SwipeAction {
            objectName: "swipeMute"
            fill: Theme.components.chat.swipeAction
            glyph: Glyphs.notificationsOff
            label: tile.muted ? qsTrId("UnMute") : qsTrId("Mute")
            onClicked: tile.choose(tile.muteRequested)
        }
    }

    component SwipeAction: Tappable {
        id: action
        property color fill
        property string glyph
        property string label
        width: tile.actionWidth
        height: tile.height
        Rectangle { anchors.fill: parent; color: action.fill }
        Column {
            anchors.centerIn: parent
            spacing: 4
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: action.glyph
                size: 20
                color: Theme.components.chat.onAction
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: Theme.labelLargeStyle.withSize(14).withColor(Theme.components.chat.onAction)
                text: action.label
            }
        }
    }

    contentItem: TileContent {}

    component TileContent: Item {
        implicitHeight: row.implicitHeight + 2 * DesignSize.byHeight(8)

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: DesignSize.byWidth(20)
            anchors.rightMargin: DesignSize.byWidth(20)
            anchors.topMargin: DesignSize.byHeight(8)
            anchors.bottomMargin: DesignSize.byHeight(8)
            spacing: DesignSize.byWidth(12)

            Item {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: avatar.width
                implicitHeight: avatar.height
                ChatAvatar {
                    id: avatar
                    size: DesignSize.bySmaller(50)
                    url: tile.avatarUrl
                    initial: tile.initial
                }
                Rectangle {
                    objectName: "pinMark"
                    visible: tile.pinned
                    width: 18
                    height: 18
                    radius: 9
                    x: -3
                    y: -3
                    color: Theme.primaryColor
                    AppIcon {
                        anchors.centerIn: parent
                        glyph: Glyphs.pin
                        size: 12
                        color: Theme.onPrimaryColor
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4
                AppText {
                    objectName: "tileName"
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: tile.displayName
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5
                    AppIcon {
                        visible: tile.previewKind !== ""
                        glyph: tile.previewKind === "video" ? Glyphs.videocam : Glyphs.image
                        size: 20
                        color: Theme.onSurfaceVariantColor
                    }
                    AppText {
                        objectName: "tilePreview"
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: tile.previewText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 6
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 4
                    AppIcon {
                        objectName: "deliveryMark"
                        visible: tile.failed || tile.ownReadState >= 0
                        glyph: tile.failed ? Glyphs.error : tile.ownReadState === 1 ? Glyphs.doneAll : Glyphs.done
                        size: 16
                        color: tile.failed ? Theme.themeErrorColor : Theme.primaryColor
                    }
                    AppText {
                        objectName: "tileTime"
                        textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                        text: tile.timeText
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 4
                    AppIcon {
                        objectName: "muteMark"
                        visible: tile.muted
                        glyph: Glyphs.notificationsOff
                        size: 16
                        color: Theme.onSurfaceVariantColor
                    }
                    AppText {
                        objectName: "mentionMark"
                        visible: !tile.muted && tile.mentionPending
                        textStyle: Theme.labelLargeStyle.withSize(15).withWeight(700).withColor(Theme.primaryColor)
                        text: "@"
                    }
                    ChatCountBadge {
                        objectName: "tileBadge"
                        visible: !tile.muted && text !== ""
                        text: tile.badgeText
                    }
                }
            }
        }
    }
}
