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
    readonly property bool desktop: width >= 960
    property int expandedIndex: -1
    readonly property var titleKeys: ["tradeOrder_holdingList_title", "tradeOrder_limitList_title", "tradeOrder_completedList_title"]

    Component.onCompleted: if (controller) controller.showPositionsPage()
    Component.onDestruction: if (controller) controller.hidePositionsPage()
    onVisibleChanged: if (controller) visible ? controller.showPositionsPage() : controller.hidePositionsPage()

    Connections {
        target: page.controller
        function onSelectedPositionsKindChanged() { page.expandedIndex = -1 }
        function onSelectedStatusChanged() { page.expandedIndex = -1 }
    }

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
                // The bucket tabs (phone).
                Flickable {
                    visible: !page.desktop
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
                                implicitWidth: tabText.implicitWidth + 24
                                onClicked: page.controller.switchPositionsKind(index)
                                background: Rectangle {
                                    radius: 12
                                    color: tab.chosen ? Theme.alpha(Theme.primaryColor, 14) : "transparent"
                                }
                                contentItem: AppText {
                                    id: tabText
                                    text: qsTrId(tab.modelData)
                                    horizontalAlignment: Text.AlignHCenter
                                    textStyle: Theme.bodyMediumStyle.withWeight(600)
                                               .withColor(tab.chosen ? Theme.primaryColor : Theme.onSurfaceColor)
                                }
                            }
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

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 24
            clip: true
            color: Theme.alpha(Theme.appCanvasColor, 28)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 14)
            EmptyStateView {
                anchors.fill: parent
                visible: !page.controller || page.controller.rowsModel.count === 0
                loading: page.controller ? page.controller.isLoading : false
            }
            ListView {
                id: cards
                objectName: "workspaceCards"
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: page.controller ? page.controller.rowsModel : null
                onAtYEndChanged: if (atYEnd && page.controller && page.controller.hasMore) page.controller.loadMore()
                onDragEnded: if (contentY < -64 && page.controller) page.controller.reload()
                delegate: PositionCard {
                    required property int index
                    width: cards.width
                    status: page.controller.selectedStatus
                    controller: page.controller
                    expanded: page.expandedIndex === index
                    onExpandRequested: page.expandedIndex = page.expandedIndex === index ? -1 : index
                }
            }
        }
    }
}
