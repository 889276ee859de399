import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The user page's compact layout: a banner (0.4 of the height) with the
// person, the Follow button, the counts and the friend actions or the
// request button; below it the description, the posts header and, between
// friends, the shared pictures and videos. Once the banner has scrolled
// away a bar shows the small avatar and the name.
Item {
    id: layout
    objectName: "userDetailCompact"

    property Item scrollStore
    property UserDetailController controller
    signal closeRequested()
    signal messageRequested()
    signal remarkRequested()
    signal removeRequested()
    readonly property bool ready: controller !== null && controller.hasProfile
    readonly property var profile: controller ? controller.profile : ({})
    readonly property real bannerHeight: Math.max(320, height * 0.4)

    // Loading: an avatar disc beside three bars, then a large block.
    Item {
        id: shimmer
        objectName: "userDetailLoading"
        anchors.fill: parent
        visible: !layout.ready && !(layout.controller && layout.controller.failed)
        SequentialAnimation on opacity {
            running: shimmer.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.6; to: 1; duration: 700 }
            NumberAnimation { from: 1; to: 0.6; duration: 700 }
        }
        Rectangle { x: 20; y: 72; width: 64; height: 64; radius: 32; color: Theme.components.userPage.placeholder }
        Column {
            x: 100; y: 76; spacing: 10
            Repeater {
                model: [0.3, 0.45, 0.6]
                Rectangle {
                    required property var modelData
                    width: layout.width * modelData; height: 12; radius: 6
                    color: Theme.components.userPage.placeholder
                }
            }
        }
        Rectangle { x: 20; y: 170; width: layout.width - 40; height: 220; radius: 16; color: Theme.components.userPage.placeholder }
    }

    // A first load that failed: the error and a retry.
    ColumnLayout {
        objectName: "userDetailFailed"
        visible: layout.controller !== null && layout.controller.failed && !layout.controller.loading
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: Glyphs.info; size: 40; color: Theme.onSurfaceVariantColor }
        AppText {
            objectName: "userDetailError"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: layout.controller ? layout.controller.errorText : ""
            textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceVariantColor)
        }
        FilledPillButton {
            objectName: "userDetailRetry"
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 160
            label: qsTrId("retry")
            onClicked: layout.controller.reload()
        }
    }
    HeaderGlyphButton {
        visible: !layout.ready
        x: 4; y: 8
        glyph: Glyphs.back
        onClicked: layout.closeRequested()
    }

    Flickable {
        id: scroll
        objectName: "userDetailScroll"
        anchors.fill: parent
        visible: layout.ready
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollKeeper { flickable: scroll; store: layout.scrollStore; name: "compactScrollY" }

        Column {
            id: content
            width: scroll.width

            // ---- Banner ----
            Item {
                id: banner
                width: parent.width
                height: layout.bannerHeight
                Rectangle { anchors.fill: parent; color: Theme.components.userPage.bannerFill }
                ServerPicture {
                    id: bannerPicture
                    anchors.fill: parent
                    fillMode: ServerPicture.Crop
                    address: layout.profile.backgroundImg || ""
                }
                Rectangle {
                    anchors.fill: parent
                    visible: bannerPicture.status === ServerPicture.Ready
                    color: Theme.components.userPage.bannerShade
                }
                UserBannerButton {
                    objectName: "userBack"
                    x: 12; y: 12
                    round: true
                    diameter: 40
                    fill: Theme.components.userPage.actionButton
                    glyph: Glyphs.back
                    onClicked: layout.closeRequested()
                }
                ColumnLayout {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
                    spacing: 18
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        Item {
                            implicitWidth: 72; implicitHeight: 72
                            UserAvatar { anchors.fill: parent; size: 72; address: layout.profile.avatar || "" }
                            Rectangle {
                                objectName: "userGenderBadge"
                                width: 22; height: 22; radius: 11
                                anchors { right: parent.right; bottom: parent.bottom }
                                color: layout.profile.gender ? Theme.components.userPage.male : Theme.components.userPage.female
                                border.width: 2
                                border.color: Theme.components.userPage.badgeRing
                                AppIcon {
                                    anchors.centerIn: parent
                                    glyph: layout.profile.gender ? Glyphs.male : Glyphs.female
                                    size: 14
                                    color: Theme.components.userPage.onBanner
                                }
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            AppText {
                                objectName: "userDisplayName"
                                Layout.fillWidth: true
                                text: layout.controller ? layout.controller.displayName : ""
                                elide: Text.ElideRight
                                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.components.userPage.onBanner)
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    objectName: "userTitleChip"
                                    // No title: no empty chip.
                                    visible: (layout.profile.title || "") !== "" || (layout.profile.titleIcon || "") !== ""
                                    implicitWidth: chipRow.implicitWidth + 16
                                    implicitHeight: 24
                                    radius: 12
                                    color: Theme.primaryColor
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: (layout.profile.titleIcon || "") !== "" ? 4 : 0
                                        ServerPicture {
                                            visible: (layout.profile.titleIcon || "") !== ""
                                            width: visible ? 16 : 0; height: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            address: layout.profile.titleIcon || ""
                                        }
                                        AppText {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: layout.profile.title || ""
                                            textStyle: Theme.labelMediumStyle.withWeight(800).withColor(Theme.onPrimaryColor)
                                        }
                                    }
                                }
                                AppText {
                                    height: 24
                                    verticalAlignment: Text.AlignVCenter
                                    text: layout.profile.country || ""
                                    textStyle: Theme.titleMediumStyle.withColor(Theme.components.userPage.onBanner)
                                }
                            }
                        }
                        UserBannerButton {
                            objectName: "userFollow"
                            visible: layout.controller && !layout.controller.viewingSelf
                            enabled: layout.controller && !layout.controller.followBusy
                            fill: layout.controller && layout.controller.following ? Theme.alpha(Theme.primaryColor, 35) : Theme.primaryColor
                            label: layout.controller && layout.controller.following ? qsTrId("UnFollow") : qsTrId("Follow")
                            onClicked: layout.controller.toggleFollow()
                        }
                    }
                    // The counts: Following and Followers open their lists.
                    RowLayout {
                        Layout.fillWidth: true
                        Repeater {
                            model: [
                                {key: "Following", figure: layout.profile.focusNumber || 0, fans: false, tappable: true},
                                {key: "Fans", figure: layout.profile.fansNumber || 0, fans: true, tappable: true},
                                {key: "Article", figure: layout.profile.articleNumber || 0, fans: false, tappable: false}
                            ]
                            delegate: Tappable {
                                id: countTile
                                required property var modelData
                                objectName: "userCount" + modelData.key
                                Layout.fillWidth: true
                                implicitHeight: 48
                                onClicked: if (countTile.modelData.tappable) layout.controller.openConnections(countTile.modelData.fans)
                                Column {
                                    anchors.centerIn: parent
                                    AppText {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: String(countTile.modelData.figure)
                                        textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.components.userPage.onBanner)
                                    }
                                    AppText {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: qsTrId(countTile.modelData.key)
                                        textStyle: Theme.labelMediumStyle.withColor(Theme.components.userPage.onBanner)
                                    }
                                }
                            }
                        }
                    }
                    // The friend actions, or the request button.
                    RowLayout {
                        objectName: "userFriendActions"
                        visible: layout.controller && layout.controller.friendActionsShown
                        Layout.fillWidth: true
                        Item { Layout.fillWidth: true }
                        UserBannerButton {
                            objectName: "userMessage"
                            round: true; fill: Theme.components.userPage.actionButton
                            glyph: Glyphs.sms
                            onClicked: layout.messageRequested()
                        }
                        Item { Layout.fillWidth: true }
                        UserBannerButton {
                            objectName: "userPin"
                            round: true; fill: Theme.components.userPage.actionButton
                            opacity: layout.controller && layout.controller.pinned ? 1 : 0.7
                            glyph: Glyphs.pin
                            enabled: layout.controller && !layout.controller.conversationBusy
                            onClicked: layout.controller.togglePin()
                        }
                        Item { Layout.fillWidth: true }
                        UserBannerButton {
                            objectName: "userMute"
                            round: true; fill: Theme.components.userPage.actionButton
                            glyph: layout.controller && layout.controller.muted ? Glyphs.notificationsOff : Glyphs.notificationsOn
                            enabled: layout.controller && !layout.controller.conversationBusy
                            onClicked: layout.controller.toggleMute()
                        }
                        Item { Layout.fillWidth: true }
                        UserBannerButton {
                            id: moreButton
                            objectName: "userMore"
                            round: true; fill: Theme.components.userPage.actionButton
                            glyph: Glyphs.more
                            enabled: layout.controller && !layout.controller.friendBusy
                            onClicked: moreMenu.popup(moreButton, 0, moreButton.height)
                        }
                        Item { Layout.fillWidth: true }
                    }
                    UserFriendRequestButton {
                        visible: layout.controller && !layout.controller.friendActionsShown && !layout.controller.viewingSelf
                        Layout.fillWidth: true
                        controller: layout.controller
                    }
                }
            }

            // ---- Body ----
            ColumnLayout {
                x: 20
                width: parent.width - 40
                spacing: 14
                Item { implicitHeight: 6 }
                AppText {
                    objectName: "userDescription"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: (layout.profile.description || "") !== "" ? layout.profile.description : qsTrId("userDetail_noDesc")
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariantColor }
                RowLayout {
                    Layout.fillWidth: true
                    AppText {
                        Layout.fillWidth: true
                        text: qsTrId("Flash") + " (" + (layout.profile.articleNumber || 0) + ")" // the posts View All lists
                        textStyle: Theme.titleMediumStyle.withWeight(700)
                    }
                    Tappable {
                        id: flashLink
                        objectName: "userFlashViewAll"
                        implicitWidth: flashLinkText.implicitWidth + 12
                        implicitHeight: 32
                        onClicked: layout.controller.openFlashFeed()
                        AppText {
                            id: flashLinkText
                            anchors.centerIn: parent
                            text: qsTrId("ViewAll")
                            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                        }
                    }
                }
                RowLayout {
                    visible: layout.controller && layout.controller.mediaShown
                    Layout.fillWidth: true
                    AppText {
                        Layout.fillWidth: true
                        text: qsTrId("userDetail_imgAndVideo")
                        textStyle: Theme.titleMediumStyle.withWeight(700)
                    }
                    Tappable {
                        objectName: "userMediaViewAll"
                        implicitWidth: mediaLinkText.implicitWidth + 12
                        implicitHeight: 32
                        onClicked: layout.controller.openMediaGallery()
                        AppText {
                            id: mediaLinkText
                            anchors.centerIn: parent
                            text: qsTrId("ViewAll")
                            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                        }
                    }
                }
                UserMediaTiles {
                    visible: layout.controller && layout.controller.mediaShown
                    Layout.fillWidth: true
                    controller: layout.controller
                    spacing: 10
                    tileSize: Math.floor((width - 20) / 3)
                }
                Item { implicitHeight: 24 }
            }
        }
    }

    // The bar once the banner has scrolled away: back, small avatar, name.
    Rectangle {
        objectName: "userCollapsedBar"
        visible: layout.ready && scroll.contentY > layout.bannerHeight - 64
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: Theme.surfaceColor
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 8
            HeaderGlyphButton { glyph: Glyphs.back; onClicked: layout.closeRequested() }
            Item { Layout.fillWidth: true }
            UserAvatar { size: 28; address: layout.profile.avatar || "" }
            AppText {
                text: layout.controller ? layout.controller.displayName : ""
                elide: Text.ElideRight
                Layout.maximumWidth: layout.width - 160
                textStyle: Theme.titleMediumStyle.withWeight(700)
            }
            Item { Layout.fillWidth: true }
            Item { implicitWidth: 40 }
        }
    }

    Menu {
        id: moreMenu
        MenuItem {
            objectName: "userMenuModify"
            text: qsTrId("userDetail_editRemark")
            onTriggered: layout.remarkRequested()
        }
        MenuItem {
            id: deleteItem
            objectName: "userMenuDelete"
            text: qsTrId("userDetail_delFriend")
            onTriggered: layout.removeRequested()
            contentItem: AppText {
                text: deleteItem.text
                textStyle: Theme.bodyLargeStyle.withColor(Theme.appColors.fall)
            }
        }
    }
}
