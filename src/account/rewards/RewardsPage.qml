import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The rewards ("/my/rewards"): the four summary tiles, the filter of the
// reward events and the events themselves. Compact: one scrolling column
// under an app bar; desktop ("Reward Desk"): the tiles in a column on the
// left, the events in a panel beside it. The filter lives in the
// controller, so it stays when the window crosses 960 px.
Item {
    id: page
    objectName: "rewardsPage"

    // This opening's controller, bound by the route.
    readonly property RewardsController controller: AppNavigator.controllerOf(page) as RewardsController
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property var filters: [
        { code: 0, key: "commissionPage_filterAll" },
        { code: 1, key: "commissionPage_filterInvited" },
        { code: 2, key: "commissionPage_filterFollow" }
    ]

    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    Loader {
        objectName: "rewardsLayout"
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // The delegate spelt out: an inline component's default child is not
    // made a Component for the Repeater.
    component FilterChips: Repeater {
        model: page.filters
        delegate: Component {
            RewardFilterChip {
                required property var modelData
                objectName: "filter_" + modelData.code
                label: qsTrId(modelData.key)
                selected: page.controller !== null && page.controller.filter === modelData.code
                onClicked: if (page.controller) page.controller.selectFilter(modelData.code)
            }
        }
    }

    // ---- compact ----------------------------------------------------------------

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 0
            SettingsAppBar {
                Layout.fillWidth: true
                title: qsTrId("myPage_commission")
            }
            Flickable {
                id: scroll
                objectName: "rewardsScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: column.implicitHeight + 2 * ScreenAdapter.h(12)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: column
                    readonly property real gap: ScreenAdapter.w(12)
                    // Two to a row in the page's own width (the route frame may inset it).
                    readonly property real tileWidth: Math.floor((width - gap) / 2)
                    x: ScreenAdapter.w(16)
                    y: ScreenAdapter.h(12)
                    width: scroll.width - 2 * ScreenAdapter.w(16)
                    spacing: ScreenAdapter.h(14)

                    RewardHeaderCard { Layout.fillWidth: true }

                    Flow {
                        objectName: "rewardTiles"
                        Layout.fillWidth: true
                        spacing: column.gap
                        Repeater {
                            model: page.controller ? page.controller.tiles : []
                            RewardSummaryTile {
                                required property int index
                                required property var modelData
                                objectName: "rewardTile" + index
                                width: column.tileWidth
                                entry: modelData
                                onClicked: page.controller.openTile(index)
                            }
                        }
                    }

                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                        text: qsTrId("commissionPage_earningsOverview")
                    }

                    Flickable {
                        objectName: "filterStrip"
                        Layout.fillWidth: true
                        implicitHeight: chips.implicitHeight
                        contentWidth: chips.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: chips
                            spacing: ScreenAdapter.w(8)
                            FilterChips {}
                        }
                    }

                    Repeater {
                        model: page.controller ? page.controller.rows : []
                        RewardRowCard {
                            required property var modelData
                            objectName: "rewardRow"
                            Layout.fillWidth: true
                            item: modelData
                        }
                    }
                    RewardDetailsPlaceholder {
                        visible: !page.controller || page.controller.rows.length === 0
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    Component {
        id: desktopLayout
        Item {
            id: desk
            objectName: "rewardDesk"
            readonly property real pad: 24
            readonly property real columnWidth: width > 1480 ? 404 : 368

            Flickable {
                id: left
                objectName: "rewardDeskColumn"
                x: desk.pad
                y: desk.pad
                width: desk.columnWidth
                height: desk.height - 2 * desk.pad
                contentWidth: width
                contentHeight: leftColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: leftColumn
                    width: left.width
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        HeaderIconButton {
                            objectName: "rewardsBack"
                            onClicked: AppNavigator.closePage(desk)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: qsTrId("myPage_commission")
                                elide: Text.ElideRight
                            }
                            AppText {
                                textStyle: Theme.labelSmallStyle.withWeight(700).withLetterSpacing(1.2)
                                               .withColor(Theme.components.rewards.gold)
                                text: "Reward Desk"
                            }
                        }
                    }

                    RewardHeaderCard { Layout.fillWidth: true }

                    Rectangle {
                        objectName: "snapshotBoard"
                        Layout.fillWidth: true
                        implicitHeight: board.implicitHeight + 36
                        radius: 22
                        color: HomeStyle.neutralFill
                        border.width: 1
                        border.color: HomeStyle.hairline
                        ColumnLayout {
                            id: board
                            anchors.fill: parent
                            anchors.margins: 18
                            spacing: 8
                            AppText {
                                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: "Snapshot"
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withLineHeight(1.4).withColor(Theme.onSurfaceVariantColor)
                                text: "Invitation and follow rewards summarised in one compact board."
                                wrapMode: Text.Wrap
                            }
                            Grid {
                                id: tiles
                                objectName: "rewardTiles"
                                readonly property real cell: (board.width - 10) / 2
                                Layout.topMargin: 6
                                columns: 2
                                spacing: 10
                                Repeater {
                                    model: page.controller ? page.controller.tiles : []
                                    RewardSummaryTile {
                                        required property int index
                                        required property var modelData
                                        objectName: "rewardTile" + index
                                        width: tiles.cell
                                        height: tiles.cell / 1.28
                                        entry: modelData
                                        onClicked: page.controller.openTile(index)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: panel
                objectName: "rewardEventsPanel"
                x: left.x + left.width + 12
                y: desk.pad
                width: desk.width - x - desk.pad
                height: desk.height - 2 * desk.pad
                radius: 24
                color: HomeStyle.neutralFill
                border.width: 1
                border.color: HomeStyle.hairline

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 22
                    spacing: 14

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            AppText {
                                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: qsTrId("commissionPage_earningsOverview")
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodySmallStyle.withLineHeight(1.4).withColor(Theme.onSurfaceVariantColor)
                                text: "Inspect reward events, filter commission types and jump into wallet history from a desktop workspace."
                                wrapMode: Text.Wrap
                            }
                        }
                        Flow {
                            objectName: "filterStrip"
                            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                            Layout.preferredWidth: Math.min(420, implicitChipsWidth)
                            Layout.maximumWidth: 420
                            // The chips on one line when 420 holds them, else wrapped.
                            readonly property real implicitChipsWidth: {
                                let sum = 0
                                let shown = 0
                                for (let i = 0; i < children.length; ++i) {
                                    const chip = children[i] as RewardFilterChip
                                    if (!chip)
                                        continue
                                    sum += chip.implicitWidth + (shown++ > 0 ? spacing : 0)
                                }
                                return Math.ceil(sum) + 1
                            }
                            spacing: 8
                            FilterChips {}
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: HomeStyle.hairline
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        ListView {
                            id: events
                            objectName: "rewardEvents"
                            anchors.fill: parent
                            visible: count > 0
                            clip: true
                            spacing: 12
                            boundsBehavior: Flickable.StopAtBounds
                            model: page.controller ? page.controller.rows : []
                            delegate: RewardRowCard {
                                required property var modelData
                                objectName: "rewardRow"
                                width: events.width
                                item: modelData
                            }
                        }
                        RewardDetailsPlaceholder {
                            visible: events.count === 0
                            anchors.centerIn: parent
                            width: Math.min(360, parent.width)
                        }
                    }
                }
            }
        }
    }
}
