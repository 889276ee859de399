import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The desktop inspector of the selected conversation: its header with the
// quick actions (open, mute, pin), the latest update, unread count and
// delivery, the latest message, its status and the way into the room. With
// no row: a hint to pick one from the rail.
ChatPanel {
    id: inspector
    // A row of the list's model (ConversationRowsModel.rowAt); empty for none.
    property var row: ({})
    property bool tight: false

    signal openRequested(string channelId)
    signal muteRequested(string channelId)
    signal pinRequested(string channelId)

    readonly property bool hasRow: row.channelId !== undefined
    readonly property int unread: hasRow ? row.unreadCount : 0

    objectName: "conversationInspector"

    ColumnLayout {
        objectName: "inspectorEmpty"
        visible: !inspector.hasRow
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: Glyphs.chat; size: 40; color: Theme.primaryColor }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.titleMediumStyle.withWeight(700)
            text: "Select a conversation"
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            wrapMode: Text.Wrap
            text: "Choose a thread from the left rail to inspect its latest message and quick actions."
        }
    }

    Flickable {
        visible: inspector.hasRow
        anchors.fill: parent
        anchors.margins: 20
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body
            width: parent.width
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                ChatAvatar {
                    Layout.alignment: Qt.AlignTop
                    size: 54
                    cornerRadius: 18
                    url: inspector.hasRow ? inspector.row.avatarUrl : ""
                    initial: inspector.hasRow ? inspector.row.initial : ""
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    AppText {
                        objectName: "inspectorName"
                        Layout.fillWidth: true
                        textStyle: Theme.titleLargeStyle.withWeight(700)
                        text: inspector.hasRow ? inspector.row.displayName : ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "inspectorLine"
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        wrapMode: Text.Wrap
                        text: inspector.tight ? "Pinned in the desktop conversation workspace."
                                              : "Inspect the selected conversation before jumping into the full chat view."
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        ChatChip { text: inspector.hasRow && inspector.row.isGroup ? "Group" : "Direct" }
                        ChatChip { text: inspector.hasRow ? inspector.row.timeText : "" }
                        ChatChip {
                            objectName: "inspectorUnreadChip"
                            accent: inspector.unread > 0
                            text: inspector.unread < 1 ? "All read" : inspector.unread + " unread"
                        }
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 10
                    FilledPillButton {
                        objectName: "inspectorOpen"
                        label: "Open Chat"
                        onClicked: inspector.openRequested(inspector.row.channelId)
                    }
                    InspectorAction {
                        objectName: "inspectorMute"
                        label: inspector.hasRow && inspector.row.muted ? qsTrId("UnMute") : qsTrId("Mute")
                        onClicked: inspector.muteRequested(inspector.row.channelId)
                    }
                    InspectorAction {
                        objectName: "inspectorPin"
                        label: inspector.hasRow && inspector.row.pinned ? qsTrId("UnFixed") : qsTrId("Fixed")
                        onClicked: inspector.pinRequested(inspector.row.channelId)
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 24) }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                FactCard { objectName: "factLastUpdate"; title: "Last Update"; value: inspector.hasRow ? inspector.row.timeText : "" }
                FactCard { objectName: "factUnread"; title: "Unread"; value: String(inspector.unread) }
                FactCard { objectName: "factDelivery"; title: "Delivery"; value: inspector.hasRow ? inspector.row.deliveryLabel : "" }
            }

            InnerPanel {
                Layout.fillWidth: true
                title: "Latest Message"
                AppText {
                    objectName: "inspectorPreview"
                    width: parent.width
                    textStyle: Theme.bodyMediumStyle
                    wrapMode: Text.Wrap
                    text: inspector.hasRow ? inspector.row.previewText : ""
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                InnerPanel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    title: "Thread Status"
                    Flow {
                        width: parent.width
                        spacing: 6
                        ChatChip { text: inspector.hasRow && inspector.row.pinned ? "Pinned on top" : "Standard order" }
                        ChatChip { text: inspector.hasRow && inspector.row.muted ? "Muted notifications" : "Alerts enabled" }
                        ChatChip {
                            visible: inspector.hasRow && inspector.row.mentionPending
                            accent: true
                            text: "Mention pending"
                        }
                    }
                }
                InnerPanel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    title: "Quick Jump"
                    AppText {
                        width: parent.width
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        wrapMode: Text.Wrap
                        text: "Open the full conversation to reply, review history or manage the thread."
                    }
                    FilledPillButton {
                        objectName: "inspectorOpenConversation"
                        width: parent.width
                        label: "Open Conversation"
                        onClicked: inspector.openRequested(inspector.row.channelId)
                    }
                }
            }
        }
    }

    component InspectorAction: Tappable {
        id: action
        property string label
        implicitWidth: Math.max(110, actionLabel.implicitWidth + 32)
        implicitHeight: 40
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.alpha(Theme.onSurfaceColor, 5)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 30)
            InkOverlay { button: action; tint: Theme.primaryColor }
        }
        AppText {
            id: actionLabel
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700)
            text: action.label
        }
    }

    component FactCard: Rectangle {
        id: fact
        property string title
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: factColumn.implicitHeight + 24
        radius: 14
        color: Theme.alpha(Theme.onSurfaceColor, 4)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 18)
        Column {
            id: factColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4
            AppText {
                width: parent.width
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: fact.title
            }
            AppText {
                objectName: "factValue"
                width: parent.width
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: fact.value
                elide: Text.ElideRight
            }
        }
    }

    component InnerPanel: Rectangle {
        id: panel
        property string title
        default property alias content: panelColumn.data
        implicitHeight: panelColumn.implicitHeight + 28
        radius: 16
        color: Theme.alpha(Theme.onSurfaceColor, 4)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 18)
        Column {
            id: panelColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            AppText {
                width: parent.width
                textStyle: Theme.labelLargeStyle.withWeight(700)
                text: panel.title
            }
        }
    }
}
