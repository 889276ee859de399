import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The bottom of a chat room: the attachment toggle, the text field, the
// emoji toggle and the send button (shown while there is text). Below it
// the emoji and sticker panel or the attachment panel, each built when it
// first opens. The text lives in the room's controller; every action is a
// call into it.
Rectangle {
    id: bar
    objectName: "chatInputBar"

    property ChatRoomController controller
    property bool emojiPanelOpen: false
    property bool attachmentPanelOpen: false
    property int emojiTab: 0
    readonly property alias selectionStart: field.selectionStart
    readonly property alias selectionEnd: field.selectionEnd

    // The emoji the panel offers, inserted at the cursor.
    readonly property var emoji: ["😀", "😂", "😊", "😍", "😎", "🤔", "😢", "😡", "👍", "👎", "👏", "🙏",
                                  "🔥", "🚀", "💰", "📈", "📉", "✅", "❌", "🎉", "💡", "⏰", "🤝", "👀"]

    function toggleEmojiPanel() {
        bar.attachmentPanelOpen = false
        if (bar.emojiPanelOpen) {
            bar.emojiPanelOpen = false
            field.forceActiveFocus()
        } else {
            bar.emojiPanelOpen = true
            field.focus = false
        }
    }
    function toggleAttachmentPanel() {
        bar.emojiPanelOpen = false
        bar.attachmentPanelOpen = !bar.attachmentPanelOpen
    }

    implicitHeight: column.implicitHeight
    color: Theme.surfaceColor

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.outlineVariantColor
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 6

            RoundTool {
                objectName: "inputAttach"
                glyph: Glyphs.add
                active: bar.attachmentPanelOpen
                onClicked: bar.toggleAttachmentPanel()
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(120, Math.max(40, field.implicitHeight))
                radius: 20
                color: Theme.backgroundColor
                border.width: 1
                border.color: field.activeFocus ? Theme.primaryColor : Theme.outlineVariantColor
                Flickable {
                    id: flick
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    contentHeight: field.implicitHeight
                    clip: true
                    TextArea.flickable: TextArea {
                        id: field
                        objectName: "inputField"
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        background: null
                        leftPadding: 0
                        rightPadding: 0
                        topPadding: 10
                        bottomPadding: 10
                        text: bar.controller ? bar.controller.text : ""
                        onTextChanged: {
                            if (bar.controller && bar.controller.text !== field.text)
                                bar.controller.text = field.text
                        }
                        onActiveFocusChanged: if (activeFocus) { bar.emojiPanelOpen = false; bar.attachmentPanelOpen = false }
                        Keys.onReturnPressed: (event) => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false
                            } else if (bar.controller) {
                                bar.controller.startSendText()
                            }
                        }
                        Connections {
                            target: bar.controller
                            function onCursorPositionChanged() {
                                field.cursorPosition = Math.min(bar.controller.cursorPosition, field.length)
                            }
                        }
                    }
                }
            }
            RoundTool {
                objectName: "inputEmoji"
                label: "😀"
                active: bar.emojiPanelOpen
                onClicked: bar.toggleEmojiPanel()
            }
            RoundTool {
                objectName: "inputSend"
                visible: bar.controller !== null && bar.controller.hasText
                glyph: Glyphs.forward
                filled: true
                onClicked: bar.controller.startSendText()
            }
        }

        // ---- emoji and stickers ----
        Loader {
            objectName: "emojiPanel"
            Layout.fillWidth: true
            Layout.preferredHeight: bar.emojiPanelOpen ? 240 : 0
            visible: bar.emojiPanelOpen
            active: bar.emojiPanelOpen
            sourceComponent: ColumnLayout {
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    spacing: 4
                    TabChip { label: "😀"; chosen: bar.emojiTab === 0; onClicked: bar.emojiTab = 0 }
                    TabChip {
                        objectName: "stickerTab"
                        label: "★"
                        chosen: bar.emojiTab === 1
                        onClicked: bar.emojiTab = 1
                    }
                }
                GridView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 8
                    clip: true
                    visible: bar.emojiTab === 0
                    cellWidth: 44
                    cellHeight: 44
                    model: bar.emoji
                    delegate: Tappable {
                        id: emojiCell
                        required property string modelData
                        width: 44
                        height: 44
                        onClicked: bar.controller.insertAtCursor(emojiCell.modelData, field.selectionStart, field.selectionEnd)
                        AppText { anchors.centerIn: parent; textStyle: Theme.titleLargeStyle; text: emojiCell.modelData }
                    }
                }
                GridView {
                    objectName: "stickerGrid"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 8
                    clip: true
                    visible: bar.emojiTab === 1
                    cellWidth: 76
                    cellHeight: 76
                    model: bar.controller ? bar.controller.stickers() : []
                    delegate: Tappable {
                        id: stickerCell
                        required property var modelData
                        objectName: "sticker_" + stickerCell.modelData.name
                        width: 76
                        height: 76
                        onClicked: bar.controller.startSendSticker(stickerCell.modelData.name)
                        Image {
                            anchors.centerIn: parent
                            width: 60
                            height: 60
                            sourceSize: Qt.size(60, 60)
                            source: stickerCell.modelData.url
                        }
                    }
                }
            }
        }

        // ---- attachments ----
        Loader {
            objectName: "attachmentPanel"
            Layout.fillWidth: true
            Layout.preferredHeight: bar.attachmentPanelOpen ? 110 : 0
            visible: bar.attachmentPanelOpen
            active: bar.attachmentPanelOpen
            sourceComponent: RowLayout {
                spacing: 24
                Item { Layout.preferredWidth: 4 }
                AttachmentEntry { glyph: Glyphs.photoLibrary; label: qsTrId("chat_photo"); enabled: false }
                AttachmentEntry { glyph: Glyphs.videocam; label: qsTrId("chat_camera"); enabled: false }
                AttachmentEntry { glyph: Glyphs.contacts; label: qsTrId("chat_contact"); enabled: false }
                Item { Layout.fillWidth: true }
            }
        }
    }

    component RoundTool: Tappable {
        id: tool
        property string glyph
        property string label
        property bool active: false
        property bool filled: false
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: tool.filled ? Theme.primaryColor : (tool.active ? Theme.surfaceVariantColor : "transparent")
        }
        AppIcon {
            anchors.centerIn: parent
            visible: tool.label === ""
            glyph: tool.glyph
            size: 22
            color: tool.filled ? Theme.onPrimaryColor : Theme.onSurfaceColor
        }
        AppText {
            anchors.centerIn: parent
            visible: tool.label !== ""
            textStyle: Theme.titleMediumStyle
            text: tool.label
        }
    }

    component TabChip: Tappable {
        id: chip
        property string label
        property bool chosen: false
        width: 48
        height: 36
        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            radius: 8
            color: chip.chosen ? Theme.surfaceVariantColor : "transparent"
        }
        AppText { anchors.centerIn: parent; textStyle: Theme.titleMediumStyle; text: chip.label }
    }

    component AttachmentEntry: Tappable {
        id: entry
        property string glyph
        property string label
        Layout.preferredWidth: 64
        Layout.preferredHeight: 84
        opacity: entry.enabled ? 1 : 0.4
        Column {
            anchors.centerIn: parent
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 52
                height: 52
                radius: 14
                color: Theme.surfaceVariantColor
                AppIcon { anchors.centerIn: parent; glyph: entry.glyph; size: 26; color: Theme.onSurfaceColor }
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: Theme.labelSmallStyle
                text: entry.label
            }
        }
    }
}
