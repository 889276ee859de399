import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Market

// The watchlist: the user's favourites of one market kind at a time, with
// live quotes (each kind's list in favourites mode, without the closed
// banner). Compact: a tab per kind over a page per kind. Desktop: a rail of
// kinds, the workspace box and the collected-markets panel with chips and
// the selected kind's grid. The compact tab and the desktop selection are
// kept apart; a selection past a list that shrank shows its last kind.
Item {
    id: page
    objectName: "watchlistPage"
    property HomeController home: HomeFrame.controller()
    readonly property var kinds: home ? home.marketKinds : []
    readonly property bool desktop: ScreenAdapter.isDesktopWidth(ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width)
    readonly property var listKinds: ["stock", "forex", "spot", "crypto", "indices", "fund", "etf"]

    property int currentTab: 0
    property int selectedMarketIndex: 0
    readonly property int shownTab: kinds.length === 0 ? -1 : Math.min(currentTab, kinds.length - 1)
    readonly property int shownIndex: kinds.length === 0 ? -1 : Math.min(selectedMarketIndex, kinds.length - 1)
    readonly property string selectedKind: shownIndex >= 0 ? kinds[shownIndex] : ""

    function selectMarket(index) {
        if (index !== shownIndex)
            selectedMarketIndex = index
    }
    function kindGlyph(kind) {
        switch (kind) {
        case "stock": return Glyphs.trendingUp
        case "forex": return Glyphs.accountBalance
        case "crypto": return Glyphs.security
        case "indices": return Glyphs.quotes
        case "fund": return Glyphs.assignment
        case "etf": return Glyphs.assignmentInd
        case "spot": return Glyphs.market
        default: return Glyphs.info
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Component {
        id: focusGrid
        MarketListView {
            isFocus: true
            showClosedNotice: false
            kindKey: parent ? parent.kindKey : ""
        }
    }
    Component {
        id: emptyGrid
        Item {}
    }

    // ---- compact ----
    Item {
        anchors.fill: parent
        visible: !page.desktop

        Column {
            id: compactTop
            width: parent.width
            topPadding: 10
            spacing: 8
            Row {
                x: 12
                spacing: 10
                Tappable {
                    id: compactBack
                    objectName: "watchlistBack"
                    width: 40
                    height: 40
                    onClicked: AppNavigator.closePage(page)
                    Rectangle { anchors.fill: parent; radius: 12; color: Theme.alpha(Theme.primaryColor, 10) }
                    InkOverlay { button: compactBack; radius: 12 }
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 20; mirrored: true }
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.width - 90
                    text: qsTrId("Focus")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textStyle: Theme.titleLargeStyle.withWeight(800)
                }
            }
            Flickable {
                objectName: "watchlistTabs"
                x: 12
                width: parent.width - 24
                height: 40
                contentWidth: tabs.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: tabs
                    spacing: 6
                    Repeater {
                        model: page.kinds
                        Tappable {
                            id: tab
                            required property int index
                            required property string modelData
                            readonly property bool selected: index === page.shownTab
                            width: tabText.implicitWidth + 24
                            height: 36
                            onClicked: page.currentTab = index
                            AppText {
                                id: tabText
                                anchors.centerIn: parent
                                text: MarketBoards.kindTabLabel(tab.modelData)
                                textStyle: Theme.labelLargeStyle.withWeight(tab.selected ? 800 : 500)
                                           .withColor(tab.selected ? Theme.primaryColor : Theme.onSurfaceVariantColor)
                            }
                            Rectangle {
                                visible: tab.selected
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 20
                                height: 3
                                radius: 2
                                color: Theme.primaryColor
                            }
                        }
                    }
                }
            }
        }
        Repeater {
            model: page.kinds
            Loader {
                required property int index
                required property string modelData
                readonly property string kindKey: modelData
                objectName: "watchlistPage-" + modelData
                y: compactTop.height + 6
                width: parent.width
                height: parent.height - y
                visible: !page.desktop && index === page.shownTab
                active: visible || status === Loader.Ready
                sourceComponent: page.listKinds.indexOf(modelData) >= 0 ? focusGrid : emptyGrid
            }
        }
    }

    // ---- desktop ----
    Item {
        anchors.fill: parent
        visible: page.desktop
        readonly property real contentWidth: Math.min(width - 48, 1440)

        Item {
            x: (parent.width - parent.contentWidth) / 2
            y: 24
            width: parent.contentWidth
            height: parent.height - 48

            Rectangle {
                id: header
                width: parent.width
                height: 112
                radius: 22
                color: Theme.alpha(Theme.surfaceColor, 90)
                border.width: 1
                border.color: Theme.outlineVariantColor
                Row {
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    Tappable {
                        id: back
                        objectName: "watchlistDesktopBack"
                        width: 48
                        height: 48
                        onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
                        Rectangle { anchors.fill: parent; radius: 14; color: Theme.alpha(Theme.primaryColor, 10) }
                        InkOverlay { button: back; radius: 14 }
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; mirrored: true }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppText { text: "WATCHLIST"; textStyle: Theme.labelSmallStyle.withWeight(800).withLetterSpacing(0.4).withColor(Theme.primaryColor) }
                        AppText { text: qsTrId("Focus"); textStyle: Theme.headlineSmallStyle.withWeight(900) }
                        AppText {
                            text: "Organize followed tickers by market and monitor your saved symbols in a desktop workspace."
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                }
                // The Collect button has no action.
                Button {
                    objectName: "collectButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("Collect")
                }
            }

            Column {
                id: rail
                y: header.height + 18
                width: 272
                spacing: 18
                Rectangle {
                    width: parent.width
                    height: markets.implicitHeight + 36
                    radius: 22
                    color: Theme.alpha(Theme.surfaceColor, 90)
                    border.width: 1
                    border.color: Theme.outlineVariantColor
                    Column {
                        id: markets
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 8
                        AppText { text: "Markets"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                        Repeater {
                            model: page.kinds
                            Tappable {
                                id: railItem
                                required property int index
                                required property string modelData
                                readonly property bool selected: index === page.shownIndex
                                objectName: "railItem-" + modelData
                                width: markets.width
                                height: 44
                                onClicked: page.selectMarket(index)
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 12
                                    color: railItem.selected ? Theme.alpha(Theme.primaryColor, 14) : "transparent"
                                    border.width: railItem.selected ? 1 : 0
                                    border.color: Theme.alpha(Theme.primaryColor, 50)
                                }
                                Row {
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 10
                                    AppIcon {
                                        glyph: page.kindGlyph(railItem.modelData)
                                        size: 20
                                        color: railItem.selected ? Theme.primaryColor : Theme.onSurfaceVariantColor
                                    }
                                    AppText {
                                        text: MarketBoards.kindTabLabel(railItem.modelData)
                                        textStyle: Theme.labelLargeStyle.withWeight(railItem.selected ? 800 : 500)
                                                   .withColor(railItem.selected ? Theme.onSurfaceColor : Theme.onSurfaceVariantColor)
                                    }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: workspace.implicitHeight + 36
                    radius: 22
                    color: Theme.alpha(Theme.surfaceColor, 90)
                    border.width: 1
                    border.color: Theme.outlineVariantColor
                    Column {
                        id: workspace
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 10
                        AppText { text: "Workspace"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                        AppText {
                            width: parent.width
                            text: "Saved symbols are grouped by market. Select a rail item to inspect the corresponding desktop grid."
                            wrapMode: Text.Wrap
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        Rectangle {
                            width: parent.width
                            height: 64
                            radius: 14
                            color: Theme.alpha(Theme.primaryColor, 8)
                            Column {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { text: "Current Market"; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor) }
                                AppText { objectName: "currentMarket"; text: MarketBoards.kindTabLabel(page.selectedKind); textStyle: Theme.titleMediumStyle.withWeight(800) }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "collectedPanel"
                x: rail.width + 18
                y: header.height + 18
                width: parent.width - x
                height: parent.height - y
                radius: 22
                color: Theme.alpha(Theme.surfaceColor, 90)
                border.width: 1
                border.color: Theme.outlineVariantColor
                Row {
                    id: collectedHead
                    x: 18
                    y: 18
                    spacing: 12
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Collected Markets"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                    Flickable {
                        width: 420
                        height: 48
                        contentWidth: chips.width
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: chips
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Repeater {
                                model: page.kinds
                                MarketKindChip {
                                    required property int index
                                    required property string modelData
                                    label: MarketBoards.kindTabLabel(modelData)
                                    selected: index === page.shownIndex
                                    onClicked: page.selectMarket(index)
                                }
                            }
                        }
                    }
                }
                // Only the selected kind's grid exists.
                Repeater {
                    model: page.kinds
                    Loader {
                        required property int index
                        required property string modelData
                        readonly property string kindKey: modelData
                        objectName: "desktopWatchlistGrid-" + modelData
                        x: 18
                        y: collectedHead.y + collectedHead.height + 18
                        width: parent.width - 36
                        height: parent.height - y - 18
                        active: page.desktop && index === page.shownIndex
                        sourceComponent: page.listKinds.indexOf(modelData) >= 0 ? focusGrid : emptyGrid
                    }
                }
            }
        }
    }
}
