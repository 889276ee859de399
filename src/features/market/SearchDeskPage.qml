import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Market

// The search desk: a search field (searched half a second after the last
// keystroke), and below it a progress indicator while a search runs, the
// results (tickers and stories) once one has answered, and otherwise the
// recent keywords as chips and the hot tickers. Desktop: a header card and
// side-by-side panels; compact: a top bar with Cancel and one column.
Item {
    id: page
    objectName: "searchDeskPage"
    readonly property bool desktop: ScreenAdapter.isDesktopWidth(ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width)
    property alias controller: desk
    // The field's text as it stood when the results were built.
    property string resultKeyword: ""

    SearchDeskController {
        id: desk
        onResultChanged: page.resultKeyword = field.text
    }
    Component.onCompleted: desk.begin()

    readonly property string view: desk.isSearching ? "searching" : (desk.hasResult ? "results" : "idle")

    function chooseChip(keyword) {
        field.text = keyword
        desk.chooseHistory(keyword)
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    component Panel: Rectangle {
        id: panel
        property string title
        property string subtitle
        default property alias content: body.data
        property alias headerActions: actions.data
        radius: 22
        color: Theme.alpha(Theme.surfaceColor, 90)
        border.width: 1
        border.color: Theme.outlineVariantColor
        Item {
            id: head
            x: 18
            y: 18
            width: parent.width - 36
            height: Math.max(titles.implicitHeight, actions.implicitHeight)
            Column {
                id: titles
                width: parent.width - actions.width - 8
                spacing: 4
                AppText { width: parent.width; text: panel.title; elide: Text.ElideRight; textStyle: Theme.titleMediumStyle.withWeight(800) }
                AppText {
                    width: parent.width
                    visible: text !== ""
                    text: panel.subtitle
                    wrapMode: Text.Wrap
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
            Row { id: actions; anchors.right: parent.right }
        }
        Item {
            id: body
            x: 18
            y: head.y + head.height + 14
            width: parent.width - 36
            height: parent.height - y - 18
        }
    }
    component EmptyPanelState: Column {
        property string title
        property string text
        anchors.centerIn: parent
        width: parent.width
        spacing: 6
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; glyph: Glyphs.emptyBox; size: 36; color: Theme.onSurfaceVariantColor }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: parent.title; textStyle: Theme.titleSmallStyle.withWeight(700) }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: parent.text
            wrapMode: Text.Wrap
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
    }
    component Chip: Tappable {
        id: chip
        property string keyword
        property real maxWidth: 10000
        width: Math.min(chipText.implicitWidth + 28, maxWidth)
        height: 34
        onClicked: page.chooseChip(keyword)
        Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.alpha(Theme.primaryColor, 10); border.width: 1; border.color: Theme.alpha(Theme.primaryColor, 30) }
        InkOverlay { button: chip; tint: Theme.primaryColor; radius: 17 }
        AppText {
            id: chipText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, chip.maxWidth - 28)
            text: chip.keyword
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: Theme.labelLargeStyle
        }
    }
    component RowFrame: Tappable {
        id: frame
        property bool arrow: true
        default property alias content: inner.data
        implicitHeight: inner.childrenRect.height + 20
        InkOverlay { button: frame; tint: Theme.primaryColor; radius: 14 }
        Item {
            id: inner
            x: 10
            y: 10
            width: parent.width - 20 - (frame.arrow ? 28 : 0)
        }
        AppIcon {
            visible: frame.arrow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: Glyphs.chevronRight
            size: 20
            color: Theme.onSurfaceVariantColor
            mirrored: true
        }
    }
    component Logo: Item {
        property url url
        width: 24
        height: 24
        ServerPicture {
            anchors.fill: parent
            address: parent.url.toString()
            fillMode: ServerPicture.Fit
        }
    }
    component HotRows: Column {
        id: hotRows
        property bool divided: false
        spacing: divided ? 0 : 12
        Repeater {
            model: desk.hotTickers
            Column {
                id: hotRow
                required property int index
                required property var modelData
                width: hotRows.width
                RowFrame {
                    objectName: "hotTicker-" + hotRow.modelData.ticker
                    width: parent.width
                    arrow: !hotRows.divided
                    onClicked: desk.openHotTicker(hotRow.index)
                    Row {
                        spacing: 12
                        Logo { anchors.verticalCenter: parent.verticalCenter; url: hotRow.modelData.logoUrl }
                        Column {
                            AppText { text: hotRow.modelData.name; elide: Text.ElideRight; maximumLineCount: 1; textStyle: Theme.titleSmallStyle.withWeight(700) }
                            AppText { text: hotRow.modelData.ticker; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
                        }
                    }
                }
                Rectangle { visible: hotRows.divided; width: parent.width; height: 1; color: Theme.outlineVariantColor }
            }
        }
    }
    component TickerRows: Column {
        id: tickerRows
        property bool monograms: false
        spacing: 12
        Repeater {
            model: desk.tickerResults
            RowFrame {
                id: tickerRow
                required property int index
                required property var modelData
                objectName: "tickerResult-" + modelData.ticker
                width: tickerRows.width
                onClicked: desk.openTickerResult(index, page.resultKeyword)
                Row {
                    spacing: 12
                    Logo { visible: tickerRow.modelData.hasLogo; anchors.verticalCenter: parent.verticalCenter; url: tickerRow.modelData.logoUrl }
                    Rectangle {
                        visible: !tickerRow.modelData.hasLogo && tickerRows.monograms
                        width: 48
                        height: 48
                        radius: 14
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppText { objectName: "monogram"; anchors.centerIn: parent; text: tickerRow.modelData.monogram; textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.primaryColor) }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        HighlightedText { text: tickerRow.modelData.ticker; keyword: page.resultKeyword; style: Theme.titleSmallStyle.withWeight(700) }
                        HighlightedText { text: tickerRow.modelData.name; keyword: page.resultKeyword; style: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
                    }
                }
            }
        }
    }
    component NewsRows: Column {
        id: newsRows
        property bool desktopForm: false
        spacing: 12
        Repeater {
            model: desk.newsResults
            RowFrame {
                id: newsRow
                required property int index
                required property var modelData
                objectName: "newsResult-" + index
                width: newsRows.width
                onClicked: desk.openNewsResult(index, page.resultKeyword)
                Row {
                    spacing: 12
                    Rectangle {
                        visible: newsRows.desktopForm
                        width: 48
                        height: 48
                        radius: 14
                        color: Theme.alpha(Theme.tertiaryColor, 16)
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.assignment; size: 24; color: Theme.tertiaryColor }
                    }
                    Column {
                        width: newsRows.width - 20 - 28 - (newsRows.desktopForm ? 60 : 0)
                        spacing: 4
                        HighlightedText { width: parent.width; text: newsRow.modelData.title; keyword: page.resultKeyword; maxLines: 2; style: Theme.titleSmallStyle.withWeight(700) }
                        HighlightedText {
                            width: parent.width
                            text: newsRow.modelData.description
                            keyword: page.resultKeyword
                            maxLines: newsRows.desktopForm ? 3 : 2
                            style: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                }
            }
        }
    }

    // The search field, shared by both layouts.
    TextField {
        id: field
        objectName: "searchField"
        parent: page.desktop ? desktopFieldSlot : compactFieldSlot
        anchors.fill: parent
        placeholderText: qsTrId("Search")
        leftPadding: 40
        rightPadding: clearButton.visible ? 40 : 12
        onTextEdited: desk.keyword = text
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            glyph: Glyphs.search
            size: 20
            color: Theme.onSurfaceVariantColor
        }
        ToolButton {
            id: clearButton
            objectName: "searchClear"
            visible: desk.keyword.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            contentItem: AppIcon { glyph: Glyphs.clear; size: 18; color: Theme.onSurfaceVariantColor }
            onClicked: {
                field.text = ""
                desk.clearKeyword()
            }
        }
    }

    // ---- desktop ----
    Item {
        id: desktopLayout
        anchors.fill: parent
        visible: page.desktop
        readonly property real contentWidth: Math.min(width - 48, 1420)

        Column {
            x: (parent.width - parent.contentWidth) / 2
            y: 24
            width: parent.contentWidth
            height: parent.height - 48
            spacing: 18

            Rectangle {
                id: headerCard
                width: parent.width
                height: 104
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
                        objectName: "searchBack"
                        width: 48
                        height: 48
                        onClicked: AppNavigator.closePage(page)
                        Rectangle { anchors.fill: parent; radius: 14; color: Theme.alpha(Theme.primaryColor, 10) }
                        InkOverlay { button: back; radius: 14 }
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; mirrored: true }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: headerCard.width - 18 - 48 - 14 - 620 - 36
                        spacing: 4
                        AppText { text: "Search Desk"; textStyle: Theme.headlineSmallStyle.withWeight(900) }
                        AppText {
                            width: parent.width
                            text: "Scan markets and headlines from one desktop search workspace."
                            elide: Text.ElideRight
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                }
                Item {
                    id: desktopFieldSlot
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(620, headerCard.width * 0.45)
                    height: 58
                }
            }

            Item {
                width: parent.width
                height: parent.height - headerCard.height - parent.spacing

                ProgressRing {
                    objectName: "searchBusy"
                    anchors.centerIn: parent
                    visible: page.view === "searching"
                    strokeWidth: 4
                }

                // Idle: history (5 shares) and hot tickers (7 shares).
                Item {
                    anchors.fill: parent
                    visible: page.view === "idle"
                    readonly property real share: (width - 18) / 12
                    Panel {
                        objectName: "historyPanel"
                        width: parent.share * 5
                        height: parent.height
                        title: qsTrId("SearchHistory")
                        subtitle: "Recent search prompts are pinned here for fast reuse."
                        headerActions: ToolButton {
                            objectName: "clearHistory"
                            contentItem: AppIcon { glyph: Glyphs.deleteItem; size: 20; color: Theme.onSurfaceVariantColor }
                            onClicked: desk.clearSearchHistory()
                        }
                        EmptyPanelState {
                            visible: desk.history.length === 0
                            title: "No recent searches"
                            text: "Keywords you search will appear here as reusable chips."
                        }
                        Flow {
                            objectName: "historyChips"
                            width: parent.width
                            spacing: 10
                            visible: desk.history.length > 0
                            Repeater {
                                model: desk.history
                                Chip { required property string modelData; keyword: modelData }
                            }
                        }
                    }
                    Panel {
                        objectName: "hotPanel"
                        x: parent.share * 5 + 18
                        width: parent.share * 7
                        height: parent.height
                        title: qsTrId("marketPage_hotTicker")
                        subtitle: "Popular tickers and fast movers from the latest watchlist cache."
                        ProgressRing { anchors.centerIn: parent; visible: desk.isHotLoading; strokeWidth: 3 }
                        EmptyPanelState {
                            visible: !desk.isHotLoading && desk.hotTickers.length === 0
                            title: "No hot symbols"
                            text: "Hot search data will populate here when the cache is ready."
                        }
                        Flickable {
                            anchors.fill: parent
                            visible: !desk.isHotLoading && desk.hotTickers.length > 0
                            contentHeight: hotDesktop.height
                            clip: true
                            HotRows { id: hotDesktop; width: parent.width }
                        }
                    }
                }

                // Results: header with counts, tickers (6 shares) and news (5 shares).
                Item {
                    anchors.fill: parent
                    visible: page.view === "results"
                    readonly property real share: (width - 18) / 11
                    Rectangle {
                        id: resultsHeader
                        width: parent.width
                        height: 92
                        radius: 22
                        color: Theme.alpha(Theme.surfaceColor, 90)
                        border.width: 1
                        border.color: Theme.outlineVariantColor
                        Column {
                            x: 18
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 36 - counts.width
                            spacing: 4
                            AppText {
                                objectName: "resultsHeading"
                                width: parent.width
                                text: "Results for \"" + page.resultKeyword.trim() + "\""
                                elide: Text.ElideRight
                                textStyle: Theme.titleLargeStyle.withWeight(800)
                            }
                            AppText {
                                width: parent.width
                                text: "Jump between ticker matches and related headlines without leaving the desktop search workspace."
                                elide: Text.ElideRight
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                        }
                        Row {
                            id: counts
                            anchors.right: parent.right
                            anchors.rightMargin: 18
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            Repeater {
                                model: [{ label: "Tickers", value: desk.tickerResults.length, name: "tickerCount" },
                                        { label: "News", value: desk.newsResults.length, name: "newsCount" }]
                                Rectangle {
                                    id: resultCount
                                    required property var modelData
                                    width: 110
                                    height: 60
                                    radius: 14
                                    color: Theme.alpha(Theme.primaryColor, 8)
                                    Column {
                                        anchors.centerIn: parent
                                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: resultCount.modelData.label; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor) }
                                        AppText { objectName: resultCount.modelData.name; anchors.horizontalCenter: parent.horizontalCenter; text: String(resultCount.modelData.value); textStyle: Theme.titleMediumStyle.withWeight(800) }
                                    }
                                }
                            }
                        }
                    }
                    Panel {
                        objectName: "tickerPanel"
                        y: resultsHeader.height + 18
                        width: parent.share * 6
                        height: parent.height - y
                        title: qsTrId("Ticker")
                        subtitle: "Market symbols and tradable instruments."
                        EmptyPanelState {
                            visible: desk.tickerResults.length === 0
                            title: "No ticker results"
                            text: "Try another symbol, company name or instrument keyword."
                        }
                        Flickable {
                            anchors.fill: parent
                            contentHeight: tickerDesktop.height
                            clip: true
                            TickerRows { id: tickerDesktop; width: parent.width; monograms: true }
                        }
                    }
                    Panel {
                        objectName: "newsPanel"
                        x: parent.share * 6 + 18
                        y: resultsHeader.height + 18
                        width: parent.share * 5
                        height: parent.height - y
                        title: qsTrId("News")
                        subtitle: "Related headlines and commentary."
                        EmptyPanelState {
                            visible: desk.newsResults.length === 0
                            title: "No related news"
                            text: "Try a broader keyword to surface matching articles."
                        }
                        Flickable {
                            anchors.fill: parent
                            contentHeight: newsDesktop.height
                            clip: true
                            NewsRows { id: newsDesktop; width: parent.width; desktopForm: true }
                        }
                    }
                }
            }
        }
    }

    // ---- compact ----
    Item {
        anchors.fill: parent
        visible: !page.desktop

        Item {
            id: compactBar
            x: 12
            y: 10
            width: parent.width - 24
            height: 54
            Item {
                id: compactFieldSlot
                width: parent.width - cancel.width - 8
                height: parent.height
            }
            Button {
                id: cancel
                objectName: "searchCancel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: qsTrId("Cancel")
                onClicked: AppNavigator.closePage(page)
            }
        }

        ProgressRing {
            anchors.centerIn: parent
            visible: page.view === "searching"
            strokeWidth: 4
        }

        Flickable {
            objectName: "compactIdle"
            x: 12
            y: compactBar.y + compactBar.height + 12
            width: parent.width - 24
            height: parent.height - y
            visible: page.view === "idle"
            contentHeight: idleColumn.height
            clip: true
            Column {
                id: idleColumn
                width: parent.width
                spacing: 12
                Item {
                    visible: desk.history.length > 0
                    width: parent.width
                    height: visible ? 36 : 0
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: qsTrId("SearchHistory"); textStyle: Theme.titleSmallStyle.withWeight(800) }
                    ToolButton {
                        objectName: "clearHistoryCompact"
                        anchors.right: parent.right
                        contentItem: AppIcon { glyph: Glyphs.deleteItem; size: 20; color: Theme.onSurfaceVariantColor }
                        onClicked: desk.clearSearchHistory()
                    }
                }
                Flow {
                    visible: desk.history.length > 0
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: desk.history
                        Chip { required property string modelData; keyword: modelData; maxWidth: page.width / 3 }
                    }
                }
                ProgressRing { visible: desk.isHotLoading; anchors.horizontalCenter: parent.horizontalCenter; strokeWidth: 3 }
                AppText {
                    visible: !desk.isHotLoading
                    text: qsTrId("marketPage_hotTicker")
                    textStyle: Theme.titleSmallStyle.withWeight(800)
                }
                HotRows { visible: !desk.isHotLoading; width: parent.width; divided: true }
            }
        }

        Flickable {
            objectName: "compactResults"
            x: 12
            y: compactBar.y + compactBar.height + 12
            width: parent.width - 24
            height: parent.height - y
            visible: page.view === "results"
            contentHeight: resultColumn.height
            clip: true
            Column {
                id: resultColumn
                width: parent.width
                spacing: 10
                AppText { visible: desk.tickerResults.length > 0; text: qsTrId("Ticker"); textStyle: Theme.titleSmallStyle.withWeight(800) }
                TickerRows { visible: desk.tickerResults.length > 0; width: parent.width }
                Item { visible: desk.tickerResults.length > 0 && desk.newsResults.length > 0; width: 1; height: 8 }
                AppText { visible: desk.newsResults.length > 0; text: qsTrId("News"); textStyle: Theme.titleSmallStyle.withWeight(800) }
                NewsRows { visible: desk.newsResults.length > 0; width: parent.width }
            }
        }
    }
}
