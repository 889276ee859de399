import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// Look up another user by user ID or e-mail address, see the profile found
// and send a friend request (through a verification dialog when the user
// asks for a message). At desktop width two columns: the header card and
// the search panel, beside the result card or the empty state (narrower
// below 1220 x 760); below it a header bar over the search and the result.
//
// The page makes its own controller; both layouts share it and the field's
// text, so a layout switch keeps the search and the user found.
Item {
    id: page
    objectName: "addFriendPage"

    readonly property AddFriendController controller: AddFriendController {
        onSearchFinished: page.forceActiveFocus()
        onVerificationRequested: verifyDialog.open()
        onCloseDialogRequested: verifyDialog.close()
        onClosePageRequested: AppNavigator.closePage(page)
    }
    readonly property var user: controller.foundUser
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool tight: width < 1220 || height < 760
    readonly property var chat: Theme.components.chat

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    // ---- shared pieces ------------------------------------------------------------

    // The add-user tile: a soft gradient of primary, gold and surface tones.
    component UserTile: Rectangle {
        id: tile
        property real size: 80
        implicitWidth: size
        implicitHeight: size
        radius: size / 4
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 30) }
            GradientStop { position: 0.6; color: Theme.alpha(page.chat.gold, 24) }
            GradientStop { position: 1; color: Theme.surfaceColor }
        }
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.addFriend; size: tile.size * 0.42; color: Theme.primaryColor }
    }

    component ModeTabs: Rectangle {
        id: tabs
        implicitHeight: 44
        radius: height / 2
        color: Theme.alpha(Theme.onSurfaceColor, 5)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 20)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 4
            spacing: 4
            ModeTab { mode: "shotId"; label: qsTrId("UserId") }
            ModeTab { mode: "email"; label: qsTrId("Email") }
        }
    }

    component ModeTab: Tappable {
        id: tab
        property string mode
        property string label
        readonly property bool chosen: page.controller.mode === mode
        objectName: "modeTab_" + mode
        Layout.fillWidth: true
        Layout.fillHeight: true
        onClicked: page.controller.mode = mode
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: tab.chosen ? Theme.primaryColor : "transparent"
            border.width: 1
            border.color: tab.chosen ? Theme.primaryColor : Theme.outlineVariantColor
            Behavior on color { ColorAnimation { duration: 200 } }
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }
        AppText {
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(600).withColor(tab.chosen ? Theme.onPrimaryColor : Theme.onSurfaceColor)
            text: tab.label
        }
    }

    // The field and the Search button.
    component SearchBox: ColumnLayout {
        spacing: 12
        TextField {
            id: field
            objectName: "addFriendField"
            Layout.fillWidth: true
            implicitHeight: 48
            placeholderText: page.controller.searchHint
            text: page.controller.searchText
            onTextEdited: page.controller.searchText = text
            onAccepted: page.controller.startSearch()
            topPadding: 0
            bottomPadding: 0
            leftPadding: 16
            rightPadding: 44
            inputMethodHints: page.controller.mode === "email" ? Qt.ImhEmailCharactersOnly : Qt.ImhNone
            background: Rectangle {
                radius: 16
                color: Theme.alpha(Theme.components.modal.scrim, 8)
                border.width: 1
                border.color: field.activeFocus ? Theme.alpha(Theme.primaryColor, 72) : Theme.alpha(Theme.outlineVariantColor, 14)
            }
            Tappable {
                objectName: "addFriendClear"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                enabled: page.controller.searchText !== ""
                onClicked: page.controller.searchText = ""
                AppIcon {
                    anchors.centerIn: parent
                    glyph: page.controller.searchText !== "" ? Glyphs.clear : Glyphs.search
                    size: 20
                    color: Theme.onSurfaceVariantColor
                }
            }
        }
        ChatActionButton {
            objectName: "addFriendSearch"
            Layout.fillWidth: true
            label: qsTrId("Search")
            busy: page.controller.busy
            onClicked: page.controller.startSearch()
        }
    }

    // The banner picture, or the gradient without one, darkened.
    component Banner: Item {
        id: banner
        property real radius: 0
        Rectangle {
            anchors.fill: parent
            radius: banner.radius
            visible: !picture.showsPicture
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.primaryColor }
                GradientStop { position: 0.55; color: page.chat.gold }
                GradientStop { position: 1; color: Theme.surfaceVariantColor }
            }
        }
        ServerPicture {
            id: picture
            objectName: "bannerPicture"
            readonly property bool showsPicture: address !== "" && status === ServerPicture.Ready
            anchors.fill: parent
            cornerRadius: banner.radius
            address: ChatPages.pictureUrl(String(page.user.background || "").trim())
        }
        Rectangle { anchors.fill: parent; radius: banner.radius; color: page.chat.bannerShade }
    }

    component FoundAvatar: Item {
        id: found
        property real size: 76
        implicitWidth: size
        implicitHeight: size
        ChatAvatar {
            anchors.fill: parent
            size: found.size
            url: page.user.friendAvatar ? ChatPages.pictureUrl(page.user.friendAvatar) : ChatPages.defaultAvatarUrl()
            initial: String(page.user.friendName || "?").charAt(0).toUpperCase()
        }
        Rectangle {
            objectName: "genderBadge"
            width: found.size * 0.3
            height: width
            radius: width / 2
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: page.user.gender ? page.chat.male : page.chat.female
            border.width: 2
            border.color: page.chat.onGender
            AppIcon {
                anchors.centerIn: parent
                glyph: page.user.gender ? Glyphs.male : Glyphs.female
                size: parent.width * 0.6
                color: page.chat.onGender
            }
        }
    }

    component AddButton: ChatActionButton {
        objectName: "addFriendButton"
        Layout.fillWidth: true
        glyph: Glyphs.addFriend
        label: qsTrId("chat_addFriend")
        busy: page.controller.busy
        onClicked: page.controller.requestFriendship()
    }

    // ---- compact ----------------------------------------------------------------
    Flickable {
        objectName: "addFriendCompact"
        visible: !page.desktop
        anchors.fill: parent
        contentHeight: compactColumn.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: compactColumn
            x: DesignSize.byWidth(16)
            width: parent.width - 2 * x
            spacing: 16

            // Header bar.
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: DesignSize.byHeight(152)
                spacing: DesignSize.byWidth(16)
                HeaderIconButton {
                    objectName: "addFriendBack"
                    onClicked: AppNavigator.closePage(page)
                }
                UserTile { size: DesignSize.bySmaller(80) }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(700)
                    text: qsTrId("chat_searchFriend")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            ModeTabs { Layout.fillWidth: true }
            SearchBox { Layout.fillWidth: true }

            // The compact result card.
            Rectangle {
                objectName: "compactResultCard"
                visible: page.controller.hasFoundUser
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 20
                color: Theme.surfaceVariantColor
                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    spacing: 12
                    Banner {
                        Layout.fillWidth: true
                        Layout.preferredHeight: DesignSize.byHeight(264)
                        radius: 20
                        FoundAvatar { anchors.centerIn: parent; size: DesignSize.bySmaller(76) }
                    }
                    AppText {
                        objectName: "foundName"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.titleMediumStyle.withWeight(700)
                        wrapMode: Text.Wrap
                        text: page.user.friendName || ""
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        wrapMode: Text.Wrap
                        text: page.user.friendDescription || ""
                    }
                    AppText {
                        objectName: "alreadyFriend"
                        visible: page.user.isFriend === true
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.titleSmallStyle.withWeight(700).withColor(page.chat.gold)
                        text: qsTrId("community_alreadyField")
                    }
                    AddButton {
                        visible: page.user.isFriend !== true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                    }
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------
    RowLayout {
        objectName: "addFriendDesk"
        visible: page.desktop
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20

        ColumnLayout {
            objectName: "addFriendDeskColumn"
            Layout.fillWidth: false
            Layout.preferredWidth: page.tight ? 360 : 396
            Layout.fillHeight: true
            spacing: 16
            ChatPanel {
                Layout.fillWidth: true
                implicitHeight: deskHeader.implicitHeight + 40
                RowLayout {
                    id: deskHeader
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    HeaderIconButton {
                        objectName: "addFriendDeskBack"
                        Layout.alignment: Qt.AlignTop
                        onClicked: AppNavigator.closePage(page)
                    }
                    UserTile { size: 56; Layout.alignment: Qt.AlignTop }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleLargeStyle.withWeight(700)
                            text: qsTrId("chat_searchFriend")
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "deskSearchHint"
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            wrapMode: Text.Wrap
                            text: page.controller.searchHint
                        }
                    }
                }
            }
            ChatPanel {
                Layout.fillWidth: true
                implicitHeight: deskSearch.implicitHeight + 40
                ColumnLayout {
                    id: deskSearch
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 16
                    ModeTabs { Layout.fillWidth: true }
                    SearchBox { Layout.fillWidth: true }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // Right pane: the result card, else the empty state.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "deskEmptyState"
                visible: !page.controller.hasFoundUser
                anchors.centerIn: parent
                width: Math.min(360, parent.width - 40)
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 64
                    implicitHeight: 64
                    radius: 18
                    color: Theme.alpha(Theme.primaryColor, 14)
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.addFriend; size: 30; color: Theme.primaryColor }
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: "Start with a search"
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    wrapMode: Text.Wrap
                    text: "Look up a friend by user ID or email. Matching profiles will appear here with a desktop preview and quick action."
                }
            }

            ChatPanel {
                objectName: "deskResultCard"
                visible: page.controller.hasFoundUser
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                implicitHeight: deskCard.implicitHeight + 20
                ColumnLayout {
                    id: deskCard
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    spacing: 16
                    Banner {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 154
                        radius: 18
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 24
                            spacing: 18
                            FoundAvatar { size: 84 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                AppText {
                                    objectName: "deskFoundName"
                                    Layout.fillWidth: true
                                    textStyle: Theme.headlineSmallStyle.withWeight(900).withColor(page.chat.onBanner)
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    text: page.user.friendName || ""
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    BannerChip {
                                        objectName: "idChip"
                                        text: "ID " + (page.user.shortId !== undefined && page.user.shortId !== "" ? page.user.shortId : "--")
                                    }
                                    BannerChip {
                                        objectName: "emailChip"
                                        visible: (page.user.email || "") !== ""
                                        text: page.user.email || ""
                                    }
                                }
                            }
                        }
                    }
                    InfoBox {
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Profile Snapshot"
                        value: (page.user.friendDescription || "") !== "" ? page.user.friendDescription
                                                                          : "No profile description available."
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        spacing: 12
                        InfoBox {
                            objectName: "relationBox"
                            label: "Relation"
                            value: page.user.isFriend === true ? qsTrId("community_alreadyField") : "Available"
                        }
                        InfoBox {
                            objectName: "verificationBox"
                            label: "Verification"
                            value: page.user.verificationFriend === true ? "Required" : "Open"
                        }
                    }
                    Rectangle {
                        objectName: "deskAlreadyFriend"
                        visible: page.user.isFriend === true
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        implicitHeight: 48
                        radius: 14
                        color: Theme.alpha(page.chat.gold, 16)
                        border.width: 1
                        border.color: Theme.alpha(page.chat.gold, 40)
                        AppText {
                            anchors.centerIn: parent
                            textStyle: Theme.titleSmallStyle.withWeight(700).withColor(page.chat.gold)
                            text: qsTrId("community_alreadyField")
                        }
                    }
                    AddButton {
                        visible: page.user.isFriend !== true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                    }
                }
            }
        }
    }

    component BannerChip: Rectangle {
        id: chip
        property string text
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: Theme.alpha(page.chat.onBanner, 18)
        AppText {
            id: chipText
            anchors.centerIn: parent
            textStyle: Theme.labelMediumStyle.withWeight(600).withColor(page.chat.onBanner)
            text: chip.text
        }
    }

    component InfoBox: Rectangle {
        id: box
        property string label
        property string value
        Layout.fillWidth: true
        implicitHeight: boxColumn.implicitHeight + 28
        radius: 14
        color: Theme.alpha(Theme.onSurfaceColor, 4)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 20)
        ColumnLayout {
            id: boxColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            AppText {
                textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: box.label
            }
            AppText {
                objectName: "infoValue"
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                wrapMode: Text.Wrap
                text: box.value
            }
        }
    }

    VerificationDialog {
        id: verifyDialog
        controller: page.controller
    }
}
