import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// Pilot search ("/pilot/search"): a search field (the keyword is searched
// half a second after the last keystroke), the recent searches while the
// field is empty, and the result table with a follow button per pilot.
Item {
    id: page
    objectName: "pilotSearchPage"

    property PilotSearchController controller: PilotPages.searchController()
    readonly property bool desktop: ScreenAdapter.desktop
    // The fixed columns (pilot, follow) leave the two figures room on a phone too.
    readonly property real pilotColumn: Math.min(DesignSize.byWidth(220), width * 0.4)
    readonly property real followColumn: Math.min(DesignSize.byWidth(120), 64)

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: page.desktop ? 24 : 12
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 1100
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            ToolButton {
                objectName: "searchBack"
                contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                onClicked: AppNavigator.closePage(page)
            }
            TextField {
                id: field
                objectName: "pilotSearchField"
                Layout.fillWidth: true
                placeholderText: qsTrId("Search")
                leftPadding: 40
                rightPadding: clearButton.visible ? 40 : 12
                text: page.controller ? page.controller.keyword : ""
                onTextEdited: if (page.controller) page.controller.keyword = text
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    glyph: Glyphs.search
                    size: 20
                    color: Theme.onSurfaceVariantColor
                }
                ToolButton {
                    id: clearButton
                    objectName: "pilotSearchClear"
                    visible: page.controller && page.controller.keyword.length > 0
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: AppIcon { glyph: Glyphs.clear; size: 18; color: Theme.onSurfaceVariantColor }
                    onClicked: page.controller.clearKeyword()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: 1100
            Layout.alignment: Qt.AlignHCenter

            readonly property string state_: !page.controller ? "empty"
                : page.controller.keyword.length === 0 ? (page.controller.history.length > 0 ? "history" : "empty")
                : page.controller.isSearching ? "searching"
                : page.controller.results.count > 0 ? "results" : "empty"

            AppText {
                objectName: "pilotSearchEmpty"
                anchors.centerIn: parent
                visible: parent.state_ === "empty"
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("emptyData")
            }
            BusyIndicator {
                objectName: "pilotSearchBusy"
                anchors.centerIn: parent
                visible: parent.state_ === "searching"
                running: visible
            }

            // Recent searches.
            ColumnLayout {
                objectName: "pilotSearchHistory"
                anchors.fill: parent
                visible: parent.state_ === "history"
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                        text: qsTrId("SearchHistory")
                    }
                    Button {
                        objectName: "pilotSearchClearHistory"
                        flat: true
                        text: qsTrId("marketPage_clear")
                        onClicked: page.controller.clearPilotSearchHistory()
                    }
                }
                Repeater {
                    model: page.controller ? page.controller.history : []
                    Tappable {
                        id: entry
                        required property string modelData
                        required property int index
                        objectName: "historyEntry" + index
                        Layout.fillWidth: true
                        implicitHeight: 44
                        // The field follows the controller's keyword: writing
                        // its text here would end that binding.
                        onClicked: page.controller.chooseHistory(modelData)
                        InkOverlay { button: entry; tint: Theme.primaryColor }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            spacing: 10
                            AppIcon { glyph: Glyphs.history; size: 18; color: Theme.onSurfaceVariantColor }
                            AppText { Layout.fillWidth: true; text: entry.modelData; elide: Text.ElideRight }
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }

            // The result table.
            ColumnLayout {
                anchors.fill: parent
                visible: parent.state_ === "results"
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    spacing: 8
                    readonly property var style: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                    AppText { Layout.preferredWidth: page.pilotColumn; textStyle: parent.style; text: qsTrId("pilotFollowedList_pilot") }
                    AppText { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; textStyle: parent.style; text: qsTrId("pilotFollowedList_profitShareRate"); elide: Text.ElideRight }
                    AppText { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; textStyle: parent.style; text: qsTrId("pilotFollowedList_tradingProfit"); elide: Text.ElideRight }
                    AppText { Layout.preferredWidth: page.followColumn; horizontalAlignment: Text.AlignHCenter; textStyle: parent.style; text: qsTrId("Follow") }
                }
                ListView {
                    objectName: "pilotSearchResults"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 8
                    model: page.controller ? page.controller.results : null
                    delegate: Rectangle {
                        id: result
                        required property var row
                        required property int index
                        objectName: "searchResult" + index
                        width: ListView.view.width
                        height: 64
                        radius: 16
                        color: Theme.alpha(Theme.appCanvasColor, 42)
                        border.width: 1
                        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Tappable {
                                objectName: "openPilot"
                                Layout.preferredWidth: page.pilotColumn
                                Layout.fillHeight: true
                                onClicked: PilotPages.openDetail({ userId: result.row.id, userName: result.row.userName,
                                                                   avatarUrl: result.row.avatarUrl, rank: 0 })
                                RowLayout {
                                    anchors.fill: parent
                                    spacing: 10
                                    PilotAvatar { radius: 18; address: result.row.avatarUrl; name: result.row.userName }
                                    AppText {
                                        Layout.fillWidth: true
                                        textStyle: Theme.bodyMediumStyle.withWeight(700)
                                        text: result.row.userName
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            AppText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.appColors.rise)
                                text: result.row.profitShareRateText
                                elide: Text.ElideRight
                            }
                            AppText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                textStyle: Theme.bodyMediumStyle.withWeight(700)
                                    .withColor(result.row.tradingProfitLoss ? Theme.appColors.fall : Theme.appColors.rise)
                                text: result.row.tradingProfitText
                                elide: Text.ElideRight
                            }
                            Item {
                                Layout.preferredWidth: page.followColumn
                                Layout.fillHeight: true
                                ToolButton {
                                    objectName: "followButton"
                                    anchors.centerIn: parent
                                    visible: !result.row.isSelf
                                    enabled: !result.row.followBusy
                                    contentItem: AppIcon {
                                        glyph: result.row.hasFollowed ? Glyphs.check : Glyphs.addFriend
                                        size: 22
                                        color: Theme.primaryColor
                                    }
                                    onClicked: page.controller.toggleFollow(result.row.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
