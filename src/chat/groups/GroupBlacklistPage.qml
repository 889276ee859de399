import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The members blocked in a group from this device: one row each with the
// name and avatar they had when blocked and a remove button (asked first).
// The add button picks a member of the roster to block and asks first. One
// change at a time; one the server did not take is undone (the controller
// says why). One layout for every width.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupBlacklistPage"

    property GroupBlacklistController controller: AppNavigator.controllerOf(page) as GroupBlacklistController
    readonly property string status: page.controller ? page.controller.status : "loading"

    function close() { AppNavigator.closePage(page) }
    function askUnblock(userId) {
        unblockLoader.active = true
        unblockLoader.item.userId = userId
        unblockLoader.item.open()
    }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    component BlockedRow: Item {
        id: row
        required property var modelData
        required property int index
        objectName: "blacklistRow_" + row.modelData.userId
        width: ListView.view ? ListView.view.width : 0
        height: 64
        Rectangle {
            visible: row.index > 0
            width: parent.width
            height: 1
            color: Theme.outlineVariantColor
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            spacing: 12
            ChatAvatar {
                size: 40
                url: row.modelData.avatarUrl
                initial: row.modelData.initial
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                text: row.modelData.name
                elide: Text.ElideRight
            }
            Tappable {
                id: remove
                objectName: "blacklistRemove_" + row.modelData.userId
                Layout.preferredWidth: 48
                Layout.fillHeight: true
                enabled: page.controller !== null && !page.controller.busy
                onClicked: page.askUnblock(String(row.modelData.userId))
                InkOverlay { button: remove }
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.clear; size: 22; color: Theme.onSurfaceVariantColor }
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
                objectName: "blacklistBack"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("BlackList")
            }
            Tappable {
                id: addButton
                objectName: "blacklistAdd"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                enabled: page.controller !== null && !page.controller.busy
                onClicked: if (page.controller) page.controller.startBlockPicker()
                InkOverlay { button: addButton }
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.add; size: 24; color: Theme.onSurfaceColor }
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: page.status === "loading"
            visible: running
        }
        ListView {
            objectName: "blacklistList"
            visible: page.status === "success"
            Layout.fillWidth: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            clip: true
            model: page.controller ? page.controller.rows : []
            delegate: BlockedRow {}
        }
    }

    // The picker and the dialogs are made when first asked for.
    Connections {
        target: page.controller
        function onPickerReady() {
            pickerLoader.active = true
            pickerLoader.item.open()
        }
        function onBlocked() {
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
            objectName: "blacklistPicker"
            candidates: page.controller ? page.controller.pickerCandidates : []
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
            objectName: "blacklistBlockDialog"
            property string userId
            title: qsTrId("chat_blockUsers") + ":"
            groupName: page.controller && page.controller.group.name !== undefined ? page.controller.group.name : ""
            groupAvatar: page.controller && page.controller.group.avatarUrl !== undefined ? page.controller.group.avatarUrl : ""
            onConfirmed: {
                if (page.controller && !page.controller.busy)
                    page.controller.startBlock(question.userId)
            }
        }
    }
    Loader {
        id: unblockLoader
        active: false
        sourceComponent: GroupConfirmDialog {
            id: unblock
            objectName: "blacklistUnblockDialog"
            property string userId
            title: qsTrId("chat_removeBlack")
            tip: qsTrId("chat_removeBlackConfirmTip")
            onConfirmed: if (page.controller) page.controller.startUnblock(unblock.userId)
        }
    }
}
