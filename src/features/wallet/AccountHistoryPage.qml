import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The account history ledger: every wallet record of the selected funding
// currency, by record type and date range, with the filtered total. Each
// open ledger has its own controller (made here); it reloads when the
// funding currency changes and ends its subscription with the page.
Item {
    id: page
    objectName: "accountHistoryPage"
    // The route's arguments: "type", the record type to start with (none: all).
    property var routeArguments: ({})
    readonly property int initialType: routeArguments.type !== undefined ? routeArguments.type : -1

    WalletRecordsController {
        id: ledger
        initialType: page.initialType
    }
    readonly property alias controller: ledger

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component FilterButton: HeaderGlyphButton {
        objectName: "dateFilterButton"
        glyph: WalletGlyphs.filter
        color: ledger.dateFilterActive ? Theme.primaryColor : Theme.onSurfaceColor
        onClicked: dateSheet.open()
    }

    component TypeBar: ListView {
        objectName: "recordTypeBar"
        orientation: ListView.Horizontal
        implicitHeight: 40
        spacing: 8
        clip: true
        model: ledger.typeChips
        delegate: AbstractButton {
            id: chip
            required property var modelData
            readonly property bool selected: modelData.code === ledger.selectedType
            height: 36
            width: contentItem.implicitWidth + 28
            background: Rectangle {
                radius: 18
                color: chip.selected ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 8)
                Behavior on color { ColorAnimation { duration: 180 } }
            }
            contentItem: AppText {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textStyle: Theme.labelLargeStyle.withColor(chip.selected ? Theme.onPrimaryColor
                                                                         : Theme.alpha(Theme.onSurfaceColor, 60))
                text: chip.modelData.label
            }
            onClicked: ledger.selectWalletRecordType(modelData.code)
        }
    }

    component TotalCard: WalletCard {
        objectName: "recordTotalCard"
        emphasised: true
        CoinTypeToggle {
            Layout.alignment: Qt.AlignHCenter
            selected: ledger.usdSelected ? ChoiceLabels.Usd : ChoiceLabels.Usdt
            onChanged: (coin) => ledger.selectCoinType(coin)
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            ProgressRing {
                anchors.centerIn: parent
                width: 48
                height: 48
                strokeWidth: 2
                visible: ledger.isStatLoading
            }
            AppText {
                objectName: "recordTotal"
                anchors.centerIn: parent
                visible: !ledger.isStatLoading
                textStyle: Theme.headlineSmallStyle.withWeight(800)
                       .withColor(ledger.totalNegative ? Theme.appColors.fall : Theme.appColors.rise)
                text: ledger.totalText
            }
        }
        AppText {
            Layout.alignment: Qt.AlignHCenter
            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
            text: qsTrId("walletPage_totalAmount")
        }
    }

    component RecordList: WalletListView {
        objectName: "recordList"
        model: ledger.records
        loading: ledger.isLoading
        noMore: ledger.noMore
        delegate: WalletRecordRow { width: ListView.view.width }
        onRefreshRequested: ledger.refresh()
        onMoreRequested: ledger.loadMore()
    }

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 10
            WalletBar {
                Layout.fillWidth: true
                title: qsTrId("tradeHistory_accountHistory")
                onBackClicked: WalletNavigation.back()
                FilterButton {}
            }
            TypeBar { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            TotalCard { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.alpha(Theme.outlineVariantColor, 30) }
            RecordList {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                emptyHeight: page.height / 2
            }
        }
    }

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                width: Math.min(parent.width - 48, 1320)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 24
                anchors.bottomMargin: 24
                spacing: 18
                WalletCard {
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        HeaderGlyphButton { glyph: WalletGlyphs.back; onClicked: WalletNavigation.back() }
                        Rectangle {
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            radius: 14
                            color: Theme.alpha(Theme.primaryColor, 16)
                            AppIcon { anchors.centerIn: parent; glyph: WalletGlyphs.history; size: 24; color: Theme.primaryColor }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("tradeHistory_accountHistory") }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                text: "Desktop wallet ledger with type filters, summary totals and full transaction history in one place."
                                wrapMode: Text.Wrap
                            }
                        }
                        FilterButton {}
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 18
                    TotalCard { Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop }
                    WalletCard {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        fillContent: true
                        TypeBar { Layout.fillWidth: true }
                        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.alpha(Theme.outlineVariantColor, 30) }
                        RecordList {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            emptyHeight: 420
                            showEmptyWhileLoading: true
                        }
                    }
                }
            }
        }
    }

    // The date-range sheet: Search applies the range (none when cleared);
    // closing it otherwise changes nothing. Its content is made anew at
    // each opening, starting from the ledger's range.
    DraggableSheet {
        id: dateSheet
        objectName: "dateRangeSheet"
        Loader {
            anchors.fill: parent
            anchors.margins: 20
            active: dateSheet.visible
            sourceComponent: ColumnLayout {
                id: sheetBody
                property var range: ledger.dateRange
                spacing: 14
                AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("Search") }
                AppText { textStyle: Theme.bodyMediumStyle; text: qsTrId("tradeOrder_historySearch_dateRange") }
                DateRangeField {
                    Layout.fillWidth: true
                    initialRange: ledger.dateRange
                    onChanged: (range) => sheetBody.range = range
                }
                Item { Layout.fillHeight: true }
                PillButton {
                    objectName: "dateSearchButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    label: qsTrId("Search")
                    onClicked: {
                        ledger.applyDateRange(sheetBody.range)
                        dateSheet.close()
                    }
                }
            }
        }
    }
}
