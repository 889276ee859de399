import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// One message of a chat room: the sender's avatar at the end of their run,
// in a group the sender's name, the content by kind (text with links and
// mention chips, picture, video cover, sticker, voice, contact or group
// card, shared post, or the error tip; a system message is a centred line
// alone), the quoted reply below it, and the
// time with the delivery mark: a clock while pending, a red mark when
// failed, the double tick once a private peer read it. The time row stands
// under the content inside the bubble, or for a picture, video or sticker
// on a dark pill over its bottom corner (the sender's side). A text under
// 10 characters is centred over it. The body is at most `maxBodyHeight`
// high: a longer content scrolls inside it. A long press or a
// right click opens the menu: copy (text), reply (only a message the
// server knows), delete.
//
// `row` holds the message's roles (a list delegate's model, or one row of
// ChatMessagesModel.rowAt); `preview` draws it as the reply preview does:
// no menu, no marks.
Item {
    id: bubble

    property var row: ({})
    property bool isGroup: false
    property bool preview: false
    // The room sets 30 % of its height.
    property real maxBodyHeight: 100000

    signal replyRequested(string serverId)
    signal deleteRequested(string messageId)
    signal copyRequested(string text)
    signal textTapped(string target)
    signal cardTapped(string cardId, bool cardIsGroup)
    signal voicePlayed(string messageId)
    signal mediaTapped(string messageId)
    signal avatarTapped(string senderId)

    readonly property bool self: bubble.row.isSelf === true
    readonly property string kind: bubble.row.kind !== undefined ? String(bubble.row.kind) : "text"
    readonly property bool showAvatar: bubble.preview || bubble.row.showAvatar === true
    readonly property real maxContentWidth: Math.min(bubble.width * 0.7, 520)

    objectName: "message_" + (bubble.row.messageId !== undefined ? bubble.row.messageId : "")
    implicitHeight: bubble.kind === "system" ? systemLine.implicitHeight + 16 : line.implicitHeight + 8
    implicitWidth: 300

    // A system message: its text centred, no bubble, menu, avatar or time.
    AppText {
        id: systemLine
        objectName: "messageSystemLine"
        visible: bubble.kind === "system"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
        text: visible && bubble.row.text !== undefined ? String(bubble.row.text) : ""
    }

    RowLayout {
        id: line
        visible: bubble.kind !== "system"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        layoutDirection: bubble.self && !bubble.preview ? Qt.RightToLeft : Qt.LeftToRight
        spacing: 8

        Item {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            Layout.alignment: Qt.AlignTop
            ChatAvatar {
                objectName: "messageAvatar"
                anchors.fill: parent
                visible: bubble.showAvatar
                size: 36
                url: bubble.row.avatarUrl !== undefined ? bubble.row.avatarUrl : ""
                initial: bubble.row.senderName ? String(bubble.row.senderName).charAt(0).toUpperCase() : "·"
                initialStyle: Theme.labelLargeStyle.withWeight(700)
                TapHandler {
                    enabled: bubble.showAvatar && !bubble.preview
                    onTapped: bubble.avatarTapped(String(bubble.row.senderId))
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            // Lets the column take the line's width, so that its rows align
            // to the avatar's side.
            Item { Layout.fillWidth: true; Layout.preferredHeight: 0 }

            AppText {
                objectName: "messageSender"
                Layout.alignment: bubble.self ? Qt.AlignRight : Qt.AlignLeft
                Layout.maximumWidth: bubble.maxContentWidth
                visible: bubble.isGroup && !bubble.self && bubble.showAvatar && text !== ""
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: bubble.row.senderName !== undefined ? bubble.row.senderName : ""
                elide: Text.ElideRight
            }

            // The body: the content on the painted bubble (a sticker stands
            // alone), inset 7 px and 17 px on the tail's side, with the time
            // row under it or, for media, on the pill over its corner.
            Item {
                id: body
                objectName: "messageBody"
                readonly property bool painted: bubble.kind !== "sticker"
                readonly property bool mirrored: bubble.self && !bubble.preview
                readonly property bool mediaLayout: bubble.kind === "image" || bubble.kind === "video"
                                                    || bubble.kind === "sticker"
                readonly property real insetX: body.painted ? 24 : 0
                readonly property real insetY: body.painted ? 14 : 0
                readonly property real statusHeight: statusRow.visible ? statusRow.implicitHeight + 3 : 0
                Layout.alignment: body.mirrored ? Qt.AlignRight : Qt.AlignLeft
                implicitWidth: Math.max(20, Math.max(content.implicitWidth,
                                                     statusRow.visible ? statusRow.implicitWidth : 0) + body.insetX)
                implicitHeight: Math.max(12, Math.min(bubble.maxBodyHeight,
                                                      content.implicitHeight + body.statusHeight + body.insetY))

                BubbleTailPainter {
                    objectName: "messageBubblePainter"
                    anchors.fill: parent
                    visible: body.painted
                    tail: bubble.showAvatar || bubble.row.hasError === true
                    mirrored: body.mirrored
                    color: bubble.preview ? Theme.surfaceVariantColor : Theme.scheme.primaryContainer
                }
                // The content; taller than the body allows, it scrolls.
                Flickable {
                    id: scroller
                    objectName: "messageScroller"
                    x: !body.painted ? 0 : body.mirrored ? 7 : 17
                    y: body.painted ? 7 : 0
                    width: Math.max(0, body.width - body.insetX)
                    height: Math.max(0, body.height - body.insetY - body.statusHeight)
                    contentWidth: width
                    contentHeight: content.implicitHeight
                    interactive: contentHeight > height + 1
                    clip: interactive
                    boundsBehavior: Flickable.StopAtBounds
                    Loader {
                        id: content
                        objectName: "messageContent"
                        width: scroller.width
                        sourceComponent: bubble.kind === "image" || bubble.kind === "video" ? pictureContent
                                       : bubble.kind === "sticker" ? stickerContent
                                       : bubble.kind === "voice" ? voiceContent
                                       : bubble.kind === "card" || bubble.kind === "post" ? cardContent
                                       : textContent
                    }
                }
                // Text layout: the time row under the content.
                StatusRow {
                    id: statusRow
                    objectName: "messageStatusRow"
                    visible: !bubble.preview && !body.mediaLayout
                    anchors.top: scroller.bottom
                    anchors.topMargin: 3
                    x: body.mirrored ? scroller.x + scroller.width - width : scroller.x
                }
                // Media layout: the same row on a pill over the bottom corner.
                Rectangle {
                    objectName: "messageTimePill"
                    visible: !bubble.preview && body.mediaLayout
                    anchors.bottom: scroller.bottom
                    anchors.bottomMargin: 6
                    x: body.mirrored ? scroller.x + scroller.width - width - 6 : scroller.x + 6
                    width: pillRow.implicitWidth + 12
                    height: pillRow.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.scheme.scrim, 40)
                    StatusRow {
                        id: pillRow
                        anchors.centerIn: parent
                        overMedia: true
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    enabled: !bubble.preview
                    onTapped: menu.popup()
                }
                TapHandler {
                    enabled: !bubble.preview
                    onLongPressed: menu.popup()
                }
            }

            Rectangle {
                objectName: "messageQuote"
                Layout.alignment: bubble.self && !bubble.preview ? Qt.AlignRight : Qt.AlignLeft
                Layout.maximumWidth: bubble.maxContentWidth
                visible: !bubble.preview && bubble.row.hasReply === true
                implicitWidth: quoteText.implicitWidth + 16
                implicitHeight: quoteText.implicitHeight + 10
                radius: 6
                color: Theme.surfaceVariantColor
                AppText {
                    id: quoteText
                    objectName: "messageQuoteText"
                    anchors.fill: parent
                    anchors.margins: 5
                    anchors.leftMargin: 8
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: (bubble.row.replySender ? bubble.row.replySender + ": " : "")
                          + (bubble.row.replyText !== undefined ? bubble.row.replyText : "")
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                }
            }

        }
    }

    Menu {
        id: menu
        MenuItem {
            objectName: "menuCopy"
            text: qsTrId("chat_menuCopy")
            visible: bubble.kind === "text"
            height: visible ? implicitHeight : 0
            onTriggered: bubble.copyRequested(String(bubble.row.text))
        }
        MenuItem {
            objectName: "menuReply"
            text: qsTrId("chat_menuReplay")
            visible: bubble.row.canReply === true
            height: visible ? implicitHeight : 0
            onTriggered: bubble.replyRequested(String(bubble.row.serverId))
        }
        MenuItem {
            objectName: "menuDelete"
            text: qsTrId("chat_menuDelete")
            onTriggered: bubble.deleteRequested(String(bubble.row.messageId))
        }
    }

    // The time and the delivery mark: a clock while pending, a red mark
    // when failed, the tick (double once a private peer read it) when sent;
    // white on a media pill.
    component StatusRow: Row {
        property bool overMedia: false
        // White (the theme's mark over pictures) on the pill.
        readonly property color ink: overMedia ? Theme.appColors.onTeal : Theme.onSurfaceVariantColor
        spacing: 4
        layoutDirection: Qt.LeftToRight
        AppText {
            objectName: "messageTime"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.labelSmallStyle.withColor(parent.ink)
            text: bubble.row.timeText !== undefined ? bubble.row.timeText : ""
        }
        AppIcon {
            objectName: "messagePending"
            anchors.verticalCenter: parent.verticalCenter
            visible: bubble.self && bubble.row.sendState === "pending"
            glyph: Glyphs.clock
            size: 13
            color: parent.ink
        }
        AppIcon {
            objectName: "messageFailed"
            anchors.verticalCenter: parent.verticalCenter
            visible: bubble.row.hasError === true
            glyph: Glyphs.error
            size: 14
            color: Theme.appColors.fall
        }
        AppIcon {
            objectName: "messageRead"
            anchors.verticalCenter: parent.verticalCenter
            visible: bubble.self && bubble.row.sendState === "sent" && !bubble.isGroup
            glyph: bubble.row.isRead === true ? Glyphs.doneAll : Glyphs.done
            size: 14
            color: bubble.row.isRead === true && !parent.overMedia ? Theme.primaryColor : parent.ink
        }
    }

    // ---- contents ----

    Component {
        id: textContent
        Item {
            readonly property bool errorTip: bubble.kind === "error"
            readonly property string shown: bubble.row.text !== undefined ? String(bubble.row.text) : ""
            implicitWidth: Math.min(bubble.maxContentWidth - 24, label.implicitWidth)
            implicitHeight: label.implicitHeight
            MentionLinkText {
                id: label
                objectName: "messageText"
                // The body's width: a short text is centred over the time row.
                width: parent.width
                // Short: under 10 characters (code points, so an emoji is one).
                horizontalAlignment: parent.shown.replace(/[\uDC00-\uDFFF]/g, "").length < 10 ? Text.AlignHCenter
                                                                                              : Text.AlignLeft
                mentionsEnabled: bubble.isGroup
                style: parent.errorTip ? Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                       : Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                text: parent.shown
                onTapped: (target) => bubble.textTapped(target)
            }
        }
    }

    Component {
        id: pictureContent
        Rectangle {
            implicitWidth: 180
            implicitHeight: 180
            radius: 10
            color: Theme.surfaceVariantColor
            clip: true
            // A video without a source is not tappable.
            TapHandler {
                enabled: !bubble.preview && (bubble.kind === "image" || bubble.row.mediaUrl !== "")
                onTapped: bubble.mediaTapped(String(bubble.row.messageId))
            }
            ServerPicture {
                objectName: "messagePicture"
                anchors.fill: parent
                cornerRadius: 10
                fillMode: ServerPicture.Crop
                address: bubble.row.pictureUrl !== undefined ? bubble.row.pictureUrl : ""
            }
            AppIcon {
                anchors.centerIn: parent
                visible: bubble.kind === "image" && bubble.row.uploading !== true
                         && (bubble.row.pictureUrl === undefined || bubble.row.pictureUrl === "")
                glyph: Glyphs.image
                size: 40
                color: Theme.onSurfaceVariantColor
            }
            AppIcon {
                anchors.centerIn: parent
                visible: bubble.kind === "video"
                glyph: Glyphs.videocam
                size: 40
                color: Theme.onSurfaceColor
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                visible: bubble.row.uploading === true
                color: Theme.alpha(Theme.scaffoldBackground, 55)
                AppText {
                    objectName: "messageUploadProgress"
                    anchors.centerIn: parent
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: (bubble.row.uploadProgress !== undefined ? bubble.row.uploadProgress : 0) + "%"
                }
            }
        }
    }

    Component {
        id: stickerContent
        ServerPicture {
            objectName: "messageSticker"
            width: 100
            height: 100
            fillMode: ServerPicture.Fit
            address: bubble.row.pictureUrl !== undefined ? bubble.row.pictureUrl : ""
        }
    }

    Component {
        id: voiceContent
        Row {
            spacing: 6
            layoutDirection: bubble.self && !bubble.preview ? Qt.RightToLeft : Qt.LeftToRight
            VoiceMessageBubble {
                source: bubble.row.mediaUrl !== undefined ? bubble.row.mediaUrl : ""
                seconds: bubble.row.voiceSeconds !== undefined ? bubble.row.voiceSeconds : 0
                face: bubble.preview ? Theme.surfaceVariantColor : Theme.scheme.primaryContainer
                onPlayed: bubble.voicePlayed(String(bubble.row.messageId))
            }
            Rectangle {
                objectName: "messageVoiceUnheard"
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                visible: !bubble.self && bubble.row.isReadVoice !== true && !bubble.preview
                color: Theme.appColors.fall
            }
        }
    }

    // A contact or group card: its title, a line, the avatar and name with
    // a chevron; a shared post: its title, a line, the author's avatar, name
    // and the post's text, and its cover at the end.
    Component {
        id: cardContent
        Rectangle {
            id: card
            readonly property bool post: bubble.kind === "post"
            implicitWidth: Math.min(bubble.maxContentWidth - 24, post ? 300 : 240)
            implicitHeight: cardColumn.implicitHeight + 20
            radius: 12
            color: Theme.surfaceColor
            border.width: 1
            border.color: Theme.outlineVariantColor
            Tappable {
                anchors.fill: parent
                enabled: bubble.kind === "card" && !bubble.preview
                onClicked: bubble.cardTapped(String(bubble.row.cardId), bubble.row.cardIsGroup === true)
            }
            ColumnLayout {
                id: cardColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                spacing: 6
                AppText {
                    objectName: "messageCardTitle"
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: card.post ? qsTrId("chat_communityDynamics")
                          : bubble.row.cardIsGroup === true ? qsTrId("chat_groupContactCard")
                                                            : qsTrId("chat_privateContactCard")
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariantColor }
                RowLayout {
                    spacing: 10
                    ChatAvatar {
                        Layout.alignment: Qt.AlignTop
                        size: 36
                        cornerRadius: bubble.row.cardIsGroup === true ? 8 : -1
                        url: bubble.row.pictureUrl !== undefined ? bubble.row.pictureUrl : ""
                        initial: bubble.row.cardName ? String(bubble.row.cardName).charAt(0).toUpperCase() : "?"
                        initialStyle: Theme.labelLargeStyle.withWeight(700)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 2
                        AppText {
                            objectName: "messageCardName"
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withWeight(700)
                            text: bubble.row.cardName !== undefined ? bubble.row.cardName : ""
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        AppText {
                            objectName: "messageCardText"
                            Layout.fillWidth: true
                            visible: card.post
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: bubble.row.cardText !== undefined ? bubble.row.cardText : ""
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 3
                        }
                    }
                    AppIcon {
                        visible: !card.post
                        glyph: Glyphs.chevronRight
                        size: 18
                        color: Theme.onSurfaceVariantColor
                    }
                    Rectangle {
                        visible: card.post
                        Layout.preferredWidth: 80
                        Layout.preferredHeight: 80
                        radius: 8
                        color: Theme.surfaceVariantColor
                        ServerPicture {
                            objectName: "messageCardCover"
                            anchors.fill: parent
                            cornerRadius: 8
                            fillMode: ServerPicture.Crop
                            address: bubble.row.cardCover !== undefined ? bubble.row.cardCover : ""
                        }
                    }
                }
            }
        }
    }
}
