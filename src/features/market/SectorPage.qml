import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Market

// The stocks of one industry (routeArguments: industryId, industryName),
// loaded page by page as the list nears its end (100 before it) and while it
// does not fill its pane, with the
// sector's figures. Compact: a top bar, a header panel and the rows.
// Desktop: a header bar with the figure tiles, the snapshot panel of the
// leaders and laggards, and the constituents panel.
Item {
    id: page
    objectName: "sectorPage"
    property var routeArguments: ({})
    readonly property string industryId: routeArguments && routeArguments.industryId !== undefined ? String(routeArguments.industryId) : ""
    readonly property string industryName: routeArguments && routeArguments.industryName !== undefined ? String(routeArguments.industryName) : ""
    readonly property bool desktop: ScreenAdapter.isDesktopWidth(ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width)
    property alias controller: sector

    SectorStocksController {
        id: sector
        industryId: page.industryId
    }
    Component.onCompleted: Qt.callLater(sector.start)

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    // The next page within 100 of the end, and while the list does not fill its pane.
    PagedListFeed { flickable: compactList; paging: sector.paging; nearEnd: 100; active: !page.desktop }
    PagedListFeed { flickable: desktopList; paging: sector.paging; nearEnd: 100; active: page.desktop }

    component FigureTile: Rectangle {
        property string label
        property string value
        width: 132
        height: 64
        radius: 14
        color: Theme.alpha(Theme.primaryColor, 8)
        border.width: 1
        border.color: Theme.outlineVariantColor
        Column {
            anchors.centerIn: parent
            spacing: 2
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: parent.parent.label; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: parent.parent.value; textStyle: Theme.titleMediumStyle.withWeight(800) }
        }
    }
    component Footer: Item {
        width: parent ? parent.width : 0
        height: sector.noMore || sector.isLoading ? 44 : 0
        AppText {
            objectName: "sectorBottomEnd"
            anchors.centerIn: parent
            visible: sector.noMore
            text: qsTrId("BottomEnd")
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
        ProgressRing {
            anchors.centerIn: parent
            visible: !sector.noMore && sector.isLoading
            width: 20
            height: 20
            strokeWidth: 2
        }
    }
    component NoData: AppText {
        objectName: "sectorNoData"
        text: qsTrId("emptyData")
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
    }
    component FigureCard: Rectangle {
        property string label
        property var row: ({})
        property color tone
        width: parent ? parent.width : 0
        height: cardColumn.implicitHeight + 24
        radius: 16
        color: Theme.alpha(tone, 10)
        border.width: 1
        border.color: Theme.alpha(tone, 40)
        Column {
            id: cardColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            AppText { text: parent.parent.label; textStyle: Theme.labelMediumStyle.withWeight(700).withColor(parent.parent.tone) }
            AppText { text: parent.parent.row.ticker || ""; textStyle: Theme.titleMediumStyle.withWeight(800) }
            AppText {
                width: parent.width
                text: parent.parent.row.name || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            AppText { text: parent.parent.row.percentText || ""; textStyle: Theme.titleSmallStyle.withWeight(800).withColor(parent.parent.tone) }
        }
    }

    // ---- compact ----
    Item {
        anchors.fill: parent
        visible: !page.desktop

        ClosablePageHeader {
            id: topBar
            width: parent.width
            title: page.industryName
            onCloseClicked: AppNavigator.closePage(page)
        }
        PlaceholderList {
            x: 12
            y: topBar.height + 8
            width: parent.width - 24
            visible: sector.rowCount === 0 && sector.isLoading
            count: 12
        }
        NoData {
            anchors.centerIn: parent
            visible: sector.rowCount === 0 && !sector.isLoading
        }
        ListView {
            id: compactList
            objectName: "sectorList"
            x: 12
            y: topBar.height + 8
            width: parent.width - 24
            height: parent.height - y
            visible: sector.rowCount > 0
            clip: true
            spacing: 10
            model: sector.rows
            header: Column {
                width: compactList.width
                bottomPadding: 10
                spacing: 8
                AppText {
                    width: parent.width
                    text: page.industryName
                    textStyle: Theme.titleLargeStyle.withWeight(800)
                }
                AppText {
                    width: parent.width
                    text: "Track the strongest names in this sector and jump straight into each stock detail page."
                    wrapMode: Text.Wrap
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
                Row {
                    spacing: 10
                    FigureTile { label: "Constituents"; value: String(sector.constituentCount) }
                    FigureTile { label: "Advancers"; value: String(sector.advancerCount) }
                }
            }
            delegate: SectorRowCard {
                width: compactList.width
                onOpened: i => sector.openRow(i)
            }
            footer: Footer {}
        }
    }

    // ---- desktop ----
    Item {
        anchors.fill: parent
        visible: page.desktop
        readonly property real contentWidth: Math.min(width - 48, 1460)

        Column {
            id: desktopColumn
            x: (parent.width - parent.contentWidth) / 2
            y: 24
            width: parent.contentWidth
            height: parent.height - y - 24
            spacing: 18

            Rectangle {
                id: headerBar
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
                        id: backTile
                        objectName: "sectorBack"
                        width: 48
                        height: 48
                        onClicked: AppNavigator.closePage(page)
                        Rectangle { anchors.fill: parent; radius: 14; color: Theme.alpha(Theme.primaryColor, 10) }
                        InkOverlay { button: backTile; radius: 14 }
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; mirrored: true }
                    }
                    Rectangle {
                        width: 48
                        height: 48
                        radius: 14
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.market; color: Theme.primaryColor }
                    }
                    Column {
                        width: headerBar.width - 18 - 3 * (48 + 14) - 2 * 132 - 36
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppText {
                            width: parent.width
                            text: page.industryName
                            elide: Text.ElideRight
                            textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900)
                        }
                        AppText {
                            width: parent.width
                            text: "Track the major movers inside this sector and open any stock detail from a desktop watchboard."
                            elide: Text.ElideRight
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    FigureTile { label: "Constituents"; value: String(sector.constituentCount) }
                    FigureTile { objectName: "advancersTile"; label: "Advancers"; value: sector.advancerCount + "/" + sector.constituentCount }
                }
            }

            Item {
                width: parent.width
                height: parent.height - headerBar.height - parent.spacing

                NoData {
                    anchors.centerIn: parent
                    visible: sector.rowCount === 0 && !sector.isLoading
                }

                // Snapshot panel.
                Rectangle {
                    id: snapshot
                    visible: sector.rowCount > 0 || sector.isLoading
                    width: 320
                    height: snapshotColumn.implicitHeight + 36
                    radius: 22
                    color: Theme.alpha(Theme.surfaceColor, 90)
                    border.width: 1
                    border.color: Theme.outlineVariantColor
                    Column {
                        id: snapshotColumn
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 12
                        Repeater {
                            model: sector.rowCount === 0 ? 4 : 0
                            ShimmerBlock {
                                required property int index
                                width: snapshotColumn.width
                                height: index === 0 ? 20 : 64
                            }
                        }
                        Column {
                            visible: sector.rowCount > 0
                            width: parent.width
                            spacing: 12
                            AppText { text: "Sector Snapshot"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                            AppText {
                                width: parent.width
                                text: "A quick view of the current leaders and laggards in this industry basket."
                                wrapMode: Text.Wrap
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                            FigureCard { objectName: "topPerformer"; label: "Top Performer"; row: sector.topPerformer; tone: Theme.appColors.rise }
                            FigureCard { objectName: "laggingName"; label: "Lagging Name"; row: sector.laggingName; tone: Theme.appColors.fall }
                            Row {
                                spacing: 8
                                Rectangle {
                                    width: gainers.implicitWidth + 16; height: 28; radius: 14
                                    color: Theme.alpha(Theme.appColors.rise, 14)
                                    AppText { id: gainers; objectName: "gainersChip"; anchors.centerIn: parent; text: "Gainers " + sector.advancerCount; textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.appColors.rise) }
                                }
                                Rectangle {
                                    width: decliners.implicitWidth + 16; height: 28; radius: 14
                                    color: Theme.alpha(Theme.appColors.fall, 14)
                                    AppText { id: decliners; objectName: "declinersChip"; anchors.centerIn: parent; text: "Decliners " + sector.decliners; textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.appColors.fall) }
                                }
                            }
                        }
                    }
                }

                // Constituents panel.
                Rectangle {
                    visible: snapshot.visible
                    x: snapshot.width + 18
                    width: parent.width - x
                    height: parent.height
                    radius: 22
                    color: Theme.alpha(Theme.surfaceColor, 90)
                    border.width: 1
                    border.color: Theme.outlineVariantColor
                    Column {
                        id: constituentsHead
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 4
                        AppText { text: "Sector Constituents"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                        AppText {
                            text: "Open any symbol to inspect the full market detail page."
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                    PlaceholderList {
                        x: 18
                        y: constituentsHead.y + constituentsHead.height + 14
                        width: parent.width - 36
                        visible: sector.rowCount === 0
                        count: 8
                        desktop: true
                    }
                    ListView {
                        id: desktopList
                        objectName: "sectorDesktopList"
                        x: 18
                        y: constituentsHead.y + constituentsHead.height + 14
                        width: parent.width - 36
                        height: parent.height - y - 18
                        visible: sector.rowCount > 0
                        clip: true
                        spacing: 12
                        model: sector.rows
                        delegate: SectorRowCard {
                            width: desktopList.width
                            desktop: true
                            onOpened: i => sector.openRow(i)
                        }
                        footer: Footer {}
                    }
                }
            }
        }
    }
}
