import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A group's members in three sections: the owner, the administrators and
// the members (only members with a stored profile show). A tap opens the
// member's page, or the toast of a group that keeps its members from
// private contact (outside manage mode). The invitation picks a contact
// (those in the roster disabled) and asks before it is sent; in manage
// mode the members' remove badge asks before the member is removed.
// Narrow: wrapped tiles under a bar. At desktop width: a summary beside
// the roster's cards; the Add button only in manage mode.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupRosterPage"

    property GroupRosterController controller: AppNavigator.controllerOf(page) as GroupRosterController
    // White in both themes: marks and text over pictures, veils and the red button.
    readonly property color onPicture: Theme.appColors.onTeal
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool manage: page.controller !== null && page.controller.manageMode

    function close() { AppNavigator.closePage(page) }
    function invite() {
        if (page.controller && page.controller.hasGroup)
            invitePicker.open()
    }
    function askRemoval(row) {
        // A copy: the tile's row goes when the roster is read again.
        removeDialog.row = { userId: row.userId, nickName: row.nickName, avatarUrl: row.avatarUrl }
        removeDialog.open()
    }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    // One member: avatar over the name; the remove badge on members in manage mode.
    component MemberTile: Tappable {
        id: tile
        required property var row
        property bool removable: false
        property real avatarSize: 56
        objectName: "rosterMember_" + row.userId
        implicitWidth: page.desktop ? 132 : 72
        implicitHeight: column.implicitHeight + 12
        onClicked: page.controller.openMember(tile.row.userId)
        InkOverlay { button: tile }
        ColumnLayout {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: parent.width - 8
            spacing: 6
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: tile.avatarSize
                implicitHeight: tile.avatarSize
                ChatAvatar {
                    anchors.fill: parent
                    size: tile.avatarSize
                    url: tile.row.avatarUrl
                    initial: tile.row.initial
                }
                Tappable {
                    objectName: "rosterRemove_" + tile.row.userId
                    visible: tile.removable
                    enabled: page.controller !== null && !page.controller.removing
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: -4
                    width: 22
                    height: 22
                    onClicked: page.askRemoval(tile.row)
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: Theme.themeErrorColor
                        border.width: 2
                        border.color: Theme.backgroundColor
                        Rectangle { anchors.centerIn: parent; width: 10; height: 2; color: page.onPicture }
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: page.desktop ? Theme.bodyMediumStyle.withWeight(700) : Theme.bodySmallStyle
                text: tile.row.nickName
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
    component InviteTile: Tappable {
        id: inviteTile
        objectName: "rosterInvite"
        implicitWidth: 72
        implicitHeight: 84
        onClicked: page.invite()
        Rectangle {
            x: (parent.width - 60) / 2
            y: 6
            width: 60
            height: 60
            radius: 30
            color: "transparent"
            border.width: 1
            border.color: Theme.outlineColor
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.add; size: 26; color: Theme.onSurfaceVariantColor }
        }
    }
    component Section: ColumnLayout {
        id: section
        property string title
        property var rows: null
        property bool removable: false
        property bool invites: false
        property bool showsEmpty: false
        Layout.fillWidth: true
        spacing: 8
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleSmallStyle.withWeight(700)
            text: section.title
        }
        AppText {
            objectName: "rosterSectionEmpty"
            visible: section.showsEmpty && (section.rows === null || section.rows.count === 0)
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("emptyData")
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: section.rows
                MemberTile {
                    required property var model
                    row: model
                    removable: section.removable
                }
            }
            InviteTile { visible: section.invites }
        }
    }

    // ---- narrow ----
    Item {
        objectName: "rosterCompact"
        anchors.fill: parent
        visible: !page.desktop
        RowLayout {
            id: compactBar
            width: parent.width
            height: 56
            spacing: 4
            Tappable {
                objectName: "rosterBack"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("Member")
            }
        }
        Flickable {
            anchors.top: compactBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            contentHeight: compactColumn.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: compactColumn
                x: 20
                y: 12
                width: parent.width - 40
                spacing: 20
                Section {
                    visible: page.controller !== null && page.controller.owner.userId !== undefined
                    title: qsTrId("Owner")
                    rows: page.controller ? page.controller.ownerRows : null
                }
                Section {
                    title: qsTrId("Administrator")
                    rows: page.controller ? page.controller.admins : null
                }
                Section {
                    objectName: "rosterMembersSection"
                    title: qsTrId("Member")
                    rows: page.controller ? page.controller.members : null
                    removable: page.manage
                    invites: true
                }
            }
        }
    }

    // ---- desktop ----
    Item {
        objectName: "rosterDesktop"
        anchors.fill: parent
        visible: page.desktop
        RowLayout {
            id: deskHeader
            x: 32
            y: 24
            width: parent.width - 64
            spacing: 16
            HeaderIconButton { objectName: "rosterDeskBack"; onClicked: page.close() }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { textStyle: Theme.headlineSmallStyle.withWeight(700); text: qsTrId("Member") }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "Manage owners, admins and members in a compact desktop roster."
                    elide: Text.ElideRight
                }
            }
            ChatActionButton {
                objectName: "rosterAdd"
                visible: page.manage
                label: "Add"
                glyph: Glyphs.add
                onClicked: page.invite()
            }
        }
        RowLayout {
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
                    spacing: 14
                    AppText { textStyle: Theme.titleMediumStyle.withWeight(700); text: "Group" }
                    SummaryLine { objectName: "rosterSummaryOwner"; label: "Owner"; value: page.controller ? page.controller.ownerName : "-" }
                    SummaryLine { objectName: "rosterSummaryAdmins"; label: "Admins"; value: page.controller ? String(page.controller.adminCount) : "0" }
                    SummaryLine { objectName: "rosterSummaryMembers"; label: "Members"; value: page.controller ? String(page.controller.memberCount) : "0" }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        wrapMode: Text.Wrap
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        text: page.manage ? "Use the roster to inspect members quickly and remove access when necessary."
                                          : "Open a member card to inspect profiles or start private contact when the group policy allows it."
                    }
                }
            }
            ChatPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 24
                    contentHeight: deskColumn.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ColumnLayout {
                        id: deskColumn
                        width: parent.width
                        spacing: 24
                        Section {
                            title: qsTrId("Owner")
                            showsEmpty: true
                            rows: page.controller ? page.controller.ownerRows : null
                        }
                        Section {
                            title: qsTrId("Administrator")
                            showsEmpty: true
                            rows: page.controller ? page.controller.admins : null
                        }
                        Section {
                            title: qsTrId("Member")
                            showsEmpty: true
                            rows: page.controller ? page.controller.members : null
                            removable: page.manage
                        }
                    }
                }
            }
        }
    }
    component TextButton: Tappable {
        id: textButton
        property string label
        implicitWidth: textLabel.implicitWidth + 32
        implicitHeight: 40
        InkOverlay { button: textButton }
        AppText {
            id: textLabel
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(600)
            text: textButton.label
        }
    }
    component SummaryLine: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        AppText { Layout.fillWidth: true; textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor); text: parent.label }
        AppText { objectName: "summaryValue"; textStyle: Theme.bodyMediumStyle.withWeight(700); text: parent.value }
    }

    // ---- the invitation: the contact picker, then the question ----
    T.Popup {
        id: invitePicker
        objectName: "rosterInvitePicker"
        parent: T.Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        focus: true
        padding: 0
        closePolicy: T.Popup.CloseOnEscape
        enter: Transition { NumberAnimation { property: "y"; from: invitePicker.height; to: 0; duration: 220 } }
        background: Rectangle { color: Theme.surfaceColor }
        contentItem: Loader {
            active: invitePicker.opened || invitePicker.visible
            sourceComponent: ContactIndexList {
                title: qsTrId("chat_selectContact")
                closesItself: false
                disabledIds: page.controller ? page.controller.rosterUserIds : []
                onCloseRequested: invitePicker.close()
                onSelected: (entry) => {
                    inviteDialog.contactId = String(entry.contactId)
                    inviteDialog.contactName = entry.name !== undefined ? String(entry.name) : ""
                    inviteDialog.contactAvatar = entry.avatarUrl !== undefined ? String(entry.avatarUrl) : ""
                    inviteDialog.open()
                }
            }
        }
    }
    RosterQuestion {
        id: inviteDialog
        objectName: "rosterInviteDialog"
        property string contactId
        property string contactName
        property string contactAvatar
        title: qsTrId("chat_inviteJoin") + ":"
        groupLine: true
        memberAvatar: contactAvatar
        memberLine: "[" + qsTrId("chat_inviteJoin") + "] " + contactName
        onConfirmed: {
            if (page.controller)
                page.controller.invite(inviteDialog.contactId)
            inviteDialog.close()
            invitePicker.close()
        }
    }
    RosterQuestion {
        id: removeDialog
        objectName: "rosterRemoveDialog"
        property var row: ({})
        title: qsTrId("chat_applyFriend")
        memberAvatar: row.avatarUrl !== undefined ? row.avatarUrl : ""
        memberLine: row.nickName !== undefined ? row.nickName : ""
        tip: qsTrId("chat_kickMemberConfirmTip")
        onConfirmed: {
            const userId = removeDialog.row.userId
            removeDialog.close()
            if (page.controller && userId !== undefined)
                page.controller.startKick(userId)
        }
    }
    component RosterQuestion: T.Popup {
        id: question
        property string title
        property bool groupLine: false
        property string memberAvatar
        property string memberLine
        property string tip
        signal confirmed()
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        closePolicy: T.Popup.CloseOnEscape
        width: Math.min(parent ? parent.width - 48 : 360, 400)
        padding: 24
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
        background: Rectangle {
            radius: Theme.components.dialog.radius
            color: Theme.components.dialog.background
        }
        contentItem: ColumnLayout {
            spacing: 14
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleLargeStyle.withWeight(700)
                wrapMode: Text.Wrap
                text: question.title
            }
            RowLayout {
                visible: question.groupLine
                spacing: 10
                ChatAvatar {
                    size: 28
                    url: page.controller && page.controller.group.avatarUrl !== undefined ? page.controller.group.avatarUrl : ""
                    initial: "#"
                    initialStyle: Theme.labelMediumStyle.withWeight(700)
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyLargeStyle.withWeight(600)
                    text: page.controller && page.controller.group.name !== undefined ? page.controller.group.name : ""
                    elide: Text.ElideRight
                }
            }
            Rectangle { visible: question.groupLine; Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariantColor }
            RowLayout {
                visible: question.memberLine !== ""
                spacing: 10
                ChatAvatar {
                    visible: question.memberAvatar !== ""
                    size: 28
                    url: question.memberAvatar
                    initial: "#"
                    initialStyle: Theme.labelMediumStyle.withWeight(700)
                }
                AppText {
                    objectName: question.objectName + "Line"
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle
                    text: question.memberLine
                    wrapMode: Text.Wrap
                }
            }
            AppText {
                visible: question.tip !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: question.tip
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: question.objectName + "Cancel"
                    label: qsTrId("Cancel")
                    onClicked: question.close()
                }
                ChatActionButton {
                    objectName: question.objectName + "Ok"
                    label: qsTrId("OK")
                    onClicked: question.confirmed()
                }
            }
        }
    }
}
