import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// The orders workspace: the status segments (holding, limit, completed),
// the market buckets (tabs on a phone; on a desktop the home frame's trade
// toolbar selects them) and the cards of the shown bucket.
Item {
    id: page
    objectName: "ordersWorkspacePage"
    property OrdersWorkspaceController controller: TradingPages.ordersWorkspace()
    property bool tradingForm: true // the home frame's Trade section
    // Room left free below the last card: the compact frame's floating tab
    // bar lies over the page's bottom (the last card's actions stayed under it).
    property real bottomClearance: 0
    readonly property bool desktop: width >= 960
    readonly property var titleKeys: ["tradeOrder_holdingList_title", "tradeOrder_limitList_title", "tradeOrder_completedList_title"]

    Component.onCompleted: if (controller) controller.showPositionsPage()
    Component.onDestruction: if (controller) controller.hidePositionsPage()
    onVisibleChanged: if (controller) visible ? controller.showPositionsPage() : controller.hidePositionsPage()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: page.desktop ? 0 : 12
        spacing: 12

        Rectangle {
            objectName: "workspaceHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 32
            radius: 24
            color: Theme.alpha(Theme.appCanvasColor, 42)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 20)
            GridLayout {
                id: header
                x: 16
                y: 16
                width: parent.width - 32
                columns: page.desktop ? 2 : 1
                columnSpacing: 16
                rowSpacing: 12
                Column {
                    visible: page.desktop
                    Layout.fillWidth: true
                    spacing: 4
                    AppText { text: "Execution Workspace"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                    AppText {
                        objectName: "workspaceSummary"
                        width: parent.width
                        elide: Text.ElideRight
                        text: page.controller ? qsTrId(page.titleKeys[page.controller.selectedStatus]) + " · "
                                                + page.controller.totalRows + " orders across "
                                                + page.controller.enabledPositionsKinds.length + " markets" : ""
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                    }
                }
                // The bucket tabs (phone) and the button of their order.
                RowLayout {
                    visible: !page.desktop
                    Layout.fillWidth: true
                    spacing: 4
                    Flickable {
                        Layout.fillWidth: true
                        implicitHeight: 40
                        contentWidth: tabsRow.implicitWidth
                        clip: true
                        Row {
                            id: tabsRow
                            spacing: 6
                            Repeater {
                                model: page.controller ? page.controller.enabledPositionsKinds : []
                                delegate: AbstractButton {
                                    id: tab
                                    required property string modelData
                                    required property int index
                                    readonly property bool chosen: page.controller.selectedPositionsKind === index
                                    objectName: "bucket" + modelData
                                    implicitHeight: 36
                                    implicitWidth: contentItem.implicitWidth + 24
                                    onClicked: page.controller.switchPositionsKind(index)
                                    background: Rectangle {
                                        radius: 12
                                        color: tab.chosen ? Theme.alpha(Theme.primaryColor, 14) : "transparent"
                                    }
                                    contentItem: AppText {
                                        text: qsTrId(tab.modelData)
                                        horizontalAlignment: Text.AlignHCenter
                                        textStyle: Theme.bodyMediumStyle.withWeight(600)
                                                   .withColor(tab.chosen ? Theme.primaryColor : Theme.onSurfaceColor)
                                    }
                                }
                            }
                        }
                    }
                    AbstractButton {
                        objectName: "bucketOrderButton"
                        implicitWidth: 36
                        implicitHeight: 36
                        onClicked: bucketOrderDialog.open()
                        contentItem: AppIcon {
                            glyph: "\ue164" // sort
                            size: 20
                            color: Theme.onSurfaceVariantColor
                        }
                    }
                }
                // The status segments.
                RowLayout {
                    Layout.preferredWidth: page.desktop ? 360 : -1
                    Layout.fillWidth: !page.desktop
                    spacing: 4
                    Repeater {
                        model: 3
                        delegate: AbstractButton {
                            id: segment
                            required property int index
                            readonly property bool chosen: page.controller && page.controller.selectedStatus === index
                            objectName: "status" + index
                            Layout.fillWidth: true
                            implicitHeight: 40
                            onClicked: page.controller.selectedStatus = index
                            background: Rectangle {
                                radius: 12
                                color: segment.chosen ? Theme.alpha(Theme.primaryColor, 18) : "transparent"
                                Behavior on color { ColorAnimation { duration: 180 } }
                            }
                            contentItem: AppText {
                                text: qsTrId(page.titleKeys[segment.index])
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                textStyle: Theme.bodySmallStyle.withSize(12).withWeight(segment.chosen ? 700 : 500)
                                           .withColor(segment.chosen ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 74))
                            }
                        }
                    }
                }
            }
        }

        // A close, change or cancel whose answer never came: it may have been
        // carried out; the rows and balances are read again before the next.
        OutcomeUnknownNotice {
            guard: page.controller ? page.controller.guard : null
            tip: qsTrId("tradeOrder_outcomeUnknownTip")
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 24
            clip: true
            color: Theme.alpha(Theme.appCanvasColor, 28)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 14)
            // One page per bucket; on a phone a swipe selects the bucket it
            // shows. Only the selected bucket's rows are loaded and priced, so
            // the others show their empty state while they pass by.
            ListView {
                id: bucketPages
                objectName: "bucketPages"
                readonly property int selected: page.controller
                    ? Math.max(0, Math.min(page.controller.selectedPositionsKind, count - 1)) : 0
                anchors.fill: parent
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                interactive: !page.desktop && count > 1
                clip: true
                model: page.controller ? page.controller.enabledPositionsKinds : []
                // Brings the selected bucket's page into view (300 ms, the
                // standard ease, when it changes; at once after a resize).
                function showSelected(animated) {
                    if (count === 0 || width <= 0)
                        return
                    const x = originX + selected * width
                    pageMove.stop()
                    if (animated && Math.abs(contentX - x) > 0.5) {
                        pageMove.to = x
                        pageMove.start()
                    } else {
                        contentX = x
                    }
                }
                NumberAnimation {
                    id: pageMove
                    target: bucketPages
                    property: "contentX"
                    duration: 300
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1]
                }
                onSelectedChanged: showSelected(true)
                // After the pages are laid out (a content position set before
                // that does not hold).
                onWidthChanged: Qt.callLater(showSelected, false)
                onCountChanged: Qt.callLater(showSelected, false)
                onContentWidthChanged: if (!moving && !pageMove.running) Qt.callLater(showSelected, false)
                onMovementEnded: {
                    const i = Math.max(0, Math.min(count - 1, Math.round((contentX - originX) / Math.max(1, width))))
                    if (page.controller && i !== selected)
                        page.controller.switchPositionsKind(i)
                    else
                        showSelected(true)
                }
                delegate: Item {
                    id: bucketPage
                    required property int index
                    required property string modelData
                    readonly property bool shown: index === bucketPages.selected
                    objectName: "bucketPage" + modelData
                    width: bucketPages.width
                    height: bucketPages.height
                    EmptyStateView {
                        anchors.fill: parent
                        visible: !bucketPage.shown || page.controller.rowsModel.count === 0
                        loading: bucketPage.shown && page.controller.isLoading
                    }
                    ListView {
                        id: cards
                        objectName: bucketPage.shown ? "workspaceCards" : ""
                        visible: bucketPage.shown
                        anchors.fill: parent
                        anchors.margins: 12
                        bottomMargin: page.bottomClearance
                        spacing: 10
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        model: bucketPage.shown ? page.controller.rowsModel : null
                        onAtYEndChanged: if (atYEnd && page.controller.hasMore) page.controller.loadMore()
                        onDragEnded: if (contentY < -64) page.controller.reload() // pull to refresh
                        delegate: PositionCard {
                            required property int index
                            width: cards.width
                            status: row.status // the row's own list, not the segment chosen since
                            controller: page.controller
                            // One open card per bucket: opening one closes the others.
                            expanded: page.controller.expandedCard === index
                            onExpandRequested: page.controller.expandedCard = page.controller.expandedCard === index ? -1 : index
                        }
                    }
                }
            }
            EmptyStateView {
                anchors.fill: parent
                visible: bucketPages.count === 0
                loading: page.controller ? page.controller.isLoading : false
            }
        }
    }

    // The order of the bucket tabs (phone), saved as rows are dropped.
    TradeBucketStrip { id: bucketStrip }
    TradeTabOrderDialog {
        id: bucketOrderDialog
        objectName: "bucketOrderDialog"
        buckets: bucketStrip
    }
}
