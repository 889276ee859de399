import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The bottom of a chat room: the attachment toggle, the text field (or, in
// voice mode, the hold-to-talk button), the emoji toggle and the send
// button while there is text, else the voice toggle. Below it the emoji and
// sticker panel or the attachment panel, each built when it first opens;
// above it, while the talk button is held, the recording overlay (slide
// more than 20 above the button and release to cancel). The text and the
// recording live in the room's controller; every action is a call into it.
Rectangle {
    id: bar
    objectName: "chatInputBar"

    property ChatRoomController controller
    property bool emojiPanelOpen: false
    property bool attachmentPanelOpen: false
    property bool voiceMode: false
    property bool inCancelZone: false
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
        bar.voiceMode = false
        bar.attachmentPanelOpen = !bar.attachmentPanelOpen
    }
    function toggleVoiceMode() {
        bar.emojiPanelOpen = false
        bar.attachmentPanelOpen = false
        bar.voiceMode = !bar.voiceMode
        if (bar.controller)
            bar.controller.startSwitchVoiceInput(bar.voiceMode)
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
                id: talk
                objectName: "inputTalk"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: bar.voiceMode
                radius: 20
                color: talkArea.pressed ? Theme.surfaceVariantColor : Theme.backgroundColor
                border.width: 1
                border.color: Theme.outlineVariantColor
                AppText {
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(600)
                    text: qsTrId("chat_micro")
                }
                MouseArea {
                    id: talkArea
                    anchors.fill: parent
                    onPressed: {
                        bar.inCancelZone = false
                        bar.controller.startRecording()
                    }
                    onPositionChanged: (mouse) => bar.inCancelZone = mouse.y < -20
                    onReleased: {
                        bar.controller.startFinishRecording(bar.inCancelZone)
                        bar.inCancelZone = false
                    }
                    onCanceled: {
                        bar.controller.startFinishRecording(bar.inCancelZone)
                        bar.inCancelZone = false
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !bar.voiceMode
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
                visible: bar.controller !== null && bar.controller.hasText && !bar.voiceMode
                glyph: Glyphs.forward
                filled: true
                onClicked: bar.controller.startSendText()
            }
            RoundTool {
                objectName: "inputVoice"
                visible: bar.controller !== null && (!bar.controller.hasText || bar.voiceMode)
                label: bar.voiceMode ? "⌨" : "🎤"
                active: bar.voiceMode
                onClicked: bar.toggleVoiceMode()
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
                        ServerPicture {
                            anchors.centerIn: parent
                            width: 60
                            height: 60
                            fillMode: ServerPicture.Fit
                            address: stickerCell.modelData.url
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
                AttachmentEntry {
                    objectName: "attachPhoto"
                    glyph: Glyphs.photoLibrary
                    label: qsTrId("chat_photo")
                    onClicked: {
                        bar.attachmentPanelOpen = false
                        bar.controller.startSendFromAlbum()
                    }
                }
                // Off on a machine without a camera.
                AttachmentEntry {
                    objectName: "attachCamera"
                    glyph: Glyphs.photoCamera
                    label: qsTrId("chat_camera")
                    enabled: bar.controller !== null && bar.controller.cameraAvailable
                    onClicked: {
                        bar.attachmentPanelOpen = false
                        bar.controller.startSendFromCamera()
                    }
                }
                AttachmentEntry {
                    objectName: "attachContact"
                    glyph: Glyphs.contacts
                    label: qsTrId("chat_contact")
                    enabled: bar.controller !== null
                    onClicked: {
                        bar.attachmentPanelOpen = false
                        cardPicker.open()
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    // ---- the recording overlay ----
    Rectangle {
        id: overlay
        objectName: "recordingOverlay"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.top
        height: overlayColumn.implicitHeight + 60
        visible: bar.controller !== null && bar.controller.recording
        color: Theme.alpha(Theme.scaffoldBackground, 96)
        readonly property color fall: Theme.appColors.fall
        Column {
            id: overlayColumn
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: Math.min(parent.width - 32, 420)
            spacing: 10
            AppText {
                objectName: "recordingTip"
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: Theme.bodyMediumStyle.withColor(bar.inCancelZone ? overlay.fall : Theme.onSurfaceColor)
                text: bar.inCancelZone ? qsTrId("chat_releaseCancel") : qsTrId("chat_cancelOrSendTip")
            }
            AppIcon {
                objectName: "recordingCancelMark"
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: Glyphs.close
                size: bar.inCancelZone ? 48 : 32
                color: bar.inCancelZone ? overlay.fall : Theme.onSurfaceVariantColor
                Behavior on size { NumberAnimation { duration: 160 } }
            }
            Item { width: 1; height: 10 }
            Rectangle {
                width: parent.width
                height: 44
                radius: 10
                color: overlay.fall
                AppText {
                    objectName: "recordingSeconds"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                    text: bar.controller ? bar.controller.recordSeconds + "\u2033" : ""
                }
                Row {
                    id: levelBars
                    objectName: "recordingWave"
                    anchors.centerIn: parent
                    height: 25
                    spacing: 3
                    // The wave's amplitude: min(level / 10, 1).
                    readonly property real amplitude: bar.controller ? Math.min(bar.controller.recordLevel / 10, 1) : 0
                    Repeater {
                        model: 24
                        delegate: Rectangle {
                            id: levelBar
                            required property int index
                            width: 3
                            radius: 1.5
                            anchors.verticalCenter: parent.verticalCenter
                            height: Math.max(2, 25 * levelBars.amplitude * (0.35 + 0.65 * Math.abs(Math.sin(levelBar.index * 0.9))))
                            color: Theme.onPrimaryColor
                            Behavior on height { NumberAnimation { duration: 150 } }
                        }
                    }
                }
            }
        }
    }

    ContactCardPicker {
        id: cardPicker
        controller: bar.controller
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
