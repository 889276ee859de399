import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The ranking home ("/pilot/home"; with `embedded` the Copy Trade section
// of the home frame, without its own header): the become-pilot banner, the
// four categories, the selected category's leaderboard (a card per ranking
// type naming its leader), the product distribution and the profit-loss
// ratio chart. Pulling the content down loads all three again.
Item {
    id: page
    objectName: "pilotRankingHomePage"

    property bool embedded: false
    property PilotRankingHomeController controller: PilotPages.homeController(page)
    Component.onCompleted: if (controller) controller.pageBuilt()

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground; visible: !page.embedded }

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    // The scrolling content of both layouts; pulled down, it reloads.
    component Content: Flickable {
        id: flick
        objectName: "rankingHomeScroll"
        default property alias content: column.data
        property real sideMargin: 16
        contentHeight: column.implicitHeight + 64
        clip: true
        onDragEnded: if (contentY < -64 && page.controller) page.controller.loadRankingHome()
        ColumnLayout {
            id: column
            x: flick.sideMargin
            width: flick.width - 2 * flick.sideMargin
            spacing: 18
        }
    }

    component Panel: Rectangle {
        default property alias content: inner.data
        property real padding: 18
        implicitHeight: inner.childrenRect.height + 2 * padding
        radius: 24
        color: Theme.alpha(Theme.appCanvasColor, 42)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        Item { id: inner; x: parent.padding; y: parent.padding; width: parent.width - 2 * parent.padding; height: childrenRect.height }
    }

    component PilotTile: Rectangle {
        property real size: 40
        width: size
        height: size
        radius: size / 3
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primaryColor }
            GradientStop { position: 1; color: Theme.appGoldColor }
        }
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.pilot; size: parent.size / 2; color: Theme.onPrimaryColor }
    }

    component Banner: Panel {
        id: banner
        property bool desktop: false
        objectName: "becomePilotBanner"
        visible: page.controller && page.controller.showBecomePilotBanner
        RowLayout {
            width: parent.width
            spacing: 14
            PilotTile { size: banner.desktop ? 52 : 40 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(800)
                    text: qsTrId("pilotRanking_becomePilotBanner")
                    wrapMode: Text.Wrap
                }
                AppText {
                    visible: banner.desktop
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "Open pilot mode, publish your strategy performance and manage leaderboards from the desktop workspace."
                    wrapMode: Text.Wrap
                }
                FilledPill {
                    visible: !banner.desktop
                    label: qsTrId("pilotRanking_becomePilotButton")
                    onClicked: page.controller.openPilotApplication()
                }
            }
            FilledPill {
                visible: banner.desktop
                Layout.preferredWidth: 148
                Layout.preferredHeight: 50
                label: qsTrId("pilotRanking_becomePilotButton")
                onClicked: page.controller.openPilotApplication()
            }
            ToolButton {
                objectName: "hideBanner"
                Layout.alignment: Qt.AlignTop
                contentItem: AppIcon { glyph: Glyphs.close; size: 18 }
                onClicked: page.controller.hideBecomePilotBanner()
            }
        }
    }

    component FilledPill: Tappable {
        id: pill
        property string label
        implicitWidth: pillLabel.implicitWidth + 28
        implicitHeight: 34
        Rectangle {
            anchors.fill: parent
            radius: Math.min(height / 2, 14)
            color: Theme.primaryColor
            InkOverlay { button: pill; tint: Theme.onPrimaryColor }
        }
        AppText {
            id: pillLabel
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
            text: pill.label
        }
    }

    component CategoryPills: Flickable {
        id: pills
        property real gap: 6
        Layout.fillWidth: true
        implicitHeight: 40
        contentWidth: pillRow.implicitWidth
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: pillRow
            spacing: pills.gap
            Repeater {
                model: page.controller ? page.controller.categories : []
                Tappable {
                    id: category
                    required property var modelData
                    readonly property bool selected: page.controller.selectedCategoryIndex === modelData.index
                    objectName: "category" + modelData.index
                    width: categoryLabel.implicitWidth + 32
                    height: 40
                    onClicked: page.controller.selectRankingCategory(modelData.index)
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: category.selected ? Theme.primaryColor : "transparent"
                        border.width: 1
                        border.color: category.selected ? Theme.primaryColor : Theme.outlineColor
                        InkOverlay { button: category; tint: Theme.primaryColor }
                    }
                    AppText {
                        id: categoryLabel
                        anchors.centerIn: parent
                        textStyle: Theme.labelLargeStyle.withWeight(700)
                            .withColor(category.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
                        text: qsTrId(category.modelData.tabKey)
                    }
                }
            }
        }
    }

    // The leaderboard cards; six placeholders while the board is empty.
    component Leaderboard: Flow {
        id: grid
        property bool desktop: false
        readonly property real gap: desktop ? 14 : 12
        readonly property int columns: width > (desktop ? 900 : 520) ? 3 : 2
        readonly property real cardWidth: (width - gap * (columns - 1)) / columns
        readonly property var entries: page.controller ? page.controller.leaderboard : []
        Layout.fillWidth: true
        spacing: gap
        Repeater {
            model: grid.entries.length > 0 ? grid.entries : 6
            Tappable {
                id: card
                required property var modelData
                required property int index
                readonly property var entry: grid.entries.length > 0 ? modelData : null
                readonly property string title: entry ? ((entry.symbol + " " + (entry.titleKey ? qsTrId(entry.titleKey) : "")).trim()) : ""
                objectName: entry ? "leaderboardCard" + index : "leaderboardPlaceholder" + index
                width: grid.cardWidth
                height: grid.desktop ? (entry ? 152 : 136) : 118
                enabled: entry !== null && entry.canOpen
                onClicked: page.controller.openRankingListFromLeaderboard(index)
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: Theme.alpha(Theme.appCanvasColor, 52)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 18)
                    InkOverlay { button: card; tint: Theme.primaryColor }
                }
                ColumnLayout {
                    visible: card.entry !== null
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        AppText {
                            objectName: "leaderboardTitle"
                            Layout.fillWidth: true
                            textStyle: Theme.titleSmallStyle.withWeight(800)
                            text: card.title
                            maximumLineCount: grid.desktop ? 2 : 1
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            fontSizeMode: grid.desktop ? Text.FixedSize : Text.HorizontalFit
                            minimumPixelSize: 10
                        }
                        AppIcon { glyph: Glyphs.chevronRight; size: 18; color: Theme.onSurfaceVariantColor }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 24) }
                    Item { Layout.fillHeight: true; visible: grid.desktop }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        PilotAvatar {
                            radius: grid.desktop ? 16 : 18
                            address: card.entry ? card.entry.avatarUrl : ""
                            name: card.entry ? card.entry.userName : ""
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withWeight(grid.desktop ? 800 : 700)
                                text: card.entry ? card.entry.userName : ""
                                elide: Text.ElideRight
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                text: qsTrId("pilotRanking_pageTitle")
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                // A placeholder: blank bars and a disc in faint outline tones.
                Column {
                    visible: card.entry === null
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    Rectangle { width: parent.width * 0.7; height: 12; radius: 6; color: Theme.alpha(Theme.outlineVariantColor, 30) }
                    Rectangle { width: parent.width; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 20) }
                    Row {
                        spacing: 10
                        Rectangle { width: 32; height: 32; radius: 16; color: Theme.alpha(Theme.outlineVariantColor, 30) }
                        Rectangle { width: 80; height: 10; radius: 5; y: 11; color: Theme.alpha(Theme.outlineVariantColor, 30) }
                    }
                }
            }
        }
    }

    component BoardTitle: RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AppIcon { glyph: Glyphs.trendingUp; size: 20; color: Theme.primaryColor }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleSmallStyle.withWeight(900)
            text: qsTrId("pilotRanking_rankingListTitle")
        }
        AppText {
            objectName: "selectedCategory"
            textStyle: Theme.labelLargeStyle.withColor(Theme.primaryColor)
            text: page.controller ? qsTrId(page.controller.selectedTabKey) : ""
        }
    }

    component LearnMore: Tappable {
        id: learn
        property bool desktop: false
        Layout.fillWidth: true
        implicitHeight: 76
        onClicked: if (desktop) page.controller.openRankingList()
        Rectangle {
            anchors.fill: parent
            radius: 18
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 18) }
                GradientStop { position: 1; color: Theme.alpha(Theme.appGoldColor, 14) }
            }
            InkOverlay { visible: learn.desktop; button: learn; tint: Theme.primaryColor }
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 14
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText { Layout.fillWidth: true; textStyle: Theme.titleSmallStyle.withWeight(800); text: qsTrId("pilotRanking_learnMoreTitle"); elide: Text.ElideRight }
                AppText { Layout.fillWidth: true; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotRanking_learnMoreButton"); elide: Text.ElideRight }
            }
            Rectangle {
                width: 46; height: 46; radius: 14
                color: learn.desktop ? Theme.primaryColor : "transparent"
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.chevronRight; size: 22; color: learn.desktop ? Theme.onPrimaryColor : Theme.onSurfaceColor }
            }
        }
    }

    Component {
        id: compactLayout
        Item {
            RowLayout {
                id: appBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 64
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8
                ToolButton {
                    objectName: "homeBack"
                    visible: !page.embedded
                    contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                    onClicked: AppNavigator.closePage(page)
                }
                Tappable {
                    objectName: "pilotSettingsTile"
                    width: 36; height: 36
                    onClicked: if (page.controller && page.controller.isPilot) page.controller.openPilotProgramme()
                    PilotTile { size: 36 }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: qsTrId("pilotRanking_pageTitle")
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "homeFollowCentre"
                    contentItem: AppIcon { glyph: Glyphs.watchlist; size: 22 }
                    onClicked: page.controller.openFollowCentre()
                }
                ToolButton {
                    objectName: "homeSearch"
                    contentItem: AppIcon { glyph: Glyphs.search; size: 22 }
                    onClicked: page.controller.openPilotSearch()
                }
            }
            Content {
                anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
                sideMargin: 16
                Banner { Layout.fillWidth: true }
                Panel { Layout.fillWidth: true; padding: 8; CategoryPills { width: parent.width } }
                BoardTitle {}
                Panel { Layout.fillWidth: true; padding: 12; Leaderboard { width: parent.width } }
                LearnMore {}
                Panel {
                    Layout.fillWidth: true
                    ProductDistributionChartView {
                        width: parent.width
                        title: qsTrId("pilotRanking_productDistribution")
                        distribution: page.controller ? page.controller.productDistribution : ({})
                    }
                }
                Panel {
                    Layout.fillWidth: true
                    ProfitLossRatioCard { width: parent.width; chart: page.controller ? page.controller.profitLossRatioChart : ({}) }
                }
            }
        }
    }

    Component {
        id: desktopLayout
        Content {
            sideMargin: Math.max(24, (width - 1380) / 2)
            topMargin: 24
            Panel {
                objectName: "rankingHomeHeader"
                visible: !page.embedded
                Layout.fillWidth: true
                RowLayout {
                    width: parent.width
                    spacing: 14
                    HeaderIconButton { objectName: "homeBack"; onClicked: AppNavigator.closePage(page) }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.primaryColor); text: qsTrId("pilotRanking_homeTitle") }
                        AppText { Layout.fillWidth: true; textStyle: Theme.headlineSmallStyle.withSize(32).withWeight(900); text: qsTrId("pilotRanking_pageTitle"); elide: Text.ElideRight }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                            text: "Track leaderboard categories, compare top pilots and inspect market distribution from one desktop workspace."
                            wrapMode: Text.Wrap
                        }
                    }
                    DesktopActionTile { glyph: Glyphs.watchlist; label: qsTrId("pilotFollowedList_title"); onClicked: page.controller.openFollowCentre() }
                    DesktopActionTile { glyph: Glyphs.search; label: qsTrId("pilotRanking_searchPilotTitle"); onClicked: page.controller.openPilotSearch() }
                    DesktopActionTile {
                        glyph: Glyphs.pilotProgramme
                        label: page.controller && page.controller.isPilot ? qsTrId("pilotSettings_title") : qsTrId("pilotRanking_becomePilotButton")
                        onClicked: page.controller.openPilotProgramme()
                    }
                }
            }
            Banner { Layout.fillWidth: true; desktop: true }
            RowLayout {
                id: columns
                Layout.fillWidth: true
                spacing: 18
                readonly property real unit: (width - 18) / 13
                ColumnLayout {
                    Layout.preferredWidth: columns.unit * 8
                    Layout.alignment: Qt.AlignTop
                    spacing: 18
                    Panel {
                        Layout.fillWidth: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            RowLayout {
                                Layout.fillWidth: true
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    AppText { textStyle: Theme.headlineSmallStyle.withSize(28).withWeight(900); text: qsTrId("pilotRanking_rankingListTitle") }
                                    AppText {
                                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                        text: qsTrId("pilotRanking_title") + " · " + (page.controller ? qsTrId(page.controller.selectedTabKey) : "")
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Rectangle {
                                    implicitWidth: chipText.implicitWidth + 24
                                    implicitHeight: 32
                                    radius: 16
                                    color: Theme.alpha(Theme.primaryColor, 12)
                                    AppText {
                                        id: chipText
                                        objectName: "leaderboardCountChip"
                                        anchors.centerIn: parent
                                        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                                        text: (page.controller ? page.controller.leaderboardCount : 0) + " Categories"
                                    }
                                }
                            }
                            CategoryPills { gap: 8 }
                            LearnMore { desktop: true }
                        }
                    }
                    Panel {
                        Layout.fillWidth: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            BoardTitle {}
                            Leaderboard { desktop: true }
                        }
                    }
                }
                ColumnLayout {
                    Layout.preferredWidth: columns.unit * 5
                    Layout.alignment: Qt.AlignTop
                    spacing: 18
                    Panel {
                        Layout.fillWidth: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 6
                            AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.primaryColor); text: "Pilot Workspace" }
                            AppText { textStyle: Theme.titleMediumStyle.withWeight(900); text: "Performance analytics" }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                text: "Review category signals, market exposure and profit-loss structure in a desktop-first ranking workspace."
                                wrapMode: Text.Wrap
                            }
                            RowLayout {
                                id: stats
                                Layout.fillWidth: true
                                Layout.topMargin: 8
                                spacing: 10
                                RankingFigureTile { Layout.fillWidth: true; label: "Tabs"; value: "4" }
                                RankingFigureTile {
                                    objectName: "liveBoardTile"
                                    Layout.fillWidth: true
                                    label: "Live Board"
                                    value: String(page.controller ? page.controller.leaderboardCount : 0)
                                }
                            }
                        }
                    }
                    Panel {
                        Layout.fillWidth: true
                        ProductDistributionChartView {
                            width: parent.width
                            title: qsTrId("pilotRanking_productDistribution")
                            distribution: page.controller ? page.controller.productDistribution : ({})
                        }
                    }
                    Panel {
                        Layout.fillWidth: true
                        ProfitLossRatioCard { width: parent.width; chart: page.controller ? page.controller.profitLossRatioChart : ({}) }
                    }
                }
            }
        }
    }
}
