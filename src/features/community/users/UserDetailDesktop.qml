import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The user page's desktop layout, at most 1440 wide and centred: a wide
// banner card (back, Follow, the person with chips and figures, the friend
// actions or the request button), then a 340 wide column of cards (Profile
// Summary, Connections, Media between friends) beside the wide Flash card.
Item {
    id: layout
    objectName: "userDetailDesktop"

    property Item scrollStore
    property UserDetailController controller
    signal closeRequested()
    signal messageRequested()
    signal remarkRequested()
    signal removeRequested()

    readonly property bool ready: controller !== null && controller.hasProfile
    readonly property var profile: controller ? controller.profile : ({})
    readonly property real contentWidth: Math.min(1440, width - 48)
    readonly property color onBanner: Theme.components.userPage.onBanner

    // Loading: a block for the banner, two cards beside a wide one.
    Item {
        id: shimmer
        objectName: "userDetailLoading"
        visible: !layout.ready && !(layout.controller && layout.controller.failed)
        width: layout.contentWidth
        height: layout.height - 48
        x: (layout.width - width) / 2
        y: 24
        SequentialAnimation on opacity {
            running: shimmer.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.6; to: 1; duration: 700 }
            NumberAnimation { from: 1; to: 0.6; duration: 700 }
        }
        Rectangle { width: parent.width; height: 240; radius: 24; color: Theme.components.userPage.placeholder }
        Column {
            y: 260; spacing: 16
            Rectangle { width: 340; height: 220; radius: 18; color: Theme.components.userPage.placeholder }
            Rectangle { width: 340; height: 180; radius: 18; color: Theme.components.userPage.placeholder }
        }
        Rectangle { x: 360; y: 260; width: parent.width - 360; height: 420; radius: 18; color: Theme.components.userPage.placeholder }
    }
    ColumnLayout {
        objectName: "userDetailFailed"
        visible: layout.controller !== null && layout.controller.failed && !layout.controller.loading
        anchors.centerIn: parent
        width: 420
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
        x: 12; y: 12
        glyph: Glyphs.back
        onClicked: layout.closeRequested()
    }

    ColumnLayout {
        visible: layout.ready
        width: layout.contentWidth
        height: layout.height - 48
        x: (layout.width - width) / 2
        y: 24
        spacing: 20

        // ---- Banner card ----
        Rectangle {
            objectName: "userBannerCard"
            Layout.fillWidth: true
            implicitHeight: bannerColumn.implicitHeight + 48
            radius: 24
            color: Theme.components.userPage.bannerFill
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 40)
            clip: true
            ServerPicture {
                id: bannerPicture
                anchors.fill: parent
                cornerRadius: 24
                fillMode: ServerPicture.Crop
                address: layout.profile.backgroundImg || ""
            }
            Rectangle {
                anchors.fill: parent
                radius: 24
                visible: bannerPicture.status === ServerPicture.Ready
                color: Theme.components.userPage.bannerShade
            }
            ColumnLayout {
                id: bannerColumn
                x: 24; y: 24
                width: parent.width - 48
                spacing: 18
                RowLayout {
                    Layout.fillWidth: true
                    UserBannerButton {
                        objectName: "userBack"
                        glyph: Glyphs.back
                        implicitWidth: 40
                        implicitHeight: 40
                        onClicked: layout.closeRequested()
                    }
                    Item { Layout.fillWidth: true }
                    UserBannerButton {
                        objectName: "userFollow"
                        visible: layout.controller && !layout.controller.viewingSelf
                        enabled: layout.controller && !layout.controller.followBusy
                        fill: layout.controller && layout.controller.following ? Theme.components.userPage.bannerChipFaint : Theme.primaryColor
                        label: layout.controller && layout.controller.following ? qsTrId("UnFollow") : qsTrId("Follow")
                        onClicked: layout.controller.toggleFollow()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 20
                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 96; implicitHeight: 96
                        UserAvatar { anchors.fill: parent; size: 96; address: layout.profile.avatar || "" }
                        Rectangle {
                            objectName: "userGenderBadge"
                            width: 26; height: 26; radius: 13
                            anchors { right: parent.right; bottom: parent.bottom }
                            color: layout.profile.gender ? Theme.components.userPage.male : Theme.components.userPage.female
                            border.width: 2
                            border.color: Theme.components.userPage.badgeRing
                            AppIcon {
                                anchors.centerIn: parent
                                glyph: layout.profile.gender ? Glyphs.male : Glyphs.female
                                size: 16
                                color: layout.onBanner
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        AppText {
                            objectName: "userDisplayName"
                            Layout.fillWidth: true
                            text: layout.controller ? layout.controller.displayName : ""
                            elide: Text.ElideRight
                            textStyle: Theme.headlineMediumStyle.withWeight(800).withColor(layout.onBanner)
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 10
                            Rectangle {
                                objectName: "userTitleChip"
                                visible: (layout.profile.title || "") !== ""
                                width: titleRow.implicitWidth + 20
                                height: 44
                                radius: 12
                                color: Theme.primaryColor
                                Row {
                                    id: titleRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    ServerPicture {
                                        visible: (layout.profile.titleIcon || "") !== ""
                                        width: visible ? 18 : 0; height: 18
                                        anchors.verticalCenter: parent.verticalCenter
                                        address: layout.profile.titleIcon || ""
                                    }
                                    AppText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: layout.profile.title || ""
                                        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                                    }
                                }
                            }
                            Rectangle {
                                objectName: "userCountryChip"
                                visible: (layout.profile.country || "") !== ""
                                width: countryText.implicitWidth + 20
                                height: 44
                                radius: 12
                                color: Theme.components.userPage.bannerChip
                                AppText {
                                    id: countryText
                                    anchors.centerIn: parent
                                    text: layout.profile.country || ""
                                    textStyle: Theme.labelLargeStyle.withColor(layout.onBanner)
                                }
                            }
                            Repeater {
                                model: [
                                    {key: "Following", figure: layout.profile.focusNumber || 0},
                                    {key: "Fans", figure: layout.profile.fansNumber || 0},
                                    {key: "Article", figure: layout.profile.articleNumber || 0}
                                ]
                                delegate: Rectangle {
                                    id: figureTile
                                    required property var modelData
                                    objectName: "userFigure" + modelData.key
                                    width: Math.max(76, figureColumn.implicitWidth + 20)
                                    height: 44
                                    radius: 12
                                    color: Theme.components.userPage.bannerChip
                                    Column {
                                        id: figureColumn
                                        anchors.centerIn: parent
                                        AppText {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: String(figureTile.modelData.figure)
                                            textStyle: Theme.labelLargeStyle.withWeight(800).withColor(layout.onBanner)
                                        }
                                        AppText {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: qsTrId(figureTile.modelData.key)
                                            textStyle: Theme.labelSmallStyle.withColor(layout.onBanner)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Flow {
                    objectName: "userFriendActions"
                    visible: layout.controller && layout.controller.friendActionsShown
                    Layout.fillWidth: true
                    spacing: 10
                    UserBannerButton {
                        objectName: "userMessage"
                        glyph: Glyphs.sms
                        label: "Message"
                        onClicked: layout.messageRequested()
                    }
                    UserBannerButton {
                        objectName: "userPin"
                        glyph: Glyphs.pin
                        opacity: layout.controller && layout.controller.pinned ? 1 : 0.7
                        label: "Pin"
                        enabled: layout.controller && !layout.controller.conversationBusy
                        onClicked: layout.controller.togglePin()
                    }
                    UserBannerButton {
                        objectName: "userMute"
                        glyph: layout.controller && layout.controller.muted ? Glyphs.notificationsOff : Glyphs.notificationsOn
                        label: "Mute"
                        enabled: layout.controller && !layout.controller.conversationBusy
                        onClicked: layout.controller.toggleMute()
                    }
                    UserBannerButton {
                        id: moreButton
                        objectName: "userMore"
                        glyph: Glyphs.more
                        label: "More"
                        enabled: layout.controller && !layout.controller.friendBusy
                        onClicked: moreMenu.popup(moreButton, 0, moreButton.height)
                    }
                }
                UserFriendRequestButton {
                    visible: layout.controller && !layout.controller.friendActionsShown && !layout.controller.viewingSelf
                    Layout.fillWidth: true
                    controller: layout.controller
                }
            }
        }

        // ---- The two columns ----
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 20
            Flickable {
                id: side
                objectName: "userSideScroll"
                Layout.preferredWidth: 340
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: sideColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollKeeper { flickable: side; store: layout.scrollStore; name: "desktopScrollY" }
                Column {
                    id: sideColumn
                    width: side.width
                    spacing: 16
                    UserInfoCard {
                        objectName: "userSummaryCard"
                        width: parent.width
                        title: "Profile Summary"
                        subtitle: "Basic profile information and description."
                        ColumnLayout {
                            width: parent.width
                            spacing: 12
                            AppText {
                                objectName: "userDescription"
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                lineHeightMode: Text.ProportionalHeight
                                lineHeight: 1.5
                                text: (layout.profile.description || "") !== "" ? layout.profile.description : qsTrId("userDetail_noDesc")
                                textStyle: Theme.bodyMediumStyle
                            }
                            Repeater {
                                model: [
                                    {label: "Email", value: ""},
                                    {label: "Country", value: layout.profile.country || ""},
                                    {label: "Role", value: layout.profile.title || ""}
                                ]
                                delegate: RowLayout {
                                    id: infoRow
                                    required property var modelData
                                    Layout.fillWidth: true
                                    AppText {
                                        Layout.preferredWidth: 90
                                        text: infoRow.modelData.label
                                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                    }
                                    AppText {
                                        Layout.fillWidth: true
                                        text: infoRow.modelData.value !== "" ? infoRow.modelData.value : "--"
                                        elide: Text.ElideRight
                                        textStyle: Theme.bodyMediumStyle.withWeight(600)
                                    }
                                }
                            }
                        }
                    }
                    UserInfoCard {
                        objectName: "userConnectionsCard"
                        width: parent.width
                        title: "Connections"
                        subtitle: "Network counts and quick access."
                        Column {
                            width: parent.width
                            Repeater {
                                model: [
                                    {key: "Following", figure: layout.profile.focusNumber || 0, kind: 0},
                                    {key: "Fans", figure: layout.profile.fansNumber || 0, kind: 1},
                                    {key: "Article", figure: layout.profile.articleNumber || 0, kind: 2}
                                ]
                                delegate: Tappable {
                                    id: connectionRow
                                    required property var modelData
                                    objectName: "userConnection" + modelData.key
                                    width: parent.width
                                    height: 44
                                    onClicked: {
                                        if (connectionRow.modelData.kind === 2)
                                            layout.controller.openFlashFeed()
                                        else
                                            layout.controller.openConnections(connectionRow.modelData.kind === 1)
                                    }
                                    InkOverlay { button: connectionRow }
                                    RowLayout {
                                        anchors.fill: parent
                                        AppText {
                                            Layout.fillWidth: true
                                            text: qsTrId(connectionRow.modelData.key)
                                            textStyle: Theme.bodyMediumStyle
                                        }
                                        AppText {
                                            text: String(connectionRow.modelData.figure)
                                            textStyle: Theme.bodyMediumStyle.withWeight(700)
                                        }
                                        AppIcon { glyph: Glyphs.chevronRight; size: 18; color: Theme.onSurfaceVariantColor }
                                    }
                                }
                            }
                        }
                    }
                    UserInfoCard {
                        objectName: "userMediaCard"
                        visible: layout.controller && layout.controller.mediaShown
                        width: parent.width
                        title: "Media"
                        subtitle: "Recent shared images and videos."
                        actionLabel: qsTrId("ViewAll")
                        onActionClicked: layout.controller.openMediaGallery()
                        UserMediaTiles {
                            width: parent.width
                            controller: layout.controller
                            tileSize: Math.floor((width - 20) / 3)
                        }
                    }
                }
            }
            UserInfoCard {
                objectName: "userFlashCard"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTrId("Flash") + " (" + (layout.profile.articleNumber || 0) + ")" // the posts View All lists
                subtitle: "Recent posts and updates from this profile."
                actionLabel: qsTrId("ViewAll")
                onActionClicked: layout.controller.openFlashFeed()
                Rectangle {
                    width: parent.width
                    height: 160
                    radius: 14
                    color: Theme.alpha(Theme.onSurfaceColor, 4)
                    AppText {
                        anchors.centerIn: parent
                        text: qsTrId("emptyData")
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    }
                }
            }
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
