import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The ranking list ("/pilot/ranking"): the ranking tabs, the ranked pilots
// of the selected tab with their value and profit, and the signed-in
// pilot's own row. Both layouts are views of one controller, so crossing
// 960 px keeps the tab and the rows. A row opens the pilot summary.
Item {
    id: page
    objectName: "pilotRankingListPage"

    property var routeArguments: ({})
    property PilotRankingListController controller: PilotPages.rankingListController(page)
    readonly property string title: controller ? qsTrId(controller.titleKey) : qsTrId("pilotRanking_title")

    // The route hands its arguments over once the page is complete; the
    // start value is no argument of its own.
    property bool complete: false
    Component.onCompleted: complete = true
    onRouteArgumentsChanged: if (complete && controller) controller.applyArguments(routeArguments)

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    PilotSummarySheet { id: summary }
    RankingInfoSheet { id: info }

    // The list of both layouts: a spinner while the first page loads with no
    // rows; otherwise the rows, pulled down to refresh, and a footer.
    component RankingList: Item {
        id: listArea
        property bool desktop: false
        property real bottomClearance: 0

        BusyIndicator {
            objectName: "rankingListLoading"
            anchors.centerIn: parent
            visible: page.controller && page.controller.isLoading && page.controller.rows.count === 0
            running: visible
        }
        ListView {
            id: list
            objectName: "rankingList"
            anchors.fill: parent
            visible: !(page.controller && page.controller.isLoading && page.controller.rows.count === 0)
            clip: true
            spacing: listArea.desktop ? 12 : 10
            model: page.controller ? page.controller.rows : null
            bottomMargin: listArea.bottomClearance
            onContentYChanged: if (page.controller && contentHeight > 0)
                                   page.controller.listScrolled(contentY - originY, Math.max(0, contentHeight + bottomMargin - height))
            onDragEnded: if (page.controller && contentY - originY < -64) page.controller.refreshRankingList()
            header: Item {
                width: list.width
                height: page.controller && page.controller.isRefreshing ? 40 : 0
                BusyIndicator { anchors.centerIn: parent; width: 28; height: 28; visible: parent.height > 0; running: visible }
            }
            delegate: Tappable {
                id: rowItem
                required property var row
                required property int index
                objectName: "rankingRow" + index
                width: list.width
                height: listArea.desktop ? 72 : 60
                onClicked: summary.openFor(row)
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: Theme.alpha(Theme.appCanvasColor, 38)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                    InkOverlay { button: rowItem; tint: Theme.primaryColor }
                }
                RankingRowCells {
                    visible: !listArea.desktop
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    row: rowItem.row
                }
                RowLayout {
                    visible: listArea.desktop
                    anchors.fill: parent
                    anchors.rightMargin: 16
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 86
                        Layout.fillHeight: true
                        RankBadge { anchors.centerIn: parent; rank: rowItem.row.rank || 0 }
                    }
                    PilotAvatar { radius: 20; address: rowItem.row.avatarUrl || ""; name: rowItem.row.userName || "" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleSmallStyle.withWeight(800)
                            text: rowItem.row.userName || ""
                            elide: Text.ElideRight
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: qsTrId("pilotRanking_pageTitle")
                            elide: Text.ElideRight
                        }
                    }
                    AppText {
                        Layout.preferredWidth: 150
                        horizontalAlignment: Text.AlignRight
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                            .withColor(rowItem.row.valueLoss ? Theme.appColors.fall : Theme.appColors.rise)
                        text: rowItem.row.valueText
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.preferredWidth: 150
                        horizontalAlignment: Text.AlignRight
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                            .withColor(rowItem.row.profitLoss ? Theme.appColors.fall : Theme.appColors.rise)
                        text: rowItem.row.profitText
                        elide: Text.ElideRight
                    }
                }
            }
            footer: Item {
                width: list.width
                height: 48
                readonly property bool loadingMore: page.controller && page.controller.isLoadingMore
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    visible: parent.loadingMore
                    BusyIndicator { width: 20; height: 20; running: parent.visible }
                    AppText { text: qsTrId("loading"); textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor) }
                }
                AppText {
                    objectName: "rankingListEnd"
                    anchors.centerIn: parent
                    visible: !parent.loadingMore && page.controller && !page.controller.hasMore && page.controller.rows.count > 0
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: qsTrId("BottomEnd")
                }
            }
        }
    }

    component HeaderRow: Rectangle {
        id: headerBar
        property bool desktop: false
        implicitHeight: 40
        radius: 14
        color: Theme.alpha(Theme.appCanvasColor, 38)
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 16
            spacing: headerBar.desktop ? 12 : 6
            readonly property real unit: Math.max(0, width - 3 * spacing) / 9
            readonly property var style: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
            AppText {
                Layout.preferredWidth: headerBar.desktop ? 86 : headerRow.unit
                horizontalAlignment: Text.AlignHCenter; textStyle: headerRow.style; text: qsTrId("pilotRanking_headerRank")
            }
            AppText {
                Layout.fillWidth: headerBar.desktop
                Layout.preferredWidth: headerBar.desktop ? -1 : headerRow.unit * 4
                horizontalAlignment: headerBar.desktop ? Text.AlignLeft : Text.AlignHCenter
                textStyle: headerRow.style; text: qsTrId("pilotRanking_headerUser")
            }
            AppText {
                Layout.preferredWidth: headerBar.desktop ? 150 : headerRow.unit * 2
                horizontalAlignment: headerBar.desktop ? Text.AlignRight : Text.AlignHCenter
                textStyle: headerRow.style; text: qsTrId("pilotRanking_headerValue")
            }
            AppText {
                Layout.preferredWidth: headerBar.desktop ? 150 : headerRow.unit * 2
                horizontalAlignment: headerBar.desktop ? Text.AlignRight : Text.AlignHCenter
                textStyle: headerRow.style; text: qsTrId("pilotRanking_headerProfit")
            }
        }
    }

    component SquareIconButton: Tappable {
        id: square
        property string glyph
        width: 40
        height: 40
        Rectangle {
            anchors.fill: parent
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 16) }
                GradientStop { position: 0.5; color: Theme.alpha(Theme.appGoldColor, 14) }
                GradientStop { position: 1; color: Theme.alpha(Theme.surfaceColor, 96) }
            }
            InkOverlay { button: square; tint: Theme.primaryColor }
        }
        AppIcon { anchors.centerIn: parent; glyph: square.glyph; size: 20; color: Theme.primaryColor }
    }

    Component {
        id: compactLayout
        Item {
            RowLayout {
                id: appBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 76
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8
                ToolButton {
                    objectName: "rankingBack"
                    contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                    onClicked: AppNavigator.closePage(page)
                }
                SquareIconButton { objectName: "rankingInfoButton"; glyph: Glyphs.info; onClicked: info.open() }
                AppText {
                    objectName: "rankingTitle"
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: page.title
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "rankingFollowCentre"
                    contentItem: AppIcon { glyph: Glyphs.watchlist; size: 22 }
                    onClicked: PilotPages.openFollowCentre()
                }
                ToolButton {
                    objectName: "rankingSearch"
                    contentItem: AppIcon { glyph: Glyphs.search; size: 22 }
                    onClicked: PilotPages.openSearch()
                }
            }
            ColumnLayout {
                anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                RankingTabStrip { Layout.fillWidth: true; Layout.topMargin: 12; controller: page.controller }
                HeaderRow { Layout.fillWidth: true }
                RankingList {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    bottomClearance: 150
                }
            }
            MyRankCard {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.margins: 16
                anchors.bottomMargin: 12
                row: page.controller ? page.controller.myRank : ({})
            }
        }
    }

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 18

                // Header panel.
                Panel {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 1420
                    Layout.alignment: Qt.AlignHCenter
                    implicitHeight: headerContent.implicitHeight + 40
                    RowLayout {
                        id: headerContent
                        x: 20; y: 20
                        width: parent.width - 40
                        spacing: 16
                        HeaderIconButton { objectName: "rankingBack"; onClicked: AppNavigator.closePage(page) }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.primaryColor); text: "Leaderboard" }
                            AppText {
                                objectName: "rankingTitle"
                                Layout.fillWidth: true
                                textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900)
                                text: page.title
                                elide: Text.ElideRight
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                text: "Browse ranked pilots, inspect category signals and compare return metrics in a desktop leaderboard view."
                                wrapMode: Text.Wrap
                            }
                        }
                        DesktopActionTile { glyph: Glyphs.watchlist; label: qsTrId("pilotFollowedList_title"); onClicked: PilotPages.openFollowCentre() }
                        DesktopActionTile { glyph: Glyphs.search; label: qsTrId("pilotRanking_searchPilotTitle"); onClicked: PilotPages.openSearch() }
                        DesktopActionTile { objectName: "rankingInfoTile"; glyph: Glyphs.info; label: qsTrId("pilotRanking_infoTitle"); onClicked: info.open() }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.maximumWidth: 1420
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 18
                    Panel {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 20
                            spacing: 16
                            RankingTabStrip { Layout.fillWidth: true; desktop: true; controller: page.controller }
                            RowLayout {
                                Layout.fillWidth: true
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.titleMediumStyle.withWeight(900)
                                    text: qsTrId("pilotRanking_rankingListTitle")
                                }
                                AppText {
                                    objectName: "rankingCount"
                                    textStyle: Theme.labelLargeStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: (page.controller ? page.controller.rows.count : 0) + " pilots"
                                }
                            }
                            HeaderRow { Layout.fillWidth: true; desktop: true }
                            RankingList { Layout.fillWidth: true; Layout.fillHeight: true; desktop: true }
                        }
                    }
                    ColumnLayout {
                        Layout.preferredWidth: 330
                        Layout.maximumWidth: 330
                        Layout.fillWidth: false
                        Layout.fillHeight: true
                        spacing: 18
                        Panel {
                            Layout.fillWidth: true
                            implicitHeight: overview.implicitHeight + 40
                            ColumnLayout {
                                id: overview
                                x: 20; y: 20
                                width: parent.width - 40
                                spacing: 8
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.primaryColor); text: "Ranking Workspace" }
                                AppText { textStyle: Theme.titleMediumStyle.withWeight(900); text: "Category overview" }
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    wrapMode: Text.Wrap
                                    text: "Use category filters to compare pilot performance and inspect ranking values without dropping back into the mobile list layout."
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.topMargin: 8
                                    spacing: 10
                                    RankingFigureTile {
                                        Layout.fillWidth: true
                                        label: "Categories"
                                        value: page.controller ? String(page.controller.rankingTabs.length) : "6"
                                    }
                                    RankingFigureTile {
                                        Layout.fillWidth: true
                                        label: "Rankings"
                                        value: page.controller ? String(page.controller.rows.count) : "0"
                                    }
                                }
                            }
                        }
                        MyRankCard {
                            Layout.fillWidth: true
                            desktop: true
                            row: page.controller ? page.controller.myRank : ({})
                        }
                        Item { Layout.fillHeight: true }
                    }
                }
            }
        }
    }

    component Panel: Rectangle {
        radius: 24
        color: Theme.alpha(Theme.appCanvasColor, 42)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
    }
}
