import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// One conversation: a header (back with the chat unread total, the name
// with its mute and pin marks, the contact's avatar leading to their page),
// the messages newest at the bottom, and below them the reply preview, the
// group's mention picker and the input bar. At desktop width a panel of the
// contact stands beside the conversation.
//
// The controller is the route's (one per opening); everything shown is
// read from it.
Item {
    id: page
    objectName: "chatRoomPage"

    property ChatRoomController controller: AppNavigator.controllerOf(page) as ChatRoomController
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool wide: page.width > 600
    readonly property string initial: page.controller && page.controller.title !== ""
                                      ? page.controller.title.charAt(0).toUpperCase() : "?"

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- header ----
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            color: Theme.surfaceColor

            Tappable {
                id: back
                objectName: "roomBack"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: page.wide ? 160 : 64
                onClicked: AppNavigator.closePage(page)
                RowLayout {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    AppIcon { glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
                    ChatCountBadge {
                        objectName: "roomUnreadBadge"
                        text: page.controller ? page.controller.unreadBadgeText : ""
                    }
                }
            }
            TypingIndicator {
                anchors.centerIn: parent
                visible: page.controller !== null && page.controller.peerTyping
            }
            Row {
                id: titleRow
                anchors.centerIn: parent
                visible: page.controller === null || !page.controller.peerTyping
                readonly property real room: parent.width - 2 * back.width - 8
                spacing: 6
                AppText {
                    id: titleText
                    objectName: "roomTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(titleText.implicitWidth, titleRow.room - 2 * 22)
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: page.controller ? page.controller.title : ""
                    elide: Text.ElideRight
                }
                AppIcon {
                    objectName: "roomMuteMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.controller !== null && page.controller.isMute
                    glyph: Glyphs.notificationsOff
                    size: 16
                    color: Theme.onSurfaceVariantColor
                }
                AppIcon {
                    objectName: "roomPinMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.controller !== null && page.controller.isFixedTop
                    glyph: Glyphs.pin
                    size: 16
                    color: Theme.onSurfaceVariantColor
                }
            }
            Tappable {
                objectName: "roomAvatarButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                onClicked: if (page.controller) page.controller.openContactPage()
                ChatAvatar {
                    anchors.fill: parent
                    size: 36
                    url: page.controller ? page.controller.avatarUrl : ""
                    initial: page.initial
                    initialStyle: Theme.labelLargeStyle.withWeight(700)
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.outlineVariantColor
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: list
                        objectName: "roomMessages"
                        anchors.fill: parent
                        anchors.leftMargin: page.desktop ? 24 : 0
                        anchors.rightMargin: page.desktop ? 24 : 0
                        clip: true
                        verticalLayoutDirection: ListView.BottomToTop
                        boundsBehavior: Flickable.StopAtBounds
                        spacing: 4
                        model: page.controller ? page.controller.messages : null
                        ScrollBar.vertical: ScrollBar {}

                        // Distance from the newest message (the bottom end).
                        readonly property real fromNewest: Math.max(0, list.contentHeight + list.originY - list.height - list.contentY)
                        readonly property bool nearOldest: list.contentY - list.originY < 40
                        property bool jumpShown: list.fromNewest > 100

                        function checkOlder() {
                            if (page.controller && list.count > 0 && (list.nearOldest || list.contentHeight < list.height))
                                page.controller.startLoadOlder()
                        }
                        // Kept at the newest message while the user has not
                        // scrolled away, whatever changes the list's height
                        // (the reply preview, the picker, the keyboard).
                        property bool followNewest: true
                        function keepNewest() {
                            if (list.followNewest)
                                list.positionViewAtBeginning()
                        }
                        onContentYChanged: {
                            if (list.moving) {
                                list.forceActiveFocus()
                                list.followNewest = list.fromNewest < 4
                            }
                            list.checkOlder()
                        }
                        onMovementEnded: list.followNewest = list.fromNewest < 4
                        onHeightChanged: Qt.callLater(list.keepNewest)
                        onContentHeightChanged: Qt.callLater(list.keepNewest)
                        onCountChanged: Qt.callLater(list.checkOlder)
                        // Opened at the newest message.
                        Component.onCompleted: list.positionViewAtBeginning()
                        Connections {
                            target: list.model
                            function onModelReset() { list.positionViewAtBeginning() }
                        }

                        header: Item { width: 1; height: 8 }
                        footer: Item { width: 1; height: 8 }
                        delegate: MessageBubble {
                            required property var model
                            row: model
                            width: list.width
                            maxBodyHeight: page.height * 0.3
                            isGroup: page.controller !== null && page.controller.isGroup
                            onReplyRequested: (serverId) => page.controller.startReply(serverId)
                            onDeleteRequested: (messageId) => page.controller.startDelete(messageId)
                            onCopyRequested: (text) => page.controller.copyText(text)
                            onTextTapped: (target) => page.controller.openTextTarget(target)
                            onCardTapped: (cardId, cardIsGroup) => page.controller.openCard(cardId, cardIsGroup)
                            onVoicePlayed: (messageId) => page.controller.startMarkVoicePlayed(messageId)
                            onMediaTapped: (messageId) => page.controller.openMedia(messageId)
                            onAvatarTapped: (senderId) => page.controller.openSender(senderId)
                        }
                    }

                    ProgressRing {
                        objectName: "roomLoadingOlder"
                        anchors.top: parent.top
                        anchors.topMargin: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 20
                        height: 20
                        strokeWidth: 2
                        visible: page.controller !== null && page.controller.loadingOlder
                    }

                    Rectangle {
                        id: jump
                        objectName: "roomJumpToLatest"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 16
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.surfaceColor
                        border.width: 1
                        border.color: Theme.outlineVariantColor
                        opacity: list.jumpShown ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.arrowDown; size: 22; color: Theme.primaryColor }
                        Tappable {
                            anchors.fill: parent
                            onClicked: {
                                list.followNewest = true
                                scrollToLatest.start()
                            }
                        }
                    }
                    NumberAnimation {
                        id: scrollToLatest
                        target: list
                        property: "contentY"
                        to: list.contentHeight + list.originY - list.height
                        duration: 800
                        easing.type: Easing.Bezier
                        easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1]
                    }
                    Connections {
                        target: page.controller
                        function onMessageSent() {
                            list.followNewest = true
                            list.positionViewAtBeginning()
                        }
                    }

                    AppText {
                        objectName: "roomEmpty"
                        anchors.centerIn: parent
                        visible: page.controller !== null && page.controller.loaded && list.count === 0
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: page.controller && !page.controller.found ? qsTrId("Empty") : ""
                    }
                }

                // ---- reply preview ----
                Rectangle {
                    objectName: "roomReplyPreview"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(250, replyColumn.implicitHeight + 20)
                    visible: page.controller !== null && page.controller.hasReplyTarget
                    color: Theme.surfaceColor
                    Flickable {
                        anchors.fill: parent
                        anchors.margins: 10
                        // The column takes the pane's width (left unset, its
                        // width was its own children's: 0, and the quoted
                        // bubble drew no wider than its tail).
                        contentWidth: width
                        contentHeight: replyColumn.implicitHeight
                        clip: true
                        Column {
                            id: replyColumn
                            width: parent.width
                            spacing: 6
                            RowLayout {
                                width: parent.width
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.labelLargeStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: qsTrId("chat_replayMessage")
                                }
                                Tappable {
                                    objectName: "roomReplyClose"
                                    Layout.preferredWidth: 28
                                    Layout.preferredHeight: 28
                                    onClicked: page.controller.clearReplyTarget()
                                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.close; size: 20; color: Theme.appColors.fall }
                                }
                            }
                            Loader {
                                width: parent.width
                                // Made once the pane has its width: a bubble
                                // laid out at width 0 keeps its text's
                                // one-letter width.
                                active: page.controller !== null && page.controller.hasReplyTarget && width > 0
                                sourceComponent: MessageBubble {
                                    preview: true
                                    isGroup: page.controller.isGroup
                                    row: page.controller.replyPreview
                                }
                            }
                        }
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.outlineVariantColor
                    }
                }

                // ---- mention picker ----
                Rectangle {
                    objectName: "roomMentionPicker"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 250
                    visible: page.controller !== null && page.controller.mentionTrigger
                    color: Theme.surfaceColor
                    ListView {
                        anchors.fill: parent
                        clip: true
                        model: page.controller ? page.controller.groupRoster : []
                        delegate: Item {
                            id: member
                            required property var modelData
                            width: ListView.view.width
                            height: member.modelData.hasProfile ? 52 : 0
                            visible: member.modelData.hasProfile
                            objectName: "mentionCandidate_" + member.modelData.userId
                            Tappable {
                                anchors.fill: parent
                                onClicked: page.controller.insertMention(member.modelData.userId, input.selectionStart,
                                                                         input.selectionEnd)
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                spacing: 12
                                ChatAvatar {
                                    size: 36
                                    url: member.modelData.avatarUrl
                                    initial: String(member.modelData.nickName).charAt(0).toUpperCase()
                                    initialStyle: Theme.labelLargeStyle.withWeight(700)
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    text: member.modelData.nickName
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }

                ChatInputBar {
                    id: input
                    Layout.fillWidth: true
                    // Nothing to write to in a conversation that is not stored.
                    visible: page.controller === null || !page.controller.loaded || page.controller.found
                    controller: page.controller
                }
            }

            // ---- desktop: the contact ----
            Loader {
                Layout.fillHeight: true
                Layout.preferredWidth: 300
                active: page.desktop
                visible: page.desktop
                sourceComponent: ContactPanel {}
            }
        }
    }

    component ContactPanel: Rectangle {
        color: Theme.surfaceColor
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: Theme.outlineVariantColor
        }
        Column {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12
            ChatAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 88
                url: page.controller ? page.controller.avatarUrl : ""
                initial: page.initial
            }
            AppText {
                objectName: "roomPanelName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: page.controller ? page.controller.title : ""
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: page.controller && page.controller.isGroup ? qsTrId("chat_groupChat") : ""
                visible: text !== ""
            }
            PillButton {
                objectName: "roomPanelOpen"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("More")
                onClicked: page.controller.openContactPage()
            }
        }
    }
}
