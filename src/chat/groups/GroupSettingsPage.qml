import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A group's settings for its owner and administrators: the avatar (picked,
// cropped and uploaded), the name and the introduction, the members (the
// roster in manage mode), the administrators, the blacklist and the
// permission switches, and the leave button (dissolve for the owner, quit
// for everyone else), each asked first. Narrow: a list of cards (with the
// inert statistics and invite-link rows). At desktop width: the identity
// card with its figures beside the control panel. Back from the roster,
// the administrators or the blacklist the counts are read again.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupSettingsPage"

    property GroupSettingsController controller: AppNavigator.controllerOf(page) as GroupSettingsController
    // White in both themes: marks and text over pictures, veils and the red button.
    readonly property color onPicture: Theme.appColors.onTeal
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string status: page.controller ? page.controller.status : "loading"
    readonly property string introduction: page.controller && page.controller.description !== ""
                                           ? page.controller.description : qsTrId("chat_noGroupIntroduceTip")

    property bool reloadOnReturn: false
    onVisibleChanged: if (visible && reloadOnReturn && page.controller) { reloadOnReturn = false; page.controller.reload() }

    function close() { AppNavigator.closePage(page) }
    function openCounted(route) {
        if (!page.controller)
            return
        page.reloadOnReturn = true
        if (route === "roster")
            ChatPages.openGroupRoster(page.controller.groupId, true, true)
        else
            ChatPages.openGroupPage(route, page.controller.groupId)
    }
    function openPermissions() {
        if (page.controller)
            ChatPages.openGroupPage("permissions", page.controller.groupId)
    }
    // The dialogs are made when first asked for.
    function rename() {
        editLoader.active = true
        editLoader.item.field = "name"
        editLoader.item.open()
    }
    function editIntroduction() {
        editLoader.active = true
        editLoader.item.field = "description"
        editLoader.item.open()
    }
    function askLeave() {
        leaveLoader.active = true
        leaveLoader.item.open()
    }
    function changeAvatar() {
        if (page.controller && !page.controller.saving)
            page.controller.startPickAvatar()
    }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    // The picked picture goes through the image editor, which uploads it.
    Connections {
        target: page.controller
        function onAvatarFilePicked(path) {
            avatarLoader.active = true
            avatarLoader.item.edit(path)
        }
    }
    Loader {
        id: avatarLoader
        active: false
        sourceComponent: GroupAvatarEditor {
            onUploaded: (url) => { if (page.controller) page.controller.startChangeAvatar(url) }
        }
    }

    component SettingsRow: Tappable {
        id: row
        property string title
        property string glyph
        property bool chevron: true
        property int lines: 1
        Layout.fillWidth: true
        implicitHeight: Math.max(56, label.implicitHeight + 24)
        InkOverlay { button: row }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            spacing: 12
            AppIcon { visible: row.glyph !== ""; glyph: row.glyph; size: 20; color: Theme.onSurfaceVariantColor }
            AppText {
                id: label
                objectName: "rowText"
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                text: row.title
                wrapMode: Text.Wrap
                maximumLineCount: row.lines
                elide: Text.ElideRight
            }
            AppIcon { visible: row.chevron; glyph: Glyphs.chevronRight; size: 20; color: Theme.onSurfaceVariantColor }
        }
    }
    component Card: ChatPanel {
        default property alias rows: column.data
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 8
        ColumnLayout {
            id: column
            y: 4
            width: parent.width
            spacing: 0
        }
    }
    component LeaveButton: Tappable {
        id: leave
        objectName: "groupLeaveButton"
        Layout.fillWidth: true
        implicitHeight: 50
        enabled: page.controller !== null && !page.controller.leaving
        onClicked: page.askLeave()
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.appColors.fall
            opacity: leave.enabled ? 1 : 0.6
            InkOverlay { button: leave; tint: page.onPicture }
        }
        AppText {
            objectName: "groupLeaveLabel"
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(page.onPicture)
            text: page.controller && page.controller.isOwner ? qsTrId("chat_dissolvingGroup") : qsTrId("chat_quitGroup")
        }
    }
    component Figure: RowLayout {
        property string label
        property int value
        Layout.fillWidth: true
        AppText { Layout.fillWidth: true; textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor); text: parent.label }
        AppText { objectName: "figureValue"; textStyle: Theme.bodyMediumStyle.withWeight(700); text: String(parent.value) }
    }

    // ---- loading and empty ----
    BusyIndicator {
        anchors.centerIn: parent
        running: page.status === "loading"
        visible: running
    }
    AppText {
        objectName: "groupSettingsEmpty"
        anchors.centerIn: parent
        visible: page.status === "empty"
        textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("Empty")
    }

    // ---- narrow ----
    Item {
        objectName: "groupSettingsCompact"
        anchors.fill: parent
        visible: !page.desktop
        RowLayout {
            id: compactBar
            width: parent.width
            height: 56
            spacing: 4
            Tappable {
                objectName: "groupSettingsBack"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("chat_groupSetting")
            }
        }
        Flickable {
            anchors.top: compactBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: page.status === "success"
            clip: true
            contentHeight: compactColumn.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: compactColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 12
                Card {
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 150
                        ChatAvatar {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 14
                            size: 80
                            url: page.controller ? page.controller.groupAvatar : ""
                            initial: page.controller && page.controller.groupName !== "" ? page.controller.groupName.charAt(0).toUpperCase() : "#"
                        }
                        ChatActionButton {
                            objectName: "groupAvatarButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 102
                            glyph: Glyphs.photoLibrary
                            label: qsTrId("chat_settingAvatar")
                            busy: page.controller !== null && page.controller.saving
                            onClicked: page.changeAvatar()
                        }
                    }
                    SettingsRow { objectName: "groupNameRow"; title: page.controller ? page.controller.groupName : ""; glyph: Glyphs.edit; onClicked: page.rename() }
                    SettingsRow { objectName: "groupIntroductionRow"; title: page.introduction; lines: 2; glyph: Glyphs.description; onClicked: page.editIntroduction() }
                }
                Card {
                    SettingsRow {
                        objectName: "groupMembersRow"
                        title: qsTrId("chat_groupMember") + "(" + (page.controller ? page.controller.memberCount : 0) + ")"
                        glyph: Glyphs.people
                        onClicked: page.openCounted("roster")
                    }
                }
                Card {
                    SettingsRow { objectName: "groupStatisticsRow"; title: qsTrId("chat_dataStatics"); glyph: Glyphs.showChart }
                }
                Card {
                    SettingsRow { objectName: "groupInviteLinkRow"; title: qsTrId("chat_inviteLink"); glyph: Glyphs.link }
                    SettingsRow {
                        objectName: "groupAdminsRow"
                        title: qsTrId("Administrator") + "(" + (page.controller ? page.controller.adminCount : 0) + ")"
                        glyph: Glyphs.verifiedUser
                        onClicked: page.openCounted("admins")
                    }
                }
                Card {
                    SettingsRow {
                        objectName: "groupBlacklistRow"
                        title: qsTrId("BlackList") + "(" + (page.controller ? page.controller.blacklistCount : 0) + ")"
                        glyph: Glyphs.lock
                        onClicked: page.openCounted("blacklist")
                    }
                }
                Card {
                    SettingsRow { objectName: "groupPermissionsRow"; title: qsTrId("chat_groupSetting"); glyph: Glyphs.tune; onClicked: page.openPermissions() }
                }
                LeaveButton {}
            }
        }
    }

    // ---- desktop ----
    Item {
        objectName: "groupSettingsDesktop"
        anchors.fill: parent
        visible: page.desktop
        RowLayout {
            id: deskHeader
            x: 32
            y: 24
            width: parent.width - 64
            spacing: 16
            HeaderIconButton { objectName: "groupSettingsDeskBack"; onClicked: page.close() }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { textStyle: Theme.headlineSmallStyle.withWeight(700); text: qsTrId("chat_groupSetting") }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "Adjust member access, edit group identity and manage moderation from a desktop control panel."
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            visible: page.status === "success"
            anchors.top: deskHeader.bottom
            anchors.topMargin: 24
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            anchors.bottomMargin: 32
            spacing: 24
            ChatPanel {
                Layout.preferredWidth: 320
                Layout.fillHeight: true
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 24
                    spacing: 12
                    AppText { textStyle: Theme.labelLargeStyle.withColor(Theme.onSurfaceVariantColor); text: "Identity" }
                    ChatAvatar {
                        size: 84
                        url: page.controller ? page.controller.groupAvatar : ""
                        initial: page.controller && page.controller.groupName !== "" ? page.controller.groupName.charAt(0).toUpperCase() : "#"
                    }
                    AppText {
                        objectName: "identityName"
                        Layout.fillWidth: true
                        textStyle: Theme.titleLargeStyle.withWeight(700)
                        text: page.controller ? page.controller.groupName : ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "identityIntroduction"
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: page.introduction
                        wrapMode: Text.Wrap
                        maximumLineCount: 8
                        elide: Text.ElideRight
                    }
                    Item { implicitHeight: 4 }
                    Figure { objectName: "figureMembers"; label: "Members"; value: page.controller ? page.controller.memberCount : 0 }
                    Figure { objectName: "figureAdmins"; label: "Admins"; value: page.controller ? page.controller.adminCount : 0 }
                    Figure { objectName: "figureBlacklist"; label: "Blacklist"; value: page.controller ? page.controller.blacklistCount : 0 }
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: deskColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: deskColumn
                    width: parent.width
                    spacing: 12
                    AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: "Profile" }
                    Card {
                        SettingsRow { objectName: "deskAvatarRow"; title: qsTrId("chat_settingAvatar"); glyph: Glyphs.photoLibrary; lines: 2; onClicked: page.changeAvatar() }
                        SettingsRow { objectName: "deskNameRow"; title: page.controller ? page.controller.groupName : ""; glyph: Glyphs.edit; lines: 2; onClicked: page.rename() }
                        SettingsRow { objectName: "deskIntroductionRow"; title: page.introduction; glyph: Glyphs.description; lines: 2; onClicked: page.editIntroduction() }
                    }
                    AppText { Layout.topMargin: 8; textStyle: Theme.titleSmallStyle.withWeight(700); text: "Management" }
                    Card {
                        SettingsRow {
                            title: qsTrId("chat_groupMember") + "(" + (page.controller ? page.controller.memberCount : 0) + ")"
                            glyph: Glyphs.people
                            lines: 2
                            onClicked: page.openCounted("roster")
                        }
                        SettingsRow {
                            title: qsTrId("Administrator") + "(" + (page.controller ? page.controller.adminCount : 0) + ")"
                            glyph: Glyphs.verifiedUser
                            lines: 2
                            onClicked: page.openCounted("admins")
                        }
                        SettingsRow {
                            title: qsTrId("BlackList") + "(" + (page.controller ? page.controller.blacklistCount : 0) + ")"
                            glyph: Glyphs.lock
                            lines: 2
                            onClicked: page.openCounted("blacklist")
                        }
                        SettingsRow { title: qsTrId("chat_groupSetting"); glyph: Glyphs.tune; lines: 2; onClicked: page.openPermissions() }
                    }
                    LeaveButton { Layout.topMargin: 8 }
                }
            }
        }
    }

    // ---- the questions ----
    Loader {
        id: editLoader
        active: false
        sourceComponent: GroupEditDialog {
            id: editDialog
            objectName: "groupEditDialog"
            property string field: "name"
            title: field === "name" ? qsTrId("chat_changeGroupName") : qsTrId("chat_changeGroupIntroduce")
            label: field === "name" ? qsTrId("chat_groupName") : qsTrId("chat_groupIntroduce")
            initialText: page.controller ? (field === "name" ? page.controller.groupName : page.controller.description) : ""
            onAccepted: (text) => {
                if (!page.controller)
                    return
                if (editDialog.field === "name")
                    page.controller.startRename(text)
                else
                    page.controller.startEditIntroduction(text)
            }
        }
    }
    Loader {
        id: leaveLoader
        active: false
        sourceComponent: GroupConfirmDialog {
            objectName: "groupLeaveDialog"
            title: page.controller && page.controller.isOwner ? qsTrId("chat_dissolvingGroup") : qsTrId("chat_quitGroup")
            tip: page.controller && page.controller.isOwner ? qsTrId("chat_dissolvingGroupConfirmTip") : qsTrId("chat_quitGroupConfirmTip")
            onConfirmed: if (page.controller) page.controller.startLeave()
        }
    }
}
