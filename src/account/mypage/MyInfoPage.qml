import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The my page: the home frame's My section (desktop) and its compact My
// tab. Who is signed in and the social counts (compact), the account's
// figures or what it lacks, and the entries to the user's other pages.
// The layout follows the window across 960 px; the desktop one puts its
// cards in two columns (8 : 5) from a content width of 1220, at most 1460
// wide and centred.
//
// Whenever the page comes fully into view it runs the controller's refresh
// hook and the reset of the floating figures (a page partly out of view or
// covered runs neither).
Item {
    id: page
    objectName: "myInfoPage"

    // The session's controllers, shared with the desktop account card.
    readonly property MyPageController controller: MyPages.controller()
    readonly property ProfileSettingsController profile: AccountPages.profileController()
    // The stored counts and id, read when the page is built.
    readonly property var stored: MyPages.storedAccount()
    readonly property bool desktop: ScreenAdapter.desktop
    // Room left free below the last row: the compact frame's floating tab
    // bar (the frame sets it; 0 elsewhere).
    property real bottomClearance: 0

    VisibilityTracker {
        id: tracker
        target: page
        key: "MyInfoPage"
        onFullyVisible: {
            if (!page.controller)
                return
            page.controller.refreshMyPage()
            page.controller.resetFloatingProfit()
        }
    }
    readonly property alias visibleFraction: tracker.visibleFraction

    Loader {
        objectName: "myPageLayout"
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // ---- the cards both layouts show ----------------------------------------

    component LegacyBanner: KycAlertBanner {
        objectName: "legacyBanner"
        Layout.fillWidth: true
        visible: page.controller !== null && page.controller.legacyAccount
        days: page.controller ? page.controller.legacyKycDays : 30
        onVerify: MyPages.openKyc()
    }

    component WalletSection: MyPageGroup {
        objectName: "walletSection"
        MyPageEntry {
            objectName: "entry_wallet"
            glyph: Glyphs.wallet
            label: qsTrId("Wallet")
            onClicked: MyPages.openWallet()
        }
        AccountStatusBlock {
            Layout.fillWidth: true
            controller: page.controller
        }
    }

    component EventsSection: MyPageGroup {
        objectName: "eventsSection"
        MyPageEntry {
            objectName: "entry_events"
            glyph: Glyphs.events
            label: qsTrId("myPage_eventAndRewards")
            onClicked: MyPages.openTaskList()
        }
    }

    component PilotEntry: MyPageEntry {
        objectName: "entry_pilots"
        glyph: Glyphs.pilot
        label: qsTrId("pilotRanking_homeTitle")
        onClicked: MyPages.openPilotRankings()
    }
    component HistoryEntry: MyPageEntry {
        objectName: "entry_tradeHistory"
        glyph: Glyphs.history
        label: qsTrId("myPage_transHistory")
        onClicked: MyPages.openTradeHistory()
    }
    component RewardsEntry: MyPageEntry {
        objectName: "entry_rewards"
        glyph: Glyphs.rewards
        label: qsTrId("myPage_commission")
        onClicked: MyPages.openRewards()
    }
    component SettingsEntry: MyPageEntry {
        objectName: "entry_settings"
        glyph: Glyphs.settings
        label: qsTrId("Setting")
        onClicked: MyPages.openSettings()
    }

    // ---- compact ----------------------------------------------------------------

    component CountTile: Tappable {
        id: countTile
        property string value
        property string caption
        property bool tappable: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: counter.implicitHeight + ScreenAdapter.h(12)
        enabled: tappable
        CountCaptionText {
            id: counter
            anchors.centerIn: parent
            width: parent.width
            value: countTile.value
            caption: countTile.caption
        }
    }

    Component {
        id: compactLayout
        Flickable {
            id: scroll
            objectName: "myPageScroll"
            contentWidth: width
            contentHeight: column.implicitHeight + ScreenAdapter.h(12) + page.bottomClearance
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: column
                x: ScreenAdapter.w(16)
                y: ScreenAdapter.h(12)
                width: scroll.width - 2 * ScreenAdapter.w(16)
                spacing: ScreenAdapter.h(12)

                LegacyBanner {}

                MyPageGroup {
                    objectName: "headerCard"
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: ScreenAdapter.w(6)
                        spacing: ScreenAdapter.w(8)
                        AccountCard {
                            objectName: "myAccountCard"
                            Layout.fillWidth: true
                            avatar: page.profile ? page.profile.avatar : ""
                            name: page.profile ? page.profile.nickName : ""
                            title: page.profile ? page.profile.title : ""
                            titleIcon: page.profile ? page.profile.titleIcon : ""
                            verified: page.controller !== null && page.controller.verified
                            avatarRadius: 24
                            nameSize: 20
                            avatarTappable: true
                            onAvatarTapped: MyPages.openSettings()
                        }
                        UnreadBadge {
                            objectName: "noticeBell"
                            Layout.alignment: Qt.AlignTop | Qt.AlignRight
                            count: page.controller ? page.controller.noticeBadgeCount : 0
                            Tappable {
                                objectName: "noticeBellButton"
                                width: 40
                                height: 40
                                Accessible.role: Accessible.Button
                                Accessible.name: qsTrId("noticeCenter_title")
                                onClicked: MyPages.openNoticeCenter()
                                AppIcon {
                                    anchors.centerIn: parent
                                    glyph: Glyphs.notices
                                    size: 24
                                    color: Theme.onSurfaceColor
                                }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: ScreenAdapter.h(6)
                        spacing: 0
                        CountTile {
                            objectName: "count_follow"
                            value: page.stored.followCount
                            caption: qsTrId("Follow")
                            tappable: page.stored.userId !== ""
                            onClicked: MyPages.openConnections(false)
                        }
                        CountTile {
                            objectName: "count_fans"
                            value: page.stored.fansCount
                            caption: qsTrId("Fans")
                            tappable: page.stored.userId !== ""
                            onClicked: MyPages.openConnections(true)
                        }
                        CountTile {
                            objectName: "count_article"
                            value: page.stored.articleCount
                            caption: qsTrId("Article")
                        }
                    }
                }

                WalletSection {}

                MyPageGroup {
                    objectName: "tradeGroup"
                    title: qsTrId("Trade")
                    PilotEntry {}
                    HistoryEntry {}
                }

                EventsSection {}

                MyPageGroup {
                    objectName: "moreGroup"
                    title: qsTrId("More")
                    RewardsEntry {}
                    SettingsEntry {}
                    MyPageEntry {
                        objectName: "entry_logout"
                        glyph: Glyphs.logout
                        label: qsTrId("Logout")
                        colour: Theme.components.myPage.logout
                        showChevron: false
                        onClicked: if (page.controller) page.controller.logout()
                    }
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    component TradingDeskGroup: MyPageGroup {
        objectName: "tradingDeskGroup"
        title: "Trading Desk"
        PilotEntry {}
        HistoryEntry {}
    }
    component WorkspaceGroup: MyPageGroup {
        objectName: "workspaceGroup"
        title: "Workspace"
        RewardsEntry {}
        SettingsEntry {}
        MyPageEntry {
            objectName: "entry_support"
            glyph: Glyphs.support
            label: qsTrId("SupportAgent")
            onClicked: MyPages.openSupport()
        }
    }

    Component {
        id: desktopLayout
        Flickable {
            id: desk
            objectName: "myPageDesk"
            readonly property real contentArea: Math.min(width, 1460)
            readonly property bool twoColumns: contentArea >= 1220
            contentWidth: width
            contentHeight: deskColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: deskColumn
                objectName: "myPageContent"
                x: (desk.width - width) / 2
                width: desk.contentArea
                spacing: 14

                LegacyBanner {}

                Loader {
                    objectName: "myPageArrangement"
                    Layout.fillWidth: true
                    sourceComponent: desk.twoColumns ? twoColumnArrangement : oneColumnArrangement
                }
            }
        }
    }

    Component {
        id: twoColumnArrangement
        RowLayout {
            id: columns
            objectName: "myPageColumns"
            readonly property real share: (width - spacing) / 13
            spacing: 14
            ColumnLayout {
                objectName: "wideColumn"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: columns.share * 8
                Layout.maximumWidth: columns.share * 8
                spacing: 14
                WalletSection {}
                EventsSection {}
            }
            ColumnLayout {
                objectName: "narrowColumn"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: columns.share * 5
                Layout.maximumWidth: columns.share * 5
                spacing: 14
                TradingDeskGroup {}
                WorkspaceGroup {}
            }
        }
    }
    Component {
        id: oneColumnArrangement
        ColumnLayout {
            objectName: "myPageSingleColumn"
            spacing: 14
            WalletSection {}
            EventsSection {}
            TradingDeskGroup {}
            WorkspaceGroup {}
        }
    }
}
