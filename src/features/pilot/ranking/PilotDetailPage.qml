import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// A pilot's page ("/pilot/ranking/detail", {userId, userName, avatarUrl,
// rank}): who the pilot is, followers and copiers, profit-loss figures,
// the statistics of a chosen period, the product distribution, the trend
// chart and the pilot's positions and history; follow, unfollow and copy
// trade. The page makes its own controller (under a tag of its own) and
// releases it when it goes; both layouts are views of that controller.
Item {
    id: page
    objectName: "pilotDetailPage"

    property var routeArguments: ({})
    property PilotDetailController controller: null
    readonly property bool loading: !controller || controller.isLoading
    readonly property bool showFollow: controller !== null && !controller.isSelf

    readonly property color riseColor: Theme.appColors.rise
    readonly property color lossRatioColor: Theme.components.pilot.loss
    readonly property color goldColor: Theme.components.pilot.gold

    // The route hands its arguments over once the page is loaded.
    onRouteArgumentsChanged: if (!controller && routeArguments && routeArguments.userId !== undefined)
                                 controller = PilotPages.createDetailController(routeArguments)
    Component.onCompleted: if (!controller && routeArguments && routeArguments.userId !== undefined)
                               controller = PilotPages.createDetailController(routeArguments)
    Component.onDestruction: if (controller) PilotPages.releaseDetailController(controller.tag)

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    Loader {
        anchors.fill: parent
        active: page.controller !== null
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    function back() { AppNavigator.closePage(page) }

    function pickPeriod(menuParent) { periodMenu.popup(menuParent, 0, menuParent.height + 4) }

    Menu {
        id: periodMenu
        objectName: "periodMenu"
        PeriodItem { days: 30 }
        PeriodItem { days: 15 }
        PeriodItem { days: 7 }
    }
    component PeriodItem: MenuItem {
        property int days
        objectName: "period" + days
        height: 48
        text: qsTrId("pilotRanking_days" + days)
        onTriggered: page.controller.loadPilotStatistics(days)
    }

    // ---- pieces of both layouts ------------------------------------------------------

    component Avatar: PilotAvatar {
        address: page.controller ? page.controller.avatarSource : ""
        name: page.controller ? page.controller.userName : ""
    }

    // A small grey label above its value (compact figures).
    component Figure: ColumnLayout {
        id: figure
        // Equal columns in the grids, also while the values load.
        Layout.preferredWidth: 1
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        property bool hint: false
        property bool large: false
        property string valueName
        spacing: 4
        RowLayout {
            spacing: 4
            AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: figure.label }
            AppIcon { visible: figure.hint; glyph: Glyphs.info; size: 12; color: Theme.onSurfaceVariantColor }
        }
        ShimmerPlaceholder { visible: page.loading; implicitWidth: 72; implicitHeight: figure.large ? 22 : 16 }
        AppText {
            objectName: figure.valueName
            visible: !page.loading
            Layout.fillWidth: true
            textStyle: (figure.large ? Theme.titleLargeStyle : Theme.titleSmallStyle).withWeight(700).withColor(figure.valueColor)
            text: figure.value
            elide: Text.ElideRight
        }
    }

    // A label-value box of the desktop layout (a stat cell, or a figure tile).
    component DesktopFigure: Rectangle {
        id: tile
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        property bool stat: false
        property string valueName
        implicitHeight: column.implicitHeight + (stat ? 32 : 36)
        radius: 20
        color: Theme.alpha(Theme.surfaceColor, 48)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            spacing: tile.stat ? 10 : 12
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelMediumStyle.withWeight(600).withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                text: tile.label
                elide: Text.ElideRight
            }
            AppText {
                objectName: tile.valueName
                Layout.fillWidth: true
                textStyle: (tile.stat ? Theme.headlineSmallStyle.withSize(28) : Theme.titleLargeStyle).withWeight(800).withColor(tile.valueColor)
                text: tile.value
                // A long figure shrinks to fit before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    // The tabs of the order lists and their two pages.
    component OrderTabs: ColumnLayout {
        id: orderTabs
        property bool desktop: false
        spacing: desktop ? 16 : 8
        TabBar {
            id: bar
            objectName: "orderTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: orderTabs.desktop ? 52 : 44
            currentIndex: page.controller ? page.controller.tabIndex : 0
            onCurrentIndexChanged: if (page.controller) page.controller.tabIndex = currentIndex
            background: Item {}
            Repeater {
                model: [qsTrId("pilotRanking_positions"), qsTrId("pilotRanking_history")]
                TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    readonly property bool selected: bar.currentIndex === index
                    height: bar.height
                    background: Item {
                        Rectangle {
                            visible: orderTabs.desktop && tabButton.selected
                            anchors.fill: parent
                            radius: 14
                            color: Theme.alpha(Theme.primaryColor, 12)
                            border.width: 1
                            border.color: Theme.alpha(Theme.primaryColor, 18)
                        }
                        Rectangle {
                            visible: !orderTabs.desktop && tabButton.selected
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: page.goldColor
                        }
                    }
                    contentItem: AppText {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textStyle: orderTabs.desktop
                                       ? Theme.labelLargeStyle.withWeight(tabButton.selected ? 800 : 700)
                                             .withColor(tabButton.selected ? Theme.onSurfaceColor : Theme.alpha(Theme.onSurfaceColor, 62))
                                       : Theme.labelLargeStyle.withWeight(600)
                                             .withColor(tabButton.selected ? page.goldColor : Theme.onSurfaceVariantColor)
                        text: tabButton.modelData
                    }
                }
            }
        }
        SwipeView {
            id: orderPages
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: bar.currentIndex
            onCurrentIndexChanged: bar.currentIndex = currentIndex
            PilotOrderList {
                objectName: orderTabs.desktop ? "desktop_tab_0" : "tab_0"
                desktop: orderTabs.desktop
                rows: page.controller ? page.controller.positionRows : []
                rowComponent: page.controller ? page.controller.orderRowComponent : ""
            }
            PilotOrderList {
                objectName: orderTabs.desktop ? "desktop_tab_1" : "tab_1"
                desktop: orderTabs.desktop
                rows: page.controller ? page.controller.historyRows : []
                rowComponent: page.controller ? page.controller.orderRowComponent : ""
            }
        }
    }

    // ---- compact ------------------------------------------------------------------------------

    Component {
        id: compactLayout
        Item {
            id: compact
            readonly property bool collapsed: scroll.contentY > 96

            Rectangle {
                id: topBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 56
                z: 2
                color: Theme.surfaceColor
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 16
                    spacing: 8
                    ToolButton {
                        objectName: "detailBack"
                        contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                        onClicked: page.back()
                    }
                    Avatar { visible: compact.collapsed; radius: 14 }
                    AppText {
                        objectName: "collapsedTitle"
                        visible: compact.collapsed
                        Layout.fillWidth: true
                        textStyle: Theme.titleMediumStyle.withWeight(700)
                        text: page.controller.userName
                        elide: Text.ElideRight
                    }
                    Item { Layout.fillWidth: true; visible: !compact.collapsed }
                }
            }

            Flickable {
                id: scroll
                objectName: "detailScroll"
                anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: bottomBar.top }
                contentHeight: sections.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: sections
                    x: 12
                    width: scroll.width - 24
                    spacing: 12

                    // The header card: who the pilot is, and the follow pill.
                    Section {
                        objectName: "detailHeaderCard"
                        RowLayout {
                            width: parent.width
                            spacing: 12
                            Avatar { radius: 28 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                WrappedFitText {
                                    objectName: "detailName"
                                    Layout.fillWidth: true
                                    fullStyle: Theme.titleMediumStyle.withWeight(800)
                                    text: page.controller.userName
                                }
                                AppText {
                                    objectName: "detailDescription"
                                    visible: text !== ""
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: page.controller.description
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                            ShimmerPlaceholder { visible: page.showFollow && page.loading; implicitWidth: 84; implicitHeight: 32; cornerRadius: 16 }
                            Tappable {
                                id: pill
                                objectName: "followPill"
                                visible: page.showFollow && !page.loading
                                implicitWidth: pillText.implicitWidth + 28
                                implicitHeight: 32
                                onClicked: page.controller.togglePilotDetailFollow()
                                Rectangle {
                                    anchors.fill: parent
                                    radius: height / 2
                                    color: page.controller.isFollowed ? Theme.surfaceVariantColor : Theme.components.pilot.follow
                                    InkOverlay { button: pill; tint: Theme.onSurfaceColor }
                                }
                                AppText {
                                    id: pillText
                                    anchors.centerIn: parent
                                    textStyle: Theme.labelLargeStyle.withWeight(700)
                                                   .withColor(page.controller.isFollowed ? Theme.onSurfaceColor : Theme.components.pilot.onFollow)
                                    text: page.controller.isFollowed ? qsTrId("common_following") : qsTrId("pilotRanking_followButton")
                                }
                            }
                        }
                    }

                    // Overview: user stats and profit-loss.
                    Section {
                        objectName: "overviewSection"
                        ColumnLayout {
                            width: parent.width
                            spacing: 16
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Repeater {
                                    model: [{ key: "pilotRanking_daysJoined", field: "daysJoined" },
                                            { key: "pilotRanking_followers", field: "followers" },
                                            { key: "pilotRanking_totalCopiers", field: "totalCopiers" }]
                                    Item {
                                        id: statCell
                                        required property var modelData
                                        required property int index
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        implicitHeight: 48
                                        Rectangle {
                                            visible: statCell.index > 0
                                            width: 1
                                            height: 36
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: Theme.alpha(Theme.outlineColor, 30)
                                        }
                                        Column {
                                            visible: page.loading
                                            anchors.centerIn: parent
                                            spacing: 6
                                            ShimmerPlaceholder { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 20 }
                                            ShimmerPlaceholder { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 12 }
                                        }
                                        Column {
                                            visible: !page.loading
                                            anchors.verticalCenter: parent.verticalCenter
                                            x: 4
                                            width: parent.width - 8
                                            spacing: 2
                                            AppText {
                                                objectName: statCell.modelData.field + "Value"
                                                width: parent.width
                                                horizontalAlignment: Text.AlignHCenter
                                                textStyle: Theme.titleMediumStyle.withWeight(800)
                                                text: page.controller.userStats[statCell.modelData.field]
                                                elide: Text.ElideRight
                                            }
                                            AppText {
                                                width: parent.width
                                                horizontalAlignment: Text.AlignHCenter
                                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                                text: qsTrId(statCell.modelData.key)
                                                elide: Text.ElideRight
                                            }
                                        }
                                    }
                                }
                            }
                            GridLayout {
                                Layout.fillWidth: true
                                columns: 2
                                columnSpacing: 12
                                rowSpacing: 12
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_totalProfit"); value: page.controller.profitLoss.totalProfit; valueColor: page.riseColor; valueName: "overviewTotalProfit" }
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_userAssetScale"); value: page.controller.profitLoss.assetScale }
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_maxProfit"); value: page.controller.profitLoss.maxProfit; valueColor: page.riseColor }
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_profitShareRate"); value: page.controller.profitLoss.profitShare; hint: true }
                            }
                        }
                    }

                    Section {
                        ProductDistributionChartView {
                            visible: !page.loading
                            width: parent.width
                            desktop: false
                            title: qsTrId("pilotRanking_productDistribution")
                            distribution: page.controller.distribution
                        }
                        ChartSectionPlaceholder { visible: page.loading; width: parent.width; desktop: false; title: qsTrId("pilotRanking_productDistribution") }
                    }

                    // Data analysis of the chosen period.
                    Section {
                        objectName: "analysisSection"
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            RowLayout {
                                Layout.fillWidth: true
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.titleMediumStyle.withWeight(700)
                                    text: qsTrId("pilotRanking_dataAnalysis")
                                }
                                Tappable {
                                    id: picker
                                    objectName: "periodPicker"
                                    implicitWidth: pickerRow.implicitWidth + 24
                                    implicitHeight: 30
                                    onClicked: page.pickPeriod(picker)
                                    Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.appTealColor }
                                    RowLayout {
                                        id: pickerRow
                                        anchors.centerIn: parent
                                        spacing: 2
                                        AppText {
                                            objectName: "periodLabel"
                                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.appOnTealColor)
                                            text: qsTrId(page.controller.periodLabelKey)
                                        }
                                        AppIcon { glyph: Glyphs.arrowDropDown; size: 18; color: Theme.appOnTealColor }
                                    }
                                }
                            }
                            Figure { Layout.fillWidth: true; large: true; label: qsTrId("pilotRanking_totalProfit"); value: page.controller.statistics.totalProfit; valueColor: page.riseColor; valueName: "analysisTotalProfit" }
                            GridLayout {
                                Layout.fillWidth: true
                                columns: 2
                                columnSpacing: 12
                                rowSpacing: 12
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_roi"); value: page.controller.statistics.roi; valueColor: page.riseColor; valueName: "analysisRoi" }
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_copiers"); value: page.controller.statistics.copiers; hint: true; valueName: "analysisCopiers" }
                                Figure { Layout.fillWidth: true; label: qsTrId("pilotRanking_followAssetScale"); value: page.controller.statistics.followAssetScale; valueName: "analysisFollowAssets" }
                                // Equal columns like the figures: a cell sized by
                                // its content squeezed the grid to a few pixels.
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    spacing: 4
                                    AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotRanking_winLossRatio") }
                                    ShimmerPlaceholder { visible: page.loading; implicitWidth: 72; implicitHeight: 16 }
                                    Row {
                                        objectName: "analysisWinLoss"
                                        visible: !page.loading
                                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700).withColor(page.riseColor); text: page.controller.statistics.winRatio }
                                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: " : " }
                                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700).withColor(page.lossRatioColor); text: page.controller.statistics.lossRatio }
                                    }
                                }
                            }
                        }
                    }

                    Section {
                        PilotTrendChartView {
                            visible: !page.loading
                            width: parent.width
                            desktop: false
                            title: qsTrId("pilotRanking_trendChart")
                            copiers: page.controller.copiersSeries
                            profitLoss: page.controller.profitLossSeries
                        }
                        ChartSectionPlaceholder { visible: page.loading; width: parent.width; desktop: false; title: qsTrId("pilotRanking_trendChart") }
                    }

                    Section {
                        OrderTabs { width: parent.width; height: 400 }
                    }
                }
            }

            // Follow and copy trade, under the scroll area.
            Rectangle {
                id: bottomBar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 68
                color: Theme.surfaceColor
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12
                    ToolButton {
                        objectName: "followIcon"
                        visible: page.showFollow
                        enabled: !page.controller.followBusy
                        contentItem: AppIcon {
                            glyph: page.controller.isFollowed ? Glyphs.verified : Glyphs.addFriend
                            size: 24
                            color: page.controller.isFollowed ? Theme.components.pilot.followed : Theme.onSurfaceColor
                        }
                        onClicked: page.controller.togglePilotDetailFollow()
                    }
                    Tappable {
                        id: copyButton
                        objectName: "followOrderButton"
                        Layout.fillWidth: true
                        implicitHeight: 46
                        onClicked: page.controller.openCopyTrade()
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: page.goldColor
                            InkOverlay { button: copyButton; tint: Theme.components.pilot.onGold }
                        }
                        AppText {
                            anchors.centerIn: parent
                            textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.components.pilot.onGold)
                            text: qsTrId("pilotRanking_follow_order")
                        }
                    }
                }
            }
        }
    }

    // A section of the compact page.
    component Section: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.childrenRect.height + 32
        radius: 16
        color: Theme.cardColor
        Item { id: inner; x: 16; y: 16; width: parent.width - 32; height: childrenRect.height }
    }

    // ---- desktop -------------------------------------------------------------------------------

    Component {
        id: desktopLayout
        Flickable {
            id: desk
            objectName: "detailScroll"
            contentHeight: column.implicitHeight + 24 + 28
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                width: Math.min(1440, desk.width - 48)
                x: (desk.width - width) / 2
                y: 24
                spacing: 18

                // Header panel.
                Rectangle {
                    objectName: "detailHeaderCard"
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 40
                    radius: 28
                    color: Theme.alpha(Theme.appCanvasColor, 34)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                    RowLayout {
                        id: headerRow
                        anchors.fill: parent
                        anchors.leftMargin: 22
                        anchors.rightMargin: 22
                        anchors.topMargin: 20
                        anchors.bottomMargin: 20
                        spacing: 0
                        Tappable {
                            id: backTile
                            objectName: "detailBack"
                            implicitWidth: 48
                            implicitHeight: 48
                            onClicked: page.back()
                            Rectangle {
                                anchors.fill: parent
                                radius: 16
                                color: Theme.alpha(Theme.appCanvasColor, 34)
                                InkOverlay { button: backTile; tint: Theme.onSurfaceColor }
                            }
                            AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 20; color: Theme.onSurfaceColor }
                        }
                        Avatar { Layout.leftMargin: 18; radius: 28 }
                        ColumnLayout {
                            Layout.leftMargin: 16
                            Layout.fillWidth: true
                            spacing: 6
                            AppText {
                                textStyle: Theme.labelMediumStyle.withLetterSpacing(0.4).withWeight(800).withColor(Theme.primaryColor)
                                text: "PILOT DETAIL"
                            }
                            AppText {
                                objectName: "detailName"
                                Layout.fillWidth: true
                                textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900).withColor(Theme.onSurfaceColor)
                                text: page.controller.userName
                                elide: Text.ElideRight
                            }
                            AppText {
                                objectName: "detailDescription"
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                                text: page.controller.description !== "" ? page.controller.description : "--"
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        Item {
                            visible: page.showFollow && page.loading
                            Layout.leftMargin: 16
                            implicitWidth: 132
                            implicitHeight: 48
                        }
                        DesktopActionTile {
                            objectName: "followTile"
                            visible: page.showFollow && !page.loading
                            Layout.leftMargin: 16
                            glyph: page.controller.isFollowed ? Glyphs.verified : Glyphs.addFriend
                            label: page.controller.isFollowed ? qsTrId("common_following") : qsTrId("pilotRanking_followButton")
                            onClicked: page.controller.togglePilotDetailFollow()
                        }
                        DesktopActionTile {
                            objectName: "followOrderTile"
                            visible: page.showFollow
                            Layout.leftMargin: 10
                            glyph: Glyphs.copyTrade
                            label: qsTrId("pilotRanking_follow_order")
                            onClicked: page.controller.openCopyTrade()
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 18

                    // Main column.
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 18

                        DesktopPanelCard {
                            objectName: "overviewSection"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 18
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    Repeater {
                                        model: [{ key: "pilotRanking_daysJoined", field: "daysJoined" },
                                                { key: "pilotRanking_followers", field: "followers" },
                                                { key: "pilotRanking_totalCopiers", field: "totalCopiers" }]
                                        Item {
                                            id: statSlot
                                            required property var modelData
                                            Layout.fillWidth: true
                                            Layout.preferredWidth: 1
                                            implicitHeight: 92
                                            Rectangle {
                                                visible: page.loading
                                                anchors.fill: parent
                                                radius: 20
                                                color: Theme.alpha(Theme.surfaceVariantColor, 40)
                                            }
                                            DesktopFigure {
                                                visible: !page.loading
                                                anchors.fill: parent
                                                stat: true
                                                label: qsTrId(statSlot.modelData.key)
                                                value: page.controller.userStats[statSlot.modelData.field]
                                                valueName: statSlot.modelData.field + "Value"
                                            }
                                        }
                                    }
                                }
                                GridLayout {
                                    Layout.fillWidth: true
                                    columns: 2
                                    columnSpacing: 12
                                    rowSpacing: 12
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_totalProfit"); value: page.controller.profitLoss.totalProfit; valueColor: page.riseColor; valueName: "overviewTotalProfit" }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_userAssetScale"); value: page.controller.profitLoss.assetScale }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_maxProfit"); value: page.controller.profitLoss.maxProfit; valueColor: page.riseColor }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotCopyTrade_profitShareRate"); value: page.controller.profitLoss.profitShare; valueColor: Theme.components.pilot.profitShare }
                                }
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 18
                            DesktopPanelCard {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                ProductDistributionChartView {
                                    visible: !page.loading
                                    width: parent.width
                                    desktop: true
                                    title: qsTrId("pilotRanking_productDistribution")
                                    distribution: page.controller.distribution
                                }
                                ChartSectionPlaceholder { visible: page.loading; width: parent.width; desktop: true; title: qsTrId("pilotRanking_productDistribution") }
                            }
                            DesktopPanelCard {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                PilotTrendChartView {
                                    visible: !page.loading
                                    width: parent.width
                                    desktop: true
                                    title: qsTrId("pilotRanking_trendChart")
                                    copiers: page.controller.copiersSeries
                                    profitLoss: page.controller.profitLossSeries
                                }
                                ChartSectionPlaceholder { visible: page.loading; width: parent.width; desktop: true; title: qsTrId("pilotRanking_trendChart") }
                            }
                        }

                        DesktopPanelCard {
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                height: 520
                                spacing: 14
                                AppText {
                                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                    text: qsTrId("pilotRanking_history")
                                }
                                OrderTabs { desktop: true; Layout.fillWidth: true; Layout.fillHeight: true }
                            }
                        }
                    }

                    // Side column: the two analysis cards.
                    ColumnLayout {
                        Layout.preferredWidth: 340
                        Layout.maximumWidth: 340
                        Layout.alignment: Qt.AlignTop
                        spacing: 18

                        DesktopPanelCard {
                            objectName: "analysisCardA"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText {
                                    Layout.bottomMargin: 4
                                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                    text: qsTrId("pilotRanking_dataAnalysis")
                                }
                                DesktopFigure { Layout.fillWidth: true; label: qsTrId("pilotRanking_totalProfit"); value: page.controller.statistics.totalProfit; valueColor: page.riseColor; valueName: "analysisTotalProfit" }
                                DesktopFigure { Layout.fillWidth: true; label: qsTrId("pilotRanking_roi"); value: page.controller.statistics.roi; valueColor: page.riseColor; valueName: "analysisRoi" }
                                DesktopFigure { Layout.fillWidth: true; label: qsTrId("pilotRanking_copiers"); value: page.controller.statistics.copiers }
                            }
                        }

                        DesktopPanelCard {
                            objectName: "analysisCardB"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 16
                                RowLayout {
                                    Layout.fillWidth: true
                                    AppText {
                                        Layout.fillWidth: true
                                        textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                        text: qsTrId("pilotRanking_dataAnalysis")
                                        elide: Text.ElideRight
                                    }
                                    Tappable {
                                        id: deskPicker
                                        objectName: "periodPicker"
                                        implicitWidth: deskPickerText.implicitWidth + 24
                                        implicitHeight: deskPickerText.implicitHeight + 16
                                        onClicked: page.pickPeriod(deskPicker)
                                        Rectangle {
                                            anchors.fill: parent
                                            radius: height / 2
                                            color: Theme.alpha(Theme.surfaceColor, 48)
                                            border.width: 1
                                            border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                                        }
                                        AppText {
                                            id: deskPickerText
                                            objectName: "periodLabel"
                                            anchors.centerIn: parent
                                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                                            text: qsTrId(page.controller.periodLabelKey)
                                        }
                                    }
                                }
                                GridLayout {
                                    Layout.fillWidth: true
                                    columns: 2
                                    columnSpacing: 12
                                    rowSpacing: 12
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_followAssetScale"); value: page.controller.statistics.followAssetScale }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_winLossRatio"); value: page.controller.statistics.winLoss; valueName: "analysisWinLoss" }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_copiers"); value: page.controller.statistics.copiers }
                                    DesktopFigure { Layout.fillWidth: true; Layout.preferredWidth: 1; label: qsTrId("pilotRanking_roi"); value: page.controller.statistics.roi }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
