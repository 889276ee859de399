import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// What the rankings mean: an introduction, the six ranking tags, the
// schedule, notes and a disclaimer. A sheet rising from the bottom, 90 % of
// the window high; its cards scroll under a fixed header with the close button.
Popup {
    id: sheet
    objectName: "rankingInfoSheet"
    parent: Overlay.overlay
    modal: true
    padding: 0
    width: parent ? Math.min(parent.width, 760) : 0
    height: parent ? parent.height * 0.9 : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    Overlay.modal: Rectangle { color: Theme.components.pilot.infoScrim }

    readonly property var tags: [
        ["pilotRanking_heatMapProfitStar", "pilotRanking_infoProfitStarBody"],
        ["pilotRanking_heatMapPreciseTrader", "pilotRanking_infoPreciseTraderBody"],
        ["pilotRanking_heatMapDiligentTrader", "pilotRanking_infoDiligentTraderBody"],
        ["pilotRanking_heatMapLongLivedTrader", "pilotRanking_infoLongLivedTraderBody"],
        ["pilotRanking_heatMapLongTermTrader", "pilotRanking_infoLongTermTraderBody"],
        ["pilotRanking_heatMapLostPilot", "pilotRanking_infoLostPilotBody"]
    ]
    readonly property var schedule: [
        ["pilotRanking_infoScheduleRowScope", "pilotRanking_infoScheduleRowScopeValue", "pilotRanking_infoScheduleRowScopeRule"],
        ["pilotRanking_infoScheduleRowRefresh", "pilotRanking_infoScheduleRowRefreshValue", "pilotRanking_infoScheduleRowRefreshRule"],
        ["pilotRanking_infoScheduleRowUpdate", "pilotRanking_infoScheduleRowUpdateValue", "pilotRanking_infoScheduleRowUpdateRule"]
    ]

    background: Rectangle {
        color: Theme.surfaceColor
        radius: 24
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            width: 40; height: 4; radius: 2
            color: Theme.alpha(Theme.onSurfaceColor, 16)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleLargeStyle.withWeight(900)
                text: qsTrId("pilotRanking_infoTitle")
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "rankingInfoClose"
                contentItem: AppIcon { glyph: Glyphs.close; size: 22 }
                onClicked: sheet.close()
            }
        }
        Flickable {
            objectName: "rankingInfoScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: cards.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: cards
                x: 20
                width: parent.width - 40
                spacing: 12
                InfoCard {
                    Layout.fillWidth: true
                    icon: Glyphs.info
                    title: qsTrId("pilotRanking_infoTitle")
                    gold: false
                    body: qsTrId("pilotRanking_infoIntro")
                }
                Repeater {
                    model: sheet.tags
                    InfoCard {
                        required property var modelData
                        Layout.fillWidth: true
                        title: qsTrId(modelData[0])
                        body: qsTrId(modelData[1])
                    }
                }
                Card {
                    Layout.fillWidth: true
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        AppText {
                            textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.appGoldColor)
                            text: qsTrId("pilotRanking_infoScheduleTitle")
                        }
                        ScheduleRow {
                            Layout.fillWidth: true
                            header: true
                            cells: ["pilotRanking_infoScheduleHeaderItem", "pilotRanking_infoScheduleHeaderCycle",
                                    "pilotRanking_infoScheduleHeaderRule"]
                        }
                        Repeater {
                            model: sheet.schedule
                            ScheduleRow {
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                cells: modelData
                                divider: index < sheet.schedule.length - 1
                            }
                        }
                    }
                }
                InfoCard {
                    Layout.fillWidth: true
                    title: qsTrId("pilotRanking_infoNotesTitle")
                    body: qsTrId("pilotRanking_infoNotesBody")
                }
                InfoCard {
                    Layout.fillWidth: true
                    title: qsTrId("pilotRanking_infoDisclaimerTitle")
                    body: qsTrId("pilotRanking_infoDisclaimerBody")
                }
            }
        }
    }

    component Card: Rectangle {
        default property alias content: inner.data
        implicitHeight: inner.childrenRect.height + 32
        radius: 18
        color: Theme.alpha(Theme.appCanvasColor, 60)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        Item { id: inner; x: 16; y: 16; width: parent.width - 32; height: childrenRect.height }
    }

    component InfoCard: Card {
        id: info
        property string title
        property string body
        property string icon
        property bool gold: true
        ColumnLayout {
            width: parent.width
            spacing: 8
            RowLayout {
                spacing: 10
                Rectangle {
                    visible: info.icon.length > 0
                    width: 30; height: 30; radius: 9
                    color: Theme.alpha(Theme.primaryColor, 14)
                    AppIcon { anchors.centerIn: parent; glyph: info.icon; size: 18; color: Theme.primaryColor }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(800).withColor(info.gold ? Theme.appGoldColor : Theme.onSurfaceColor)
                    text: info.title
                    wrapMode: Text.Wrap
                }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: info.body
                wrapMode: Text.Wrap
            }
        }
    }

    component ScheduleRow: Rectangle {
        id: scheduleRow
        property var cells: []
        property bool header: false
        property bool divider: false
        implicitHeight: Math.max(c0.implicitHeight, c1.implicitHeight, c2.implicitHeight) + 16
        color: header ? Theme.alpha(Theme.onSurfaceColor, 8) : Theme.alpha(Theme.onSurfaceColor, 3)
        readonly property real unit: (width - 32) / 8
        readonly property var style: header ? Theme.labelMediumStyle.withWeight(700) : Theme.bodySmallStyle
        Row {
            x: 8; y: 8
            spacing: 8
            AppText { id: c0; width: scheduleRow.unit * 2; textStyle: scheduleRow.style; wrapMode: Text.Wrap; text: qsTrId(scheduleRow.cells[0]) }
            AppText { id: c1; width: scheduleRow.unit * 2; textStyle: scheduleRow.style; wrapMode: Text.Wrap; text: qsTrId(scheduleRow.cells[1]) }
            AppText { id: c2; width: scheduleRow.unit * 4; textStyle: scheduleRow.style; wrapMode: Text.Wrap; text: qsTrId(scheduleRow.cells[2]) }
        }
        Rectangle {
            visible: scheduleRow.divider
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.alpha(Theme.outlineVariantColor, 30)
        }
    }
}
