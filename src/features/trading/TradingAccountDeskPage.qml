import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Kyc
import Quorvi.Trading

// The trading-account desk: behind the account gate, the account's figures
// for the selected funding currency beside (desktop) or above (compact) the
// orders workspace. An unopened account sees the opening poster, one in
// review (or returned) the review view.
Item {
    id: page
    objectName: "tradingAccountDeskPage"
    property bool tradingForm: true // the trade variant (the home frame's Trade section)
    // Set only on a page of the route stack (AppNavigator.pushPage): pushed
    // (the my page's Wallet entry, the account gate) it has a back control;
    // as the home frame's section it has none.
    property string routeKey
    readonly property bool pushed: routeKey !== ""
    readonly property bool isTradeDesk: tradingForm
    readonly property bool desktop: width >= 960
    // Room left free below the last row: the compact frame's floating tab
    // bar (the frame sets it; 0 elsewhere).
    property real bottomClearance: 0

    TradingAccountDeskController { id: desk }
    readonly property alias controller: desk
    readonly property string gate: desk.gateState
    readonly property bool deskShown: gate === "opened" || gate === "notBindBank"

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        // ---- app bar ----
        RowLayout {
            objectName: "deskAppBar"
            Layout.fillWidth: true
            Layout.leftMargin: page.desktop ? 0 : 12
            Layout.rightMargin: page.desktop ? 0 : 12
            Layout.topMargin: page.desktop ? 0 : 8
            // Narrower gaps on a phone leave the title its word beside the
            // currency pill and the three tools.
            spacing: page.desktop ? 10 : 6
            HeaderIconButton {
                objectName: "deskBack"
                visible: page.pushed
                onClicked: AppNavigator.closePage(page)
            }
            IconTile { visible: page.deskShown; glyph: page.isTradeDesk ? Glyphs.trade : Glyphs.accountBalance }
            AppText {
                objectName: "deskTitle"
                Layout.fillWidth: true
                text: page.deskShown ? qsTrId(page.isTradeDesk ? "Trade" : "Wallet")
                                     : page.gate === "unopen" ? "" : qsTrId("openAccount_audit_title")
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                textStyle: Theme.titleMediumStyle.withWeight(800)
            }
            CurrencyPill { visible: page.deskShown }
            Repeater {
                model: page.deskShown && page.isTradeDesk ? [
                    { name: "pilots", glyph: Glyphs.pilot },
                    { name: "watchlist", glyph: Glyphs.watchlist },
                    { name: "search", glyph: Glyphs.search }
                ] : []
                IconTile {
                    required property var modelData
                    objectName: modelData.name + "Button"
                    glyph: modelData.glyph
                    Tappable { anchors.fill: parent; onClicked: TradingDeskPages.openDeskTool(parent.modelData.name) }
                }
            }
        }

        // ---- body by the gate ----
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: page.deskShown ? deskBody : page.gate === "unopen" ? poster : review
        }
    }

    Component { id: poster; OpenAccountPosterView {} }
    Component { id: review; AccountReviewView { gateState: page.gate; stage: desk.reviewStage } }

    Component {
        id: deskBody
        Item {
            id: body
            readonly property bool wide: page.desktop && page.isTradeDesk
            RowLayout {
                anchors.fill: parent
                visible: body.wide
                spacing: 18
                Flickable {
                    Layout.preferredWidth: body.width >= 1480 ? 368 : 336
                    Layout.fillHeight: true
                    contentHeight: sideColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: sideColumn
                        width: parent.width
                        spacing: 16
                        Loader { Layout.fillWidth: true; sourceComponent: desk.hasBindBank ? deskPanel : bankPanel }
                        AccountMonitorPanel { Layout.fillWidth: true }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: body.wide
                    sourceComponent: workspace
                }
            }
            ColumnLayout {
                anchors.fill: parent
                visible: !body.wide
                spacing: 4
                Loader {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    sourceComponent: desk.hasBindBank ? accountCard : bankPanel
                }
                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: !body.wide
                    sourceComponent: page.isTradeDesk ? workspace : walletAccounts
                }
            }
        }
    }

    // As the compact frame's Trade section the list ends above the frame's
    // floating tab bar (pushed, or on the desktop, there is none).
    Component {
        id: workspace
        OrdersWorkspacePage {
            tradingForm: page.tradingForm
            bottomClearance: page.bottomClearance
        }
    }
    // The wallet form's accounts: the wallet module's view, when that module
    // has registered it (nothing otherwise).
    Component { id: walletAccounts; Loader { source: desk.walletAccountsView } }

    // ---- panels ----

    component IconTile: Rectangle {
        property string glyph
        implicitWidth: 38
        implicitHeight: 38
        radius: 12
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 28) }
            GradientStop { position: 1; color: Theme.alpha(Theme.primaryColor, 10) }
        }
        AppIcon { anchors.centerIn: parent; glyph: parent.glyph; size: 20; color: Theme.primaryColor }
    }

    component DeskPanel: Rectangle {
        property bool emphasised: false
        radius: 24
        color: Theme.appCanvasColor
        border.width: emphasised ? 1.5 : 1
        border.color: Theme.alpha(Theme.outlineVariantColor, emphasised ? 60 : 30)
    }

    component MetricTile: Rectangle {
        id: tile
        property string label
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: metric.implicitHeight + 20
        radius: 14
        color: Theme.alpha(Theme.surfaceColor, 60)
        ColumnLayout {
            id: metric
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 3
            AppText { Layout.fillWidth: true; text: tile.label; elide: Text.ElideRight; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)) }
            AppText {
                Layout.fillWidth: true
                text: tile.value
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                textStyle: Theme.labelMediumStyle.withWeight(800)
            }
        }
    }

    component CurrencyPill: Tappable {
        id: pill
        objectName: "currencySelector"
        implicitWidth: pillRow.implicitWidth + 24
        implicitHeight: 34
        onClicked: menu.open()
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.alpha(Theme.primaryColor, 12)
            border.width: 1
            border.color: Theme.alpha(Theme.primaryColor, 40)
        }
        RowLayout {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4
            AppText { text: desk.currencyLabel; textStyle: Theme.bodyMediumStyle.withWeight(700) }
            AppIcon { glyph: Glyphs.arrowDropDown; size: 18 }
        }
        Menu {
            id: menu
            y: pill.height + 4
            Repeater {
                model: desk.currencyOptions
                MenuItem {
                    required property var modelData
                    text: modelData.label
                    onTriggered: desk.selectCurrency(modelData.usd)
                }
            }
        }
    }

    Component {
        id: deskPanel
        DeskPanel {
            objectName: "tradingDeskPanel"
            emphasised: true
            implicitHeight: deskColumn.implicitHeight + 36
            ColumnLayout {
                id: deskColumn
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 14
                RowLayout {
                    spacing: 10
                    IconTile { glyph: Glyphs.trendingUp }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText { text: "Trading Desk"; textStyle: Theme.titleSmallStyle.withWeight(800) }
                        AppText {
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: qsTrId(desk.walletTypeKey) + " · " + desk.currencyLabel
                            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                        }
                    }
                    Rectangle {
                        implicitWidth: ready.implicitWidth + 16
                        implicitHeight: ready.implicitHeight + 6
                        radius: height / 2
                        color: Theme.alpha(Theme.components.trading.ready, 12)
                        AppText { id: ready; anchors.centerIn: parent; text: "READY"; textStyle: Theme.labelSmallStyle.withWeight(800).withColor(Theme.components.trading.ready) }
                    }
                }
                ColumnLayout {
                    spacing: 2
                    AppText { text: "Portfolio Equity"; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)) }
                    AnimatedMoneyText {
                        objectName: "deskNetWorth"
                        value: desk.netWorth
                        duration: 900
                        style: Theme.headlineMediumStyle.withSize(32).withWeight(900)
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        width: (parent.width - 10) / 2
                        implicitHeight: pnlColumn.implicitHeight + 20
                        radius: 14
                        color: Theme.alpha(Theme.surfaceColor, 60)
                        ColumnLayout {
                            id: pnlColumn
                            x: 12; y: 10
                            spacing: 4
                            AppText { text: "Floating P/L"; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)) }
                            SignedNumberText { value: desk.floatingPnl; moneyFormat: true; style: Theme.bodyMediumStyle.withWeight(800) }
                        }
                    }
                    Rectangle {
                        width: (parent.width - 10) / 2
                        implicitHeight: rateColumn.implicitHeight + 20
                        radius: 14
                        color: Theme.alpha(Theme.surfaceColor, 60)
                        ColumnLayout {
                            id: rateColumn
                            x: 12; y: 10
                            spacing: 4
                            AppText { text: "P/L Rate"; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)) }
                            SignedNumberText {
                                value: desk.pnlRate
                                suffix: "%"
                                asBadge: true
                                badgeRadius: 8
                                badgePadding: 4
                                style: Theme.bodySmallStyle.withSize(12.5).withWeight(800)
                            }
                        }
                    }
                }
                RowLayout {
                    spacing: 10
                    MetricTile { label: qsTrId("marketPage_availableFunds"); value: Formatters.formatMoney(desk.available) }
                    MetricTile { label: "Used Margin"; value: Formatters.formatMoney(desk.usedMargin) }
                }
                RowLayout {
                    spacing: 10
                    MetricTile { label: "Frozen"; value: Formatters.formatMoney(desk.frozen) }
                    MetricTile { label: qsTrId("deleteAccount_balance"); value: Formatters.formatMoney(desk.balance) }
                }
            }
        }
    }

    Component {
        id: bankPanel
        DeskPanel {
            objectName: "bankCardPanel"
            emphasised: true
            implicitHeight: bankColumn.implicitHeight + 36
            ColumnLayout {
                id: bankColumn
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 10
                AppText { text: qsTrId("openAccount_bind"); textStyle: Theme.titleSmallStyle.withWeight(800) }
                AppText {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "*" + qsTrId("openAccount_bindTip")
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
                }
                PillButton {
                    objectName: "bindBankButton"
                    Layout.fillWidth: true
                    label: qsTrId("openAccount_bind")
                    onClicked: TradingDeskPages.openBankCardBinding()
                }
            }
        }
    }

    component AccountMonitorPanel: DeskPanel {
        objectName: "accountMonitorPanel"
        implicitHeight: monitorColumn.implicitHeight + 36
        ColumnLayout {
            id: monitorColumn
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 12
            AppText { text: "Account Monitor"; textStyle: Theme.titleSmallStyle.withWeight(800) }
            Repeater {
                model: [
                    { label: "Margin Ratio", value: desk.marginRatio },
                    { label: "Account", value: desk.walletNumber },
                    { label: "Markets Enabled", value: String(desk.marketsEnabled) },
                    { label: "Settlement", value: desk.currencyLabel }
                ]
                RowLayout {
                    id: monitorRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    AppText { text: monitorRow.modelData.label; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)) }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: monitorRow.modelData.value
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textStyle: Theme.bodyMediumStyle.withWeight(700)
                    }
                }
            }
        }
    }

    Component {
        id: accountCard
        DeskPanel {
            id: card
            objectName: "accountCard"
            implicitHeight: cardColumn.implicitHeight + 28
            readonly property color levelColor: desk.marginLevel === 2 ? Theme.components.trading.marginCall
                                              : desk.marginLevel === 1 ? Theme.appDeepInkColor : Theme.onSurfaceColor
            ColumnLayout {
                id: cardColumn
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 10
                RowLayout {
                    spacing: 8
                    AppIcon { glyph: Glyphs.accountBalance; size: 18; color: Theme.primaryColor }
                    AppText { Layout.fillWidth: true; text: qsTrId(desk.walletTypeKey); elide: Text.ElideRight; textStyle: Theme.bodyMediumStyle.withWeight(700) }
                    SignedNumberText { value: desk.floatingPnl; moneyFormat: true; style: Theme.bodyMediumStyle.withWeight(700) }
                }
                RowLayout {
                    spacing: 8
                    UnderlinedCaption { text: qsTrId("tradeOrder_netWorth"); lineColor: Theme.primaryColor; style: Theme.bodySmallStyle }
                    AnimatedMoneyText {
                        objectName: "cardNetWorth"
                        Layout.fillWidth: true
                        value: desk.netWorth
                        duration: 1000
                        style: Theme.titleLargeStyle.withWeight(800).withColor(card.levelColor)
                    }
                    SignedNumberText { value: desk.pnlRate; suffix: "%"; asBadge: true; badgeRadius: 8; badgePadding: 4; style: Theme.bodySmallStyle.withSize(12.5).withWeight(800) }
                }
                RowLayout {
                    spacing: 6
                    UnderlinedCaption { text: qsTrId("deleteAccount_balance"); lineColor: Theme.primaryColor; style: Theme.bodySmallStyle }
                    AnimatedMoneyText { value: desk.balance; duration: 1000; style: Theme.bodyMediumStyle.withWeight(700) }
                    Item { Layout.fillWidth: true }
                    UnderlinedCaption { text: qsTrId("marketPage_availableFunds"); lineColor: Theme.primaryColor; style: Theme.bodySmallStyle }
                    AnimatedMoneyText { value: desk.available; duration: 1000; style: Theme.bodyMediumStyle.withWeight(700) }
                }
            }
        }
    }
}
