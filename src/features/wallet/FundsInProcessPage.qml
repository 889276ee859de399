import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// Funds in process: the user's deposits, withdrawals and orders under
// review in three tabs, the platform's transfer page and the account
// history. Its controller is made here and goes with the page (with its
// subscriptions). The trading-account desk's wallet form shows it below
// the two accounts (WalletAccountsView; `embedded`: without a bar of its
// own); opened as a page ("/wallet/funds-in-process") it has a bar with a
// back button.
Item {
    id: page
    objectName: "fundsInProcessPage"
    property bool embedded: false

    FundsInProcessController { id: funds }
    readonly property alias controller: funds
    readonly property var lists: [funds.depositOrders, funds.withdrawOrders, funds.auditingOrders]

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component ActionCard: Rectangle {
        id: action
        property string glyph
        property string title
        property string subtitle
        property bool emphasised: false
        signal clicked()
        implicitHeight: 76
        radius: 18
        color: tap.pressed ? Theme.alpha(Theme.primaryColor, 18)
             : Theme.alpha(emphasised ? Theme.primaryColor : Theme.appCanvasColor, emphasised ? 14 : 30)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 12
                color: Theme.alpha(Theme.primaryColor, 16)
                AppIcon { anchors.centerIn: parent; glyph: action.glyph; size: 20; color: Theme.primaryColor }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: action.title
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    visible: action.subtitle !== ""
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                    text: action.subtitle
                    elide: Text.ElideRight
                }
            }
        }
        Tappable { id: tap; anchors.fill: parent; onClicked: action.clicked() }
    }

    component Actions: RowLayout {
        id: actions
        property bool desktop: false
        spacing: 12
        ActionCard {
            objectName: "transferPageAction"
            Layout.fillWidth: true
            emphasised: actions.desktop
            glyph: WalletGlyphs.transfer
            title: qsTrId("tradeOrder_depWithdraw")
            subtitle: actions.desktop ? "Move funds in and out of the active wallet." : ""
            onClicked: funds.openTransferPage()
        }
        ActionCard {
            objectName: "accountHistoryAction"
            Layout.fillWidth: true
            glyph: WalletGlyphs.history
            title: qsTrId("tradeOrder_history")
            subtitle: actions.desktop ? "Inspect the full wallet ledger and filters." : ""
            onClicked: WalletNavigation.open("/wallet/account-history")
        }
    }

    // The selected currency's wallet: net value (balance and floating
    // result), balance, and the available part beside the currency.
    component Figure: ColumnLayout {
        id: figure
        property string label
        property string value
        property bool alignRight: false
        spacing: 2
        AppText {
            Layout.alignment: figure.alignRight ? Qt.AlignRight : Qt.AlignLeft
            textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
            text: figure.label
        }
        AppText {
            Layout.alignment: figure.alignRight ? Qt.AlignRight : Qt.AlignLeft
            textStyle: Theme.titleLargeStyle.withWeight(800)
            text: figure.value
        }
    }
    component SummaryCard: WalletCard {
        id: summaryCard
        objectName: "fundsSummary"
        emphasised: true
        readonly property var summary: funds.summary
        AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: summaryCard.summary.title }
        RowLayout {
            Layout.fillWidth: true
            spacing: 28
            Figure { label: "Net value"; value: summaryCard.summary.net }
            Figure { label: "Balance"; value: summaryCard.summary.balance }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                Layout.preferredWidth: 240
                AppText {
                    Layout.alignment: Qt.AlignRight
                    textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.primaryColor)
                    text: summaryCard.summary.currency
                }
                Figure { Layout.alignment: Qt.AlignRight; alignRight: true; label: "Available"; value: summaryCard.summary.available }
            }
        }
    }

    component Tabs: Rectangle {
        implicitHeight: 52
        radius: 18
        color: Theme.alpha(Theme.appCanvasColor, 40)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 20)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 6
            spacing: 6
            Repeater {
                model: ["Deposit", "Withdraw", "Auditing"]
                delegate: AbstractButton {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool selected: funds.selectedTab === index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    background: Rectangle {
                        radius: 14
                        color: tab.selected ? Theme.alpha(Theme.primaryColor, 18) : "transparent"
                        Behavior on color { ColorAnimation { duration: 180 } }
                    }
                    contentItem: AppText {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textStyle: tab.selected ? Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                                                : Theme.labelLargeStyle.withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 74))
                        text: qsTrId(tab.modelData)
                    }
                    onClicked: funds.selectTab(index)
                }
            }
        }
    }

    component Lists: WalletCard {
        id: lists
        property bool desktop: false
        fillContent: true
        RowLayout {
            Layout.fillWidth: true
            visible: lists.desktop
            AppText { Layout.fillWidth: true; textStyle: Theme.labelMediumStyle; text: "Type" }
            AppText { Layout.preferredWidth: 120; textStyle: Theme.labelMediumStyle; text: "Amount" }
            AppText { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; textStyle: Theme.labelMediumStyle; text: "Date" }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Repeater {
                model: 3
                delegate: WalletListView {
                    required property int index
                    objectName: "orderList" + index
                    anchors.fill: parent
                    visible: funds.selectedTab === index
                    model: page.lists[index]
                    loading: funds.isLoading
                    emptyHeight: page.height * 0.34
                    delegate: FundOrderRow { width: ListView.view.width; desktop: ScreenAdapter.desktop }
                    onRefreshRequested: funds.refresh()
                }
            }
        }
    }

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 12
            WalletBar {
                objectName: "fundsInProcessBar"
                Layout.fillWidth: true
                visible: !page.embedded
                title: qsTrId("tradeOrder_depWithdraw")
                onBackClicked: WalletNavigation.back()
            }
            Actions { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            Tabs { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            Lists {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
            }
        }
    }

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                // Embedded, it lines up with what stands above it.
                width: page.embedded ? parent.width - 24 : Math.min(parent.width - 48, 1100)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: page.embedded ? 0 : 24
                spacing: 16
                RowLayout {
                    objectName: "fundsInProcessBar"
                    Layout.fillWidth: true
                    visible: !page.embedded
                    HeaderGlyphButton { glyph: WalletGlyphs.back; onClicked: WalletNavigation.back() }
                    AppText { Layout.fillWidth: true; textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("tradeOrder_depWithdraw") }
                }
                SummaryCard { Layout.fillWidth: true }
                Actions { Layout.fillWidth: true; desktop: true }
                Tabs { Layout.fillWidth: true }
                Lists { Layout.fillWidth: true; Layout.fillHeight: true; desktop: true }
            }
        }
    }
}
