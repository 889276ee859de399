import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A group's home page: its picture, name and member count, the join button
// or the conversation's actions (message, pin, mute, more), the
// introduction, the settings row for owners and administrators, the
// members row with the first avatars, and the newest pictures and videos.
// Narrow: a header over the group's picture that collapses into a bar as
// the body scrolls. At desktop width: the group's card beside a panel of
// the rows.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupHomePage"

    property GroupHomeController controller: AppNavigator.controllerOf(page) as GroupHomeController
    // White in both themes: marks and text over pictures, veils and the red button.
    readonly property color onPicture: Theme.appColors.onTeal
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string status: page.controller ? page.controller.status : "loading"
    readonly property string initial: page.controller && page.controller.displayName !== ""
                                      ? page.controller.displayName.charAt(0).toUpperCase() : "#"

    function close() { AppNavigator.closePage(page) }
    function openMessage() {
        if (!page.controller)
            return
        if (page.controller.openedFromChat)
            page.close()
        else
            page.controller.startOpenGroupChat()
    }
    function openMembers() {
        if (!page.controller)
            return
        if (!page.controller.isInGroup)
            ToastCenter.showToast(qsTrId("chat_unableToViewGroup"))
        else
            ChatPages.openGroupRoster(page.controller.groupId, page.controller.privateChatApproval, false)
    }
    // Back from the settings the page loads again.
    property bool reloadOnReturn: false
    onVisibleChanged: if (visible && reloadOnReturn && page.controller) { reloadOnReturn = false; page.controller.reload() }
    function openSettings() {
        if (!page.controller)
            return
        page.reloadOnReturn = true
        ChatPages.openGroupSettings(page.controller.groupId)
    }
    function openGallery() {
        if (!page.controller)
            return
        AppNavigator.pushPage(Qt.resolvedUrl("qrc:/Quorvi/Ui/media/MediaGridView.qml"),
                              {model: page.controller.makeMediaGridModel()})
    }
    function openTile(url, type) {
        if (type === "image")
            AppNavigator.pushPage(Qt.resolvedUrl("qrc:/Quorvi/Ui/components/ImageViewPage.qml"), {image: url})
        else
            AppNavigator.pushPage(Qt.resolvedUrl("qrc:/Quorvi/Ui/media/MediaPreviewPage.qml"), {url: url})
    }

    Connections {
        target: page.controller
        function onJoinMessageRequested() { joinDialog.open() }
    }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    // ---- loading, empty and error ----
    Item {
        objectName: "groupHomeLoading"
        anchors.fill: parent
        visible: page.status === "loading"
        RowLayout {
            id: shimmerTop
            x: 24
            y: 96
            width: parent.width - 48
            spacing: 16
            Rectangle { implicitWidth: 64; implicitHeight: 64; radius: 32; color: shimmer.tone }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        Layout.preferredWidth: parent.width * (0.8 - index * 0.2)
                        implicitHeight: 12
                        radius: 6
                        color: shimmer.tone
                    }
                }
            }
        }
        Rectangle {
            x: 24
            anchors.top: shimmerTop.bottom
            anchors.topMargin: 24
            width: parent.width - 48
            height: Math.min(240, page.height / 3)
            radius: 16
            color: shimmer.tone
        }
        QtObject {
            id: shimmer
            property real phase: 0
            readonly property color tone: Theme.alpha(Theme.onSurfaceColor, 6 + 6 * phase)
        }
        SequentialAnimation {
            running: page.status === "loading" && page.visible
            loops: Animation.Infinite
            NumberAnimation { target: shimmer; property: "phase"; from: 0; to: 1; duration: 700 }
            NumberAnimation { target: shimmer; property: "phase"; from: 1; to: 0; duration: 700 }
        }
    }
    ColumnLayout {
        objectName: "groupHomeEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: page.status === "empty" || page.status === "error"
        spacing: 8
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: Glyphs.emptyBox
            size: 48
            color: Theme.onSurfaceVariantColor
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("Empty")
        }
        AppText {
            objectName: "groupHomeError"
            Layout.fillWidth: true
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: page.status === "error" && page.controller ? page.controller.errorText : ""
        }
    }
    Tappable {
        objectName: "groupHomeStateBack"
        visible: page.status !== "success"
        x: 8
        y: 8
        width: 48
        height: 48
        onClicked: page.close()
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
    }

    // ---- the pieces both layouts show ----

    // The join button, or message, pin, mute and more.
    component HeaderActions: Item {
        id: actions
        property color tint: page.onPicture
        implicitHeight: 64
        ChatActionButton {
            objectName: "groupJoinButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: page.controller !== null && !page.controller.showsActions
            enabled: page.controller !== null && page.controller.canJoin && !page.controller.joinBusy
            opacity: enabled || busy ? 1 : 0.5
            busy: page.controller !== null && page.controller.joinBusy
            label: page.controller && !page.controller.canJoin ? qsTrId("chat_forbiddenJoin") : qsTrId("chat_joinGroup")
            glyph: Glyphs.group
            onClicked: page.controller.applyToJoinGroup()
        }
        RowLayout {
            anchors.fill: parent
            visible: page.controller !== null && page.controller.showsActions
            spacing: 8
            HeaderAction {
                objectName: "groupMessageAction"
                glyph: Glyphs.chat
                label: qsTrId("userDetail_applyMsg")
                tint: actions.tint
                onClicked: page.openMessage()
            }
            HeaderAction {
                objectName: "groupPinAction"
                glyph: Glyphs.pin
                label: page.controller && page.controller.isFixedTop ? qsTrId("UnFixed") : qsTrId("Fixed")
                tint: actions.tint
                on: page.controller !== null && page.controller.isFixedTop
                onClicked: page.controller.startTogglePin()
            }
            HeaderAction {
                objectName: "groupMuteAction"
                glyph: page.controller && page.controller.isMute ? Glyphs.notificationsOff : Glyphs.notificationsOn
                label: page.controller && page.controller.isMute ? qsTrId("UnMute") : qsTrId("Mute")
                tint: actions.tint
                on: page.controller !== null && page.controller.isMute
                onClicked: page.controller.startToggleMute()
            }
            HeaderAction {
                id: more
                objectName: "groupMoreAction"
                glyph: Glyphs.tune
                label: qsTrId("More")
                tint: actions.tint
                onClicked: moreMenu.open()
                Menu {
                    id: moreMenu
                    y: more.height
                    MenuItem {
                        objectName: "groupDeleteEntry"
                        // Nothing is defined for a group here: shown, not usable.
                        enabled: false
                        contentItem: AppText {
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.themeErrorColor)
                            opacity: 0.5
                            text: qsTrId("chat_deleteFriend")
                        }
                    }
                }
            }
        }
    }
    component HeaderAction: Tappable {
        id: action
        property string glyph
        property string label
        property color tint: page.onPicture
        property bool on: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: action.on ? Theme.alpha(Theme.primaryColor, 35) : Theme.alpha(action.tint, 12)
            InkOverlay { button: action; tint: action.tint }
        }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 4
            AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: action.glyph; size: 22; color: action.tint }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                textStyle: Theme.labelSmallStyle.withWeight(600).withColor(action.tint)
                text: action.label
            }
        }
    }

    // Introduction, settings, members and media, top to bottom.
    component BodyRows: ColumnLayout {
        spacing: 0
        AppText {
            objectName: "groupIntroduction"
            Layout.fillWidth: true
            Layout.margins: 20
            wrapMode: Text.Wrap
            textStyle: Theme.bodyMediumStyle.withColor(page.controller && page.controller.description !== ""
                                                       ? Theme.onSurfaceColor : Theme.onSurfaceVariantColor)
            text: page.controller && page.controller.description !== "" ? page.controller.description
                                                                       : qsTrId("chat_noGroupIntroduceTip")
        }
        Divider {}
        BodyRow {
            objectName: "groupSettingsRow"
            visible: page.controller !== null && page.controller.showsSettings
            title: qsTrId("Setting")
            glyph: Glyphs.settings
            onClicked: page.openSettings()
        }
        Divider { visible: page.controller !== null && page.controller.showsSettings }
        BodyRow {
            objectName: "groupMembersRow"
            title: qsTrId("Member")
            glyph: Glyphs.people
            onClicked: page.openMembers()
            Row {
                spacing: -15
                Repeater {
                    objectName: "groupMemberAvatars"
                    model: page.controller ? page.controller.memberPreview : []
                    // Each avatar ringed in the page colour over the one before.
                    Rectangle {
                        id: ring
                        required property var modelData
                        width: 34
                        height: 34
                        radius: 17
                        color: Theme.backgroundColor
                        ChatAvatar {
                            anchors.centerIn: parent
                            size: 30
                            url: ring.modelData.avatarUrl
                            initial: ring.modelData.nickName !== "" ? ring.modelData.nickName.charAt(0).toUpperCase() : "#"
                            initialStyle: Theme.labelMediumStyle.withWeight(700)
                        }
                    }
                }
            }
            AppText {
                objectName: "groupMoreMembers"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.controller !== null && page.controller.moreMembers > 0
                textStyle: Theme.labelLargeStyle.withColor(Theme.onSurfaceVariantColor)
                text: page.controller ? "+" + page.controller.moreMembers : ""
            }
        }
        Divider {}
        ColumnLayout {
            objectName: "groupMediaSection"
            Layout.fillWidth: true
            Layout.margins: 20
            visible: page.controller !== null && page.controller.showsMedia
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: qsTrId("chat_picturesAndVideos")
                }
                Tappable {
                    id: viewAll
                    objectName: "groupMediaViewAll"
                    implicitWidth: viewAllLabel.implicitWidth + 20
                    implicitHeight: 32
                    onClicked: page.openGallery()
                    InkOverlay { button: viewAll }
                    AppText {
                        id: viewAllLabel
                        anchors.centerIn: parent
                        textStyle: Theme.labelLargeStyle.withWeight(600).withColor(Theme.primaryColor)
                        text: qsTrId("ViewAll")
                    }
                }
            }
            Row {
                spacing: 8
                Repeater {
                    objectName: "groupMediaTiles"
                    model: page.controller ? page.controller.latestMedia : []
                    Tappable {
                        id: tile
                        required property var modelData
                        required property int index
                        readonly property int rest: page.controller ? page.controller.mediaCount - 3 : 0
                        readonly property bool veiled: index === 2 && rest > 0
                        width: 80
                        height: 80
                        enabled: !veiled
                        onClicked: page.openTile(modelData.url, modelData.type)
                        Rectangle { anchors.fill: parent; radius: 10; color: Theme.alpha(Theme.onSurfaceColor, 8) }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: picture.status !== ServerPicture.Ready && !tile.veiled
                            glyph: Glyphs.brokenImage
                            size: 24
                            color: Theme.onSurfaceVariantColor
                        }
                        ServerPicture {
                            id: picture
                            anchors.fill: parent
                            cornerRadius: 10
                            address: tile.modelData.thumbnailUrl
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: tile.modelData.type === "video" && !tile.veiled
                            glyph: Glyphs.play
                            size: 28
                            color: page.onPicture
                        }
                        Rectangle {
                            objectName: "groupMediaVeil"
                            anchors.fill: parent
                            visible: tile.veiled
                            radius: 10
                            color: Theme.alpha(Theme.scheme.scrim, 35)
                            AppText {
                                anchors.centerIn: parent
                                textStyle: Theme.titleMediumStyle.withWeight(700).withColor(page.onPicture)
                                text: "+" + tile.rest
                            }
                        }
                    }
                }
            }
        }
    }
    component BodyRow: Tappable {
        id: row
        property string title
        property string glyph
        default property alias trailing: trailingRow.data
        Layout.fillWidth: true
        implicitHeight: 60
        InkOverlay { button: row }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 16
            spacing: 12
            AppIcon { glyph: row.glyph; size: 22; color: Theme.onSurfaceVariantColor }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                text: row.title
                elide: Text.ElideRight
            }
            Row { id: trailingRow; spacing: 8; Layout.alignment: Qt.AlignVCenter }
            AppIcon { glyph: Glyphs.chevronRight; size: 20; color: Theme.onSurfaceVariantColor }
        }
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        implicitHeight: 1
        color: Theme.outlineVariantColor
    }

    // ---- narrow: the collapsing header ----
    Loader {
        anchors.fill: parent
        active: page.status === "success" && !page.desktop
        sourceComponent: CollapsingHeaderPage {
            objectName: "groupHomeCompact"
            headerHeightRatio: 0.32
            bodyCornerRadius: 20
            leading: Tappable {
                width: 40
                height: 40
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            title: RowLayout {
                spacing: 8
                ChatAvatar {
                    size: 28
                    url: page.controller ? page.controller.groupAvatar : ""
                    initial: page.initial
                    initialStyle: Theme.labelMediumStyle.withWeight(700)
                }
                AppText {
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: page.controller ? page.controller.displayName : ""
                }
            }
            header: Item {
                ServerPicture {
                    anchors.fill: parent
                    address: page.controller ? page.controller.groupAvatar : ""
                }
                Rectangle { anchors.fill: parent; color: Theme.alpha(Theme.scheme.scrim, 45) }
                Tappable {
                    objectName: "groupHomeBack"
                    x: 8
                    y: 8
                    width: 48
                    height: 48
                    onClicked: page.close()
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: page.onPicture }
                }
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 20
                    anchors.bottomMargin: 36
                    spacing: 8
                    ChatAvatar {
                        Layout.alignment: Qt.AlignHCenter
                        size: 72
                        url: page.controller ? page.controller.groupAvatar : ""
                        initial: page.initial
                    }
                    AppText {
                        objectName: "groupName"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        textStyle: Theme.titleLargeStyle.withWeight(700).withColor(page.onPicture)
                        text: page.controller ? page.controller.displayName : ""
                    }
                    AppText {
                        objectName: "groupMemberCount"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(page.onPicture, 80))
                        text: qsTrId("Member") + ": " + (page.controller ? page.controller.memberCount : 0)
                    }
                    HeaderActions { Layout.fillWidth: true }
                }
            }
            BodyRows { width: parent.width }
        }
    }

    // ---- desktop: the group's card beside the rows ----
    Loader {
        anchors.fill: parent
        active: page.status === "success" && page.desktop
        sourceComponent: Item {
            objectName: "groupHomeDesktop"
            RowLayout {
                id: deskHeader
                x: 32
                y: 24
                width: parent.width - 64
                spacing: 16
                HeaderIconButton { objectName: "groupHomeBack"; onClicked: page.close() }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.headlineSmallStyle.withWeight(700)
                    text: page.controller ? page.controller.displayName : ""
                    elide: Text.ElideRight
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
                    Layout.preferredWidth: 340
                    Layout.fillHeight: true
                    clip: true
                    ServerPicture {
                        id: deskBanner
                        width: parent.width
                        height: 150
                        address: page.controller ? page.controller.groupAvatar : ""
                        cornerRadius: 20
                    }
                    Rectangle {
                        width: parent.width
                        height: 150
                        radius: 20
                        color: Theme.alpha(Theme.scheme.scrim, 45)
                    }
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 24
                        anchors.topMargin: 100
                        spacing: 10
                        ChatAvatar {
                            size: 88
                            url: page.controller ? page.controller.groupAvatar : ""
                            initial: page.initial
                        }
                        AppText {
                            objectName: "groupName"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            textStyle: Theme.titleLargeStyle.withWeight(700)
                            text: page.controller ? page.controller.displayName : ""
                        }
                        AppText {
                            objectName: "groupMemberCount"
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                            text: qsTrId("Member") + ": " + (page.controller ? page.controller.memberCount : 0)
                        }
                        Item { implicitHeight: 8 }
                        HeaderActions { Layout.fillWidth: true; tint: Theme.onSurfaceColor }
                    }
                }
                ChatPanel {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    Flickable {
                        anchors.fill: parent
                        anchors.margins: 8
                        contentHeight: deskRows.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        BodyRows { id: deskRows; width: parent.width }
                    }
                }
            }
        }
    }

    // The message a group that approves its members asks for.
    T.Popup {
        id: joinDialog
        objectName: "groupJoinDialog"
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
        contentItem: JoinBody {}
    }
    component JoinBody: ColumnLayout {
        spacing: 16
        Connections {
            target: joinDialog
            function onAboutToShow() { joinField.text = "" }
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            wrapMode: Text.Wrap
            text: qsTrId("chat_applyGroup")
        }
        TextField {
            id: joinField
            objectName: "groupJoinField"
            Layout.fillWidth: true
            placeholderText: qsTrId("chat_applyGroupInputLab")
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: Theme.outlineColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: joinCancel
                objectName: "groupJoinCancel"
                implicitWidth: joinCancelLabel.implicitWidth + 32
                implicitHeight: 40
                onClicked: joinDialog.close()
                InkOverlay { button: joinCancel }
                AppText {
                    id: joinCancelLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(600)
                    text: qsTrId("Cancel")
                }
            }
            ChatActionButton {
                objectName: "groupJoinOk"
                label: qsTrId("OK")
                onClicked: {
                    const message = joinField.text
                    joinDialog.close()
                    if (page.controller)
                        page.controller.startJoinGroup(message)
                }
            }
        }
    }
}
