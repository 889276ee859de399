import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The funding history of one wallet account (route argument "way": "wire"
// the USD account, "crypto" the USDT account): its deposit and withdrawal
// orders by kind, in pages, with the account's balances on the desktop
// layout. Its controller is made here.
Item {
    id: page
    objectName: "fundingHistoryPage"
    property var routeArguments: ({})
    readonly property string way: routeArguments.way === "crypto" ? "crypto" : "wire"
    readonly property bool usd: way === "wire"

    FundingHistoryController { id: history; way: page.way }
    readonly property alias controller: history
    readonly property var home: WalletNavigation.homeFigures(page.way)

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component Body: Item {
        ProgressRing {
            anchors.centerIn: parent
            visible: history.pageStatus === "loading"
            strokeWidth: 4
        }
        ColumnLayout {
            objectName: "fundingHistoryError"
            anchors.centerIn: parent
            visible: history.pageStatus === "error"
            spacing: 12
            AppText { Layout.alignment: Qt.AlignHCenter; textStyle: Theme.bodyMediumStyle; text: qsTrId("common_operationFailed") }
            PillButton { Layout.alignment: Qt.AlignHCenter; label: qsTrId("retry"); onClicked: history.refresh() }
        }
        WalletCard {
            objectName: "fundingHistoryEmpty"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: history.pageStatus === "empty"
            height: ScreenAdapter.desktop ? 280 : 220
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 30
                glyph: WalletGlyphs.history
                size: ScreenAdapter.desktop ? 42 : 36
                color: Theme.alpha(Theme.onSurfaceColor, 50)
            }
            AppText { Layout.alignment: Qt.AlignHCenter; textStyle: Theme.titleSmallStyle.withWeight(700); text: "No wallet records yet" }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                text: "New deposit, withdraw or processing records will appear here."
                wrapMode: Text.Wrap
            }
        }
        WalletListView {
            objectName: "fundingHistoryList"
            anchors.fill: parent
            visible: history.pageStatus === "ready"
            model: history.rows
            loading: history.loading
            noMore: history.noMore
            moreThreshold: 80
            delegate: FundOrderRow { width: ListView.view.width; desktop: ScreenAdapter.desktop }
            onRefreshRequested: history.refresh()
            onMoreRequested: history.loadMore()
        }
    }

    component FilterChips: RowLayout {
        spacing: 8
        Repeater {
            model: history.filterOptions
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool selected: modelData.code === history.filter
                Layout.fillWidth: true
                implicitHeight: 40
                background: Rectangle {
                    radius: 20
                    color: chip.selected ? Theme.primaryColor : "transparent"
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                contentItem: AppText {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textStyle: Theme.labelLargeStyle.withColor(chip.selected ? Theme.onPrimaryColor
                                                                             : Theme.alpha(Theme.onSurfaceColor, 60))
                    text: chip.modelData.label
                }
                onClicked: history.selectFundingFilter(modelData.code)
            }
        }
    }

    component Balance: ColumnLayout {
        id: balance
        property string label
        property string value
        property bool signed: false
        property bool negative: false
        spacing: 2
        AppText { textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60)); text: balance.label }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleMediumStyle.withWeight(800)
                   .withColor(!balance.signed ? Theme.onSurfaceColor : balance.negative ? Theme.themeErrorColor : Theme.primaryColor)
            text: balance.value
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 10
            WalletBar {
                Layout.fillWidth: true
                title: qsTrId("bill")
                onBackClicked: WalletNavigation.back()
                AbstractButton {
                    objectName: "filterAction"
                    implicitHeight: 40
                    implicitWidth: contentItem.implicitWidth + 16
                    contentItem: RowLayout {
                        spacing: 2
                        AppText { textStyle: Theme.labelLargeStyle; text: history.filterLabel }
                        AppIcon { glyph: WalletGlyphs.dropDown; size: 20 }
                    }
                    onClicked: filterSheet.open()
                }
            }
            Body {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }
        }
    }

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                width: Math.min(parent.width - 48, 1420)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: 24
                spacing: 18
                WalletCard {
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        HeaderGlyphButton { glyph: WalletGlyphs.back; onClicked: WalletNavigation.back() }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText { textStyle: Theme.titleLargeStyle.withSize(24).withWeight(900); text: "Wallet Ledger" }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                text: "Funding history, processing records and settlement traces in one desktop ledger."
                                wrapMode: Text.Wrap
                            }
                        }
                        RowLayout {
                            Layout.preferredWidth: 440
                            spacing: 12
                            Balance { Layout.fillWidth: true; label: "Balance"; value: page.home.totalText || "" }
                            Balance { Layout.fillWidth: true; label: "Available"; value: page.home.availableText || "" }
                            Balance {
                                Layout.fillWidth: true
                                label: "P/L"
                                value: page.home.floatingPnlText || ""
                                signed: true
                                negative: page.home.floatingNegative === true
                            }
                        }
                    }
                    FilterChips { Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 18
                    ColumnLayout {
                        Layout.preferredWidth: 308
                        Layout.alignment: Qt.AlignTop
                        spacing: 14
                        WalletCard {
                            Layout.fillWidth: true
                            AppIcon { glyph: page.usd ? WalletGlyphs.bank : WalletGlyphs.crypto; size: 28; color: Theme.primaryColor }
                            AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: page.usd ? "USD Funding" : "USDT Funding" }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                text: page.usd ? "Bank deposit, withdraw and review status stay in one timeline."
                                               : "Crypto transfer, withdraw and review status stay in one timeline."
                                wrapMode: Text.Wrap
                            }
                        }
                        WalletCard {
                            Layout.fillWidth: true
                            AppText { textStyle: Theme.titleSmallStyle.withWeight(800); text: "Filter Scope" }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                text: "Switch between deposit, withdraw and processing records without leaving this ledger."
                                wrapMode: Text.Wrap
                            }
                            WalletInfoRow { label: "Account"; value: page.usd ? "Fiat wallet" : "Crypto wallet" }
                            WalletInfoRow { objectName: "currentFilterTile"; label: "Current Filter"; value: history.filterLabel }
                            WalletInfoRow { objectName: "recordsLoadedTile"; label: "Records Loaded"; value: String(history.rows.count) }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
                                text: "Use the ledger to audit capital movement before opening a deposit or withdraw detail flow."
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    WalletCard {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        fillContent: true
                        RowLayout {
                            Layout.fillWidth: true
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: "Funding History" }
                                AppText {
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                    text: "Compact ledger rows for deposits, withdrawals and review states."
                                }
                            }
                            Rectangle {
                                implicitWidth: countText.implicitWidth + 20
                                implicitHeight: 28
                                radius: 14
                                color: Theme.alpha(Theme.primaryColor, 14)
                                AppText {
                                    id: countText
                                    objectName: "recordCountChip"
                                    anchors.centerIn: parent
                                    textStyle: Theme.labelMediumStyle.withColor(Theme.primaryColor)
                                    text: history.rows.count + " records"
                                }
                            }
                        }
                        Body { Layout.fillWidth: true; Layout.fillHeight: true }
                    }
                }
            }
        }
    }

    // The compact layout's filter sheet.
    DraggableSheet {
        id: filterSheet
        objectName: "fundingFilterSheet"
        fraction: 0.5
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 4
            AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: qsTrId("TransType") }
            Repeater {
                model: history.filterOptions
                delegate: AbstractButton {
                    id: option
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 48
                    contentItem: RowLayout {
                        AppText { Layout.fillWidth: true; textStyle: Theme.bodyLargeStyle; text: option.modelData.label }
                        AppIcon {
                            visible: option.modelData.code === history.filter
                            glyph: WalletGlyphs.check
                            size: 20
                            color: Theme.primaryColor
                        }
                    }
                    onClicked: {
                        history.selectFundingFilter(modelData.code)
                        filterSheet.close()
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
