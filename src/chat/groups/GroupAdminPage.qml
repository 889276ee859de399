import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// A group's administrators in three tiers, each a heading and a card of
// tiles with an add button. A tile's menu gives a new label or removes the
// administrator; the add button picks a member to appoint to the tier and
// asks first. One change at a time; one the server did not take is put
// back (the controller says why). One layout for every width.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupAdminPage"

    property GroupAdminListController controller: AppNavigator.controllerOf(page) as GroupAdminListController

    function close() { AppNavigator.closePage(page) }
    function openMenu(tile, row) {
        entryMenu.row = row
        entryMenu.popup(tile)
    }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    component EntryTile: Tappable {
        id: tile
        required property var modelData
        objectName: "adminEntry_" + tile.modelData.userId
        implicitWidth: 72
        implicitHeight: column.implicitHeight + 12
        enabled: page.controller !== null && !page.controller.busy
        onClicked: page.openMenu(tile, tile.modelData)
        InkOverlay { button: tile }
        ColumnLayout {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: parent.width - 8
            spacing: 6
            ChatAvatar {
                Layout.alignment: Qt.AlignHCenter
                size: 48
                url: tile.modelData.avatarUrl
                initial: tile.modelData.initial
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodySmallStyle
                text: tile.modelData.nickName
                elide: Text.ElideRight
            }
        }
    }

    component Tier: ColumnLayout {
        id: tier
        property int level
        property string title
        property var rows: []
        Layout.fillWidth: true
        spacing: 10
        AppText {
            textStyle: Theme.titleSmallStyle.withWeight(700)
            text: tier.title
        }
        ChatPanel {
            objectName: "adminTier" + tier.level
            Layout.fillWidth: true
            implicitHeight: tiles.implicitHeight + 24
            Flow {
                id: tiles
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Repeater {
                    model: tier.rows
                    EntryTile {}
                }
                Tappable {
                    id: add
                    objectName: "adminAdd" + tier.level
                    implicitWidth: 72
                    implicitHeight: 72
                    enabled: page.controller !== null && !page.controller.busy
                    onClicked: if (page.controller) page.controller.startAppointPicker(tier.level)
                    InkOverlay { button: add }
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.add; size: 30; color: Theme.onSurfaceVariantColor }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: 56
            spacing: 4
            Tappable {
                objectName: "adminBack"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("chat_settingAdmin")
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: tiers.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: tiers
                x: Math.max(16, (parent.width - 720) / 2)
                y: 16
                width: Math.min(720, parent.width - 32)
                spacing: 20
                Tier { level: 0; title: qsTrId("chat_tips_showTitle"); rows: page.controller ? page.controller.level0 : [] }
                Tier { level: 1; title: qsTrId("chat_tips_basicRights"); rows: page.controller ? page.controller.level1 : [] }
                Tier { level: 2; title: qsTrId("chat_tips_senior"); rows: page.controller ? page.controller.level2 : [] }
            }
        }
    }

    Menu {
        id: entryMenu
        objectName: "adminMenu"
        property var row: ({})
        MenuItem {
            objectName: "adminMenuRelabel"
            text: qsTrId("chat_editName")
            onTriggered: {
                relabelLoader.active = true
                relabelLoader.item.userId = String(entryMenu.row.userId)
                relabelLoader.item.initialText = String(entryMenu.row.roleName)
                relabelLoader.item.open()
            }
        }
        MenuItem {
            id: removeItem
            objectName: "adminMenuRemove"
            text: qsTrId("chat_removeAdmin")
            contentItem: AppText {
                textStyle: Theme.bodyLargeStyle.withColor(Theme.appColors.fall)
                text: removeItem.text
            }
            onTriggered: if (page.controller) page.controller.startRemove(String(entryMenu.row.userId))
        }
    }

    // The picker and the dialogs are made when first asked for.
    Connections {
        target: page.controller
        function onPickerReady() {
            pickerLoader.active = true
            pickerLoader.item.open()
        }
        function onAppointed() {
            if (questionLoader.item)
                questionLoader.item.close()
            if (pickerLoader.item)
                pickerLoader.item.close()
        }
    }
    Loader {
        id: pickerLoader
        active: false
        sourceComponent: GroupMemberPicker {
            objectName: "adminPicker"
            candidates: page.controller ? page.controller.pickerCandidates : []
            addedIds: page.controller ? page.controller.pickerAddedIds : []
            onPicked: (row) => {
                questionLoader.active = true
                questionLoader.item.userId = String(row.userId)
                questionLoader.item.memberName = String(row.nickName)
                questionLoader.item.memberAvatar = String(row.avatarUrl)
                questionLoader.item.open()
            }
        }
    }
    Loader {
        id: questionLoader
        active: false
        sourceComponent: GroupMemberQuestion {
            id: question
            objectName: "adminAppointDialog"
            property string userId
            title: qsTrId("chat_settingAdmin") + ":"
            groupName: page.controller && page.controller.group.name !== undefined ? page.controller.group.name : ""
            groupAvatar: page.controller && page.controller.group.avatarUrl !== undefined ? page.controller.group.avatarUrl : ""
            onConfirmed: {
                if (page.controller && !page.controller.busy)
                    page.controller.startAppoint(page.controller.pickerLevel, question.userId)
            }
        }
    }
    Loader {
        id: relabelLoader
        active: false
        sourceComponent: GroupEditDialog {
            id: relabel
            objectName: "adminRelabelDialog"
            property string userId
            title: qsTrId("chat_changeAdminLabel")
            label: qsTrId("chat_labelName")
            onAccepted: (text) => {
                if (page.controller)
                    page.controller.startRelabel(relabel.userId, text)
            }
        }
    }
}
