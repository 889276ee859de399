import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Kyc
import Quorvi.Wallet

// The wallet desk ("/my"): the USD and the USDT account as two tabs, each
// a wallet home, behind the account gate (the account-opening poster or
// the review view while the account is not open). The body follows the
// controller's page state: a spinner while loading, the error text with a
// retry, then the gate's view.
Item {
    id: page
    objectName: "walletDeskPage"

    property WalletDeskController controller: WalletNavigation.deskController()
    readonly property bool onTop: AppNavigator.currentRoute === "/my"

    // Back on top of the stack: the figures are refreshed (the page state stays).
    onOnTopChanged: if (onTop && controller) controller.refreshQuietly()

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component AccountTabs: TabBar {
        id: tabs
        objectName: "walletTabs"
        currentIndex: page.controller ? page.controller.currentTab : 0
        onCurrentIndexChanged: if (page.controller) page.controller.currentTab = currentIndex
        TabButton { objectName: "usdTab"; text: "USD Account" }
        TabButton { objectName: "usdtTab"; text: "USDT Account" }
    }

    component SquareButton: AbstractButton {
        id: square
        property string glyph
        implicitWidth: 52
        implicitHeight: 52
        hoverEnabled: true
        background: Rectangle {
            radius: 16
            color: square.pressed ? Theme.alpha(Theme.onSurfaceColor, 14)
                 : square.hovered ? Theme.alpha(Theme.onSurfaceColor, 8) : Theme.alpha(Theme.appCanvasColor, 42)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 22)
        }
        contentItem: AppIcon { glyph: square.glyph; size: 20 }
    }

    component Body: Item {
        id: body
        readonly property string loadState: page.controller ? page.controller.pageState : "loading"

        BusyIndicator {
            objectName: "walletDeskLoading"
            anchors.centerIn: parent
            visible: body.loadState === "loading"
            running: visible
        }

        ColumnLayout {
            objectName: "walletDeskError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: body.loadState === "error"
            spacing: 16
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: WalletGlyphs.error
                size: 40
                color: Theme.themeErrorColor
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                textStyle: Theme.bodyLargeStyle
                text: page.controller ? page.controller.errorText : ""
            }
            PillButton {
                objectName: "walletDeskRetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: 180
                label: qsTrId("retry")
                onClicked: page.controller.refresh()
            }
        }

        Loader {
            anchors.fill: parent
            active: body.loadState === "success"
            sourceComponent: {
                const gate = AccountOpening.gateState
                if (gate === "opened")
                    return accounts
                if (gate === "unopen")
                    return poster
                return review
            }
        }
    }

    Component {
        id: accounts
        StackLayout {
            objectName: "walletAccounts"
            currentIndex: page.controller ? page.controller.currentTab : 0
            WalletHomePage {
                objectName: "usdWalletHome"
                home: page.controller ? page.controller.usdHome : ({})
                onRefreshRequested: page.controller.refresh()
            }
            WalletHomePage {
                objectName: "usdtWalletHome"
                home: page.controller ? page.controller.usdtHome : ({})
                onRefreshRequested: page.controller.refresh()
            }
        }
    }
    Component {
        id: poster
        OpenAccountPosterView {}
    }
    Component {
        id: review
        AccountReviewView { gateState: AccountOpening.gateState; stage: AccountOpening.reviewStage }
    }

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 24
                anchors.bottomMargin: 24
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 48, 1420)
                spacing: 18

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 18
                    SquareButton {
                        objectName: "walletDeskBack"
                        glyph: WalletGlyphs.back
                        onClicked: AppNavigator.closePage(page)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            textStyle: Theme.headlineMediumStyle.withSize(30).withWeight(900)
                            text: "Wallet Desk"
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            text: "Monitor balances, switch funding accounts and jump into transfer actions from one desktop rail."
                            wrapMode: Text.Wrap
                        }
                    }
                    AccountTabs {
                        Layout.preferredWidth: 420
                        Layout.preferredHeight: 60
                    }
                    SquareButton {
                        objectName: "walletDeskSettings"
                        glyph: WalletGlyphs.settings
                        onClicked: WalletNavigation.open("/settings")
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 30
                    clip: true
                    color: Theme.alpha(Theme.appCanvasColor, 20)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 14)
                    Body { anchors.fill: parent }
                }
            }
        }
    }

    Component {
        id: compactLayout
        Item {
            RowLayout {
                id: topBar
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                height: 56
                spacing: 4
                HeaderGlyphButton {
                    objectName: "walletDeskBack"
                    glyph: WalletGlyphs.back
                    onClicked: AppNavigator.closePage(page)
                }
                AccountTabs {
                    Layout.fillWidth: true
                }
                HeaderGlyphButton {
                    objectName: "walletDeskSettings"
                    glyph: WalletGlyphs.settings
                    onClicked: WalletNavigation.open("/settings")
                }
            }
            Body {
                anchors.top: topBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }
    }
}
