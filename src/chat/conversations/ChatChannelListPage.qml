import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The signed-in user's conversations. At desktop width a workspace of a
// rail of conversation cards beside an inspector of the selected one;
// below it a header bar over a list of rows that swipe open to delete, pin
// or mute. Both show the unread counts and mention marks of the unread
// counts, and lead to the chat room, the directory search, the add friend
// page and the contacts.
//
// The page makes its own controller, so the rows live and go with it. They
// reload when the controller starts and every time the page comes into
// view (the section is chosen, the chat room above it closes).
Item {
    id: page
    objectName: "chatChannelListPage"

    // True inside the home frame (its Chat section), false on its own page.
    property bool embedded: false

    readonly property ConversationListController controller: ConversationListController {}
    readonly property ConversationRowsModel rows: controller.rows
    readonly property bool desktop: ScreenAdapter.desktop

    // The conversation chosen in the desktop rail; "" for none. Kept across
    // reloads; while it is not among the rows the first row shows.
    property string selectedConversationId: ""
    // (Both read the rows' revision, so they follow every reload.)
    readonly property int selectedIndex: {
        const at = page.rows.revision >= 0 ? page.rows.indexOfId(page.selectedConversationId) : -1
        return at >= 0 ? at : (page.rows.count > 0 ? 0 : -1)
    }
    readonly property var selectedRow: page.rows.revision >= 0 ? page.rows.rowAt(page.selectedIndex) : ({})

    function openConversation(channelId) { ChatPages.openConversation(channelId) }
    function askToDelete(index) {
        const row = page.rows.rowAt(index)
        if (row.channelId === undefined)
            return
        deleteDialog.channelId = row.channelId
        deleteDialog.displayName = row.displayName
        deleteDialog.avatarUrl = row.avatarUrl
        deleteDialog.initial = row.initial
        deleteDialog.open()
    }

    // In view: the rows are read again each time the page comes into view
    // (the first rows come with the controller's start).
    property bool inView: false
    function followView() {
        if (page.visible && !page.inView)
            page.controller.reload()
        page.inView = page.visible
    }
    onVisibleChanged: followView()
    Component.onCompleted: page.inView = page.visible

    Connections {
        target: page.rows
        function onCountChanged() {
            if (page.rows.count === 0)
                page.selectedConversationId = ""
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    DeleteConversationDialog {
        id: deleteDialog
        onConfirmed: (channelId) => page.controller.startDelete(channelId)
    }

    // ---- compact ----------------------------------------------------------------

    Component {
        id: compactLayout
        Item {
            Rectangle { anchors.fill: parent; color: Theme.surfaceColor }
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                CompactHeader { Layout.fillWidth: true }
                ListView {
                    id: list
                    objectName: "conversationList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: page.rows
                    delegate: ConversationTile {
                        onOpenRequested: page.openConversation(channelId)
                        onDeleteRequested: page.askToDelete(index)
                        onPinRequested: page.controller.startTogglePin(channelId)
                        onMuteRequested: page.controller.startToggleMute(channelId)
                    }
                }
            }
        }
    }

    // The tiles are smaller than a 152-unit bar of 80-unit tiles would make
    // them: on the 393-unit canvas three of those leave the title no room.
    component CompactHeader: Item {
        id: header
        implicitHeight: DesignSize.byHeight(124)

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: DesignSize.byWidth(16)
            anchors.rightMargin: DesignSize.byWidth(16)
            anchors.topMargin: DesignSize.byHeight(8)
            anchors.bottomMargin: DesignSize.byHeight(8)
            spacing: DesignSize.byHeight(8)

            RowLayout {
                Layout.fillWidth: true
                spacing: DesignSize.byWidth(10)
                HeaderTile {
                    size: DesignSize.bySmaller(56)
                    glyph: Glyphs.chat
                    filled: true
                    enabled: false
                }
                AppText {
                    objectName: "chatListTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: DesignSize.byWidth(14)
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: qsTrId("Message")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                HeaderTile {
                    id: addTile
                    objectName: "chatListAdd"
                    size: DesignSize.bySmaller(56)
                    glyph: Glyphs.add
                    onClicked: addMenu.open()
                    ChatAddMenu {
                        id: addMenu
                        onAddFriendChosen: ChatPages.openAddFriend()
                    }
                }
                HeaderTile {
                    objectName: "chatListContacts"
                    size: DesignSize.bySmaller(56)
                    glyph: Glyphs.contacts
                    onClicked: ChatPages.openContacts()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: DesignSize.byWidth(10)
                HeaderTile {
                    objectName: "chatListBack"
                    visible: !page.embedded
                    size: 42
                    glyph: Glyphs.back
                    onClicked: AppNavigator.closePage(page)
                }
                SearchBox {
                    objectName: "chatListSearch"
                    Layout.fillWidth: true
                    onClicked: ChatPages.openDirectorySearch()
                }
            }
        }
    }

    component HeaderTile: Tappable {
        id: tile
        property string glyph
        property real size: 80
        property bool filled: false
        implicitWidth: size
        implicitHeight: size
        Rectangle {
            anchors.fill: parent
            radius: tile.size / 4
            color: tile.filled ? Theme.alpha(Theme.primaryColor, 16) : Theme.alpha(Theme.onSurfaceColor, 5)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 20)
            InkOverlay { button: tile; tint: Theme.primaryColor }
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: tile.glyph
            size: tile.size * 0.4
            color: Theme.primaryColor
        }
    }

    component SearchBox: Tappable {
        id: box
        implicitHeight: 42
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.alpha(Theme.onSurfaceColor, 6)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 18)
            InkOverlay { button: box; tint: Theme.primaryColor }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 8
            AppIcon { glyph: Glyphs.search; size: 18; color: Theme.onSurfaceVariantColor }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("Search")
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    Component {
        id: desktopLayout
        Item {
            id: desk
            // Tight below 1220 x 720: a narrower rail, a shorter line.
            readonly property bool tight: width < 1220 || height < 720
            readonly property real railWidth: tight ? 318 : 352

            HeaderIconButton {
                objectName: "chatDeskBack"
                visible: !page.embedded && page.rows.count === 0
                x: 16
                y: 16
                onClicked: AppNavigator.closePage(page)
            }

            ChatPanel {
                objectName: "chatDeskEmpty"
                visible: page.controller.loaded && page.rows.count === 0
                anchors.centerIn: parent
                width: Math.min(360, parent.width - 32)
                height: emptyColumn.implicitHeight + 48
                ColumnLayout {
                    id: emptyColumn
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 10
                    AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: Glyphs.chat; size: 40; color: Theme.primaryColor }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.titleMediumStyle.withWeight(700)
                        text: "No conversations yet"
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        wrapMode: Text.Wrap
                        text: "Start a direct chat, add friends or create a group from the desktop workspace."
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        spacing: 10
                        FilledPillButton {
                            objectName: "emptyAddFriend"
                            Layout.fillWidth: true
                            label: qsTrId("chat_addFriend")
                            onClicked: ChatPages.openAddFriend()
                        }
                        FilledPillButton {
                            objectName: "emptyContacts"
                            Layout.fillWidth: true
                            label: qsTrId("Contacts")
                            onClicked: ChatPages.openContacts()
                        }
                    }
                }
            }

            Item {
                objectName: "chatDeskWorkspace"
                visible: page.rows.count > 0
                anchors.fill: parent
                anchors.margins: page.embedded ? 0 : 16

                ColumnLayout {
                    objectName: "chatDeskRail"
                    width: desk.railWidth
                    height: parent.height
                    spacing: 10

                    ChatPanel {
                        Layout.fillWidth: true
                        implicitHeight: railHeader.implicitHeight + 28
                        RowLayout {
                            id: railHeader
                            anchors.fill: parent
                            anchors.margins: 14
                            spacing: 12
                            // On its own page the back button takes the icon's place.
                            HeaderIconButton {
                                objectName: "chatDeskBackInRail"
                                visible: !page.embedded
                                onClicked: AppNavigator.closePage(page)
                            }
                            Rectangle {
                                visible: page.embedded
                                implicitWidth: desk.tight ? 42 : 46
                                implicitHeight: implicitWidth
                                radius: 14
                                color: Theme.alpha(Theme.primaryColor, 16)
                                AppIcon { anchors.centerIn: parent; glyph: Glyphs.chat; size: 22; color: Theme.primaryColor }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.titleMediumStyle.withWeight(700)
                                    text: qsTrId("Message")
                                    elide: Text.ElideRight
                                }
                                AppText {
                                    objectName: "railSummary"
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: page.rows.count + " threads · " + page.controller.unreadTotal + " unread"
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                            Tappable {
                                id: refreshButton
                                objectName: "railRefresh"
                                implicitWidth: refreshRow.implicitWidth + 24
                                implicitHeight: 34
                                onClicked: page.controller.reload()
                                Rectangle {
                                    anchors.fill: parent
                                    radius: height / 2
                                    color: Theme.alpha(Theme.onSurfaceColor, 5)
                                    border.width: 1
                                    border.color: Theme.alpha(Theme.outlineVariantColor, 30)
                                    InkOverlay { button: refreshButton; tint: Theme.primaryColor }
                                }
                                RowLayout {
                                    id: refreshRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    AppIcon { glyph: Glyphs.refresh; size: 16; color: Theme.primaryColor }
                                    AppText { textStyle: Theme.labelMediumStyle.withWeight(700); text: "Refresh" }
                                }
                            }
                        }
                    }

                    ChatPanel {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 10
                            SearchBox {
                                objectName: "railSearch"
                                Layout.fillWidth: true
                                onClicked: ChatPages.openDirectorySearch()
                            }
                            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 24) }
                            ListView {
                                objectName: "conversationRail"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                clip: true
                                spacing: 6
                                boundsBehavior: Flickable.StopAtBounds
                                model: page.rows
                                delegate: ConversationCard {
                                    selected: index === page.selectedIndex
                                    onSelectRequested: page.selectedConversationId = channelId
                                    onOpenRequested: page.openConversation(channelId)
                                }
                            }
                        }
                    }
                }

                ConversationInspector {
                    x: desk.railWidth + 12
                    width: parent.width - x
                    height: parent.height
                    row: page.selectedRow
                    tight: desk.tight
                    onOpenRequested: (channelId) => page.openConversation(channelId)
                    onMuteRequested: (channelId) => page.controller.startToggleMute(channelId)
                    onPinRequested: (channelId) => page.controller.startTogglePin(channelId)
                }
            }
        }
    }
}
