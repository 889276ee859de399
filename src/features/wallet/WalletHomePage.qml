import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The wallet home of one funding account inside the wallet desk: the
// account number (masked until revealed), the balances and the actions.
// `home` is the account's map from WalletDeskController (usdHome or
// usdtHome); pulling the page down asks the desk for a refresh.
Item {
    id: page

    property var home: ({})
    // The account-number privacy switch: hidden until the user reveals it.
    property bool accountShown: false
    signal refreshRequested()

    readonly property bool usd: home.way === "wire"

    function accountText(desktop) {
        if (accountShown)
            return home.accountNumber || "-"
        return (desktop ? home.maskedDesktop : home.maskedCompact) || ""
    }

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    // Pull to refresh: a drag that pulls the content down past 64 asks once.
    component PullArea: Flickable {
        id: flick
        default property alias content: holder.data
        property bool armed: false
        clip: true
        contentWidth: width
        contentHeight: holder.childrenRect.height + 36
        boundsBehavior: Flickable.DragOverBounds
        onContentYChanged: if (dragging && contentY < -64) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                page.refreshRequested()
            }
        }
        Item {
            id: holder
            width: flick.width
        }
    }

    Component {
        id: compactLayout
        PullArea {
            ColumnLayout {
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 18

                WalletCard {
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        WalletLogo { usd: page.usd }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                text: qsTrId("walletPage_account")
                            }
                            AppText {
                                objectName: "accountNumberText"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                textStyle: Theme.titleMediumStyle.withWeight(700)
                                text: page.accountText(false)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                        AccountRevealButton { shown: page.accountShown; onClicked: page.accountShown = !page.accountShown }
                    }
                }

                WalletCard {
                    Layout.fillWidth: true
                    emphasised: true
                    AppText {
                        textStyle: Theme.labelLargeStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                        text: qsTrId("walletPage_totalBalance")
                    }
                    AppText {
                        objectName: "totalBalanceText"
                        Layout.fillWidth: true
                        textStyle: Theme.headlineMediumStyle.withWeight(800)
                        text: page.home.totalText || ""
                        elide: Text.ElideRight
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            text: qsTrId("tradeOrder_balance")
                        }
                        AppText {
                            objectName: "availableText"
                            textStyle: Theme.bodyLargeStyle.withWeight(700)
                            text: page.home.availableText || ""
                        }
                    }
                }

                WalletCard {
                    Layout.fillWidth: true
                    visible: page.home.addBankCard === true
                    objectName: "addBankCardCard"
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyLargeStyle.withWeight(600)
                        text: qsTrId("walletPage_addBankCard")
                        wrapMode: Text.Wrap
                    }
                    FilledPillButton {
                        objectName: "addBankCardButton"
                        label: qsTrId("walletPage_addBankCard")
                        onClicked: WalletNavigation.openBankBinding()
                    }
                }

                WalletCard {
                    Layout.fillWidth: true
                    visible: page.home.addBankCard !== true
                    objectName: "actionsCard"
                    RowLayout {
                        spacing: 8
                        AppIcon { glyph: WalletGlyphs.moreApps; size: 18; color: Theme.primaryColor }
                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("More") }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        WalletActionTile {
                            objectName: "transferTile"
                            visible: page.home.transferCompact === true
                            glyph: WalletGlyphs.transfer
                            label: qsTrId("Transfer")
                            onClicked: WalletNavigation.openTransfer(page.home.way)
                        }
                        WalletActionTile {
                            objectName: "historyTile"
                            visible: page.home.historyCompact === true
                            glyph: WalletGlyphs.history
                            label: qsTrId("History")
                            onClicked: WalletNavigation.openHistory(page.home.way)
                        }
                        WalletActionTile {
                            objectName: "moreTile"
                            visible: page.home.more === true
                            glyph: WalletGlyphs.more
                            label: qsTrId("More")
                            onClicked: WalletNavigation.openDepositFlow()
                        }
                    }
                }
            }
        }
    }

    component MetricTile: Rectangle {
        id: metric
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        Layout.fillWidth: true
        implicitHeight: 132
        radius: 22
        color: Theme.alpha(Theme.appCanvasColor, 38)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        AppText {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 16
            textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
            text: metric.label
        }
        AppText {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            textStyle: Theme.titleLargeStyle.withWeight(800).withColor(metric.valueColor)
            text: metric.value
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            elide: Text.ElideRight
        }
    }

    component BalanceTile: Rectangle {
        id: balance
        property string glyph
        property string label
        property string value
        property string explanation
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: balanceRow.implicitHeight + 32
        radius: 20
        color: Theme.alpha(Theme.appCanvasColor, 30)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 14)
        RowLayout {
            id: balanceRow
            anchors.fill: parent
            anchors.margins: 16
            spacing: 14
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 42
                implicitHeight: 42
                radius: 14
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: balance.glyph; size: 20; color: Theme.primaryColor }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                AppText {
                    textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                    text: balance.label
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: balance.value
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 56))
                    text: balance.explanation
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    component OperationEntry: Rectangle {
        id: entry
        property string glyph
        property string title
        property string description
        signal clicked()
        Layout.fillWidth: true
        implicitHeight: entryRow.implicitHeight + 28
        radius: 18
        color: entryTap.pressed ? Theme.alpha(Theme.primaryColor, 16)
             : entryTap.hovered ? Theme.alpha(Theme.primaryColor, 9) : Theme.alpha(Theme.appCanvasColor, 30)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 14)
        Behavior on color { ColorAnimation { duration: 200 } }
        RowLayout {
            id: entryRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 14
            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 14
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: entry.glyph; size: 20; color: Theme.primaryColor }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { textStyle: Theme.titleSmallStyle.withWeight(800); text: entry.title }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                    text: entry.description
                    wrapMode: Text.Wrap
                }
            }
            AppIcon { glyph: WalletGlyphs.forward; size: 20; color: Theme.alpha(Theme.onSurfaceColor, 50) }
        }
        Tappable { id: entryTap; anchors.fill: parent; onClicked: entry.clicked() }
    }

    Component {
        id: desktopLayout
        PullArea {
            ColumnLayout {
                y: 18
                width: Math.min(parent.width - 36, 1280)
                x: (parent.width - width) / 2
                spacing: 18

                Rectangle {
                    objectName: "heroCard"
                    Layout.fillWidth: true
                    implicitHeight: heroRow.implicitHeight + 48
                    radius: 28
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 20) }
                        GradientStop { position: 1; color: Theme.alpha(Theme.appCanvasColor, 36) }
                    }
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 18)
                    RowLayout {
                        id: heroRow
                        anchors.fill: parent
                        anchors.margins: 24
                        spacing: 24
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: (heroRow.width - heroRow.spacing) * 6 / 11
                            spacing: 18
                            RowLayout {
                                spacing: 14
                                Rectangle {
                                    implicitWidth: 56
                                    implicitHeight: 56
                                    radius: 18
                                    color: Theme.alpha(Theme.appCanvasColor, 60)
                                    Image {
                                        anchors.fill: parent
                                        anchors.margins: 8
                                        source: page.usd ? "qrc:/assets/images/titleIcon/usdLogo.png" : "qrc:/assets/images/titleIcon/USDTLogo.png"
                                        fillMode: Image.PreserveAspectFit
                                    }
                                }
                                ColumnLayout {
                                    spacing: 2
                                    AppText {
                                        textStyle: Theme.labelMediumStyle.withColor(Theme.primaryColor)
                                        text: "Funding Account"
                                    }
                                    AppText {
                                        textStyle: Theme.headlineSmallStyle.withWeight(800)
                                        text: page.usd ? "USD Funding" : "USDT Funding"
                                    }
                                }
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
                                text: page.usd ? "Bank settlement, deposits and history for your fiat funding account."
                                               : "Crypto settlement, deposits and history for your digital funding account."
                                wrapMode: Text.Wrap
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 12
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: 56
                                    radius: 18
                                    color: Theme.alpha(Theme.appCanvasColor, 46)
                                    ColumnLayout {
                                        anchors.fill: parent
                                        anchors.leftMargin: 16
                                        anchors.rightMargin: 16
                                        spacing: 0
                                        AppText {
                                            textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                                            text: "Account ID"
                                        }
                                        AppText {
                                            objectName: "accountNumberText"
                                            Layout.fillWidth: true
                                            textFormat: Text.PlainText
                                            textStyle: Theme.titleMediumStyle.withWeight(700)
                                            text: page.accountText(true)
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                        }
                                    }
                                }
                                AccountRevealButton {
                                    side: 56
                                    shown: page.accountShown
                                    onClicked: page.accountShown = !page.accountShown
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: (heroRow.width - heroRow.spacing) * 5 / 11
                            spacing: 12
                            MetricTile { objectName: "totalMetric"; label: "Total Balance"; value: page.home.totalText || "" }
                            MetricTile { objectName: "availableMetric"; label: "Available"; value: page.home.availableText || "" }
                            MetricTile {
                                objectName: "floatingMetric"
                                label: "Floating PnL"
                                value: page.home.floatingPnlText || ""
                                valueColor: page.home.floatingNegative ? Theme.themeErrorColor : Theme.primaryColor
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 18
                    WalletCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 8
                        Layout.alignment: Qt.AlignTop
                        spacing: 14
                        AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: "Balances" }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            text: "A clearer split between liquid funds, margin usage and frozen capital."
                            wrapMode: Text.Wrap
                        }
                        GridLayout {
                            Layout.fillWidth: true
                            columns: 2
                            rowSpacing: 14
                            columnSpacing: 14
                            BalanceTile {
                                glyph: WalletGlyphs.wallet
                                label: "Available Balance"
                                value: page.home.availableText || ""
                                explanation: "Ready for withdrawals or transfers."
                            }
                            BalanceTile {
                                glyph: WalletGlyphs.lock
                                label: "Used Margin"
                                value: page.home.usedMarginText || ""
                                explanation: "Allocated to current positions."
                            }
                            BalanceTile {
                                glyph: WalletGlyphs.frozen
                                label: "Frozen Funds"
                                value: page.home.frozenText || ""
                                explanation: "Held for pending settlement or transfer."
                            }
                            BalanceTile {
                                glyph: WalletGlyphs.tag
                                label: "Account Code"
                                value: page.home.currency || ""
                                explanation: page.usd ? "Fiat settlement rail." : "Digital settlement rail."
                            }
                        }
                    }
                    WalletCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 5
                        Layout.alignment: Qt.AlignTop
                        AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: "Operations" }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            text: "Primary actions are grouped here for faster desktop access."
                            wrapMode: Text.Wrap
                        }
                        OperationEntry {
                            objectName: "transferEntry"
                            glyph: WalletGlyphs.transfer
                            title: qsTrId("Transfer")
                            description: "Move funds across available transfer routes."
                            onClicked: WalletNavigation.openTransfer(page.home.way)
                        }
                        OperationEntry {
                            objectName: "historyEntry"
                            glyph: WalletGlyphs.history
                            title: qsTrId("History")
                            description: "Inspect deposits, withdrawals and recent funding records."
                            onClicked: WalletNavigation.openHistory(page.home.way)
                        }
                        OperationEntry {
                            objectName: "moreEntry"
                            visible: page.home.more === true
                            glyph: WalletGlyphs.more
                            title: qsTrId("More")
                            description: "Open deposit methods and wallet funding options."
                            onClicked: WalletNavigation.openDepositFlow()
                        }
                        Rectangle {
                            objectName: "bankSetupPanel"
                            visible: page.home.addBankCard === true
                            Layout.fillWidth: true
                            implicitHeight: setupColumn.implicitHeight + 28
                            radius: 18
                            color: Theme.alpha(Theme.themeErrorColor, 8)
                            border.width: 1
                            border.color: Theme.alpha(Theme.themeErrorColor, 30)
                            ColumnLayout {
                                id: setupColumn
                                anchors.fill: parent
                                anchors.margins: 14
                                spacing: 10
                                RowLayout {
                                    spacing: 8
                                    AppIcon { glyph: WalletGlyphs.warning; size: 20; color: Theme.themeErrorColor }
                                    AppText {
                                        textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.themeErrorColor)
                                        text: "Bank setup required"
                                    }
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
                                    text: "Bind a bank card before using fiat transfer routes on the desktop wallet."
                                    wrapMode: Text.Wrap
                                }
                                FilledPillButton {
                                    objectName: "addBankCardButton"
                                    Layout.preferredHeight: 48
                                    label: qsTrId("walletPage_addBankCard")
                                    onClicked: WalletNavigation.openBankBinding()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
