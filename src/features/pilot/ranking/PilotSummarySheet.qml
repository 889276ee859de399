import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The pilot summary of a ranking row (rankingRowView), as the row was when
// it was pressed: a bottom sheet in the compact layout, a dialog of at most
// 640 in the desktop one. Follow (not on one's own row) opens the pilot's
// copy-trade settings, Detail the pilot's detail page; both close it first.
Popup {
    id: sheet
    objectName: "pilotSummarySheet"
    property var row: ({})
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool own: PilotPages.isSelf(row.userId || "")

    // How far the compact sheet is dragged down; a drag past a quarter of
    // its height (or 96) closes it, a shorter one lets it spring back.
    property real dragOffset: 0
    readonly property real closeDistance: Math.min(96, height / 4)

    function openFor(r) {
        row = r
        dragOffset = 0
        open()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    padding: 0
    width: desktop ? Math.min(640, (parent ? parent.width : 640) - 48) : (parent ? parent.width : 0)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (desktop ? (parent.height - height) / 2 : parent.height - height + dragOffset) : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: Theme.components.pilot.summaryScrim }

    background: Rectangle {
        color: Theme.surfaceColor
        radius: sheet.desktop ? 24 : 16
        border.width: sheet.desktop ? 1 : 0
        border.color: Theme.alpha(Theme.outlineVariantColor, 18)
        // Square bottom corners for the compact sheet.
        Rectangle {
            visible: !sheet.desktop
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    DragHandler {
        id: dismissDrag
        objectName: "summaryDismissDrag"
        enabled: !sheet.desktop
        target: null
        xAxis.enabled: false
        onTranslationChanged: if (active) sheet.dragOffset = Math.max(0, translation.y)
        onActiveChanged: {
            if (active)
                return
            if (sheet.dragOffset >= sheet.closeDistance)
                sheet.close()
            else
                sheet.dragOffset = 0
        }
    }
    onClosed: dragOffset = 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 18

        Item {
            Layout.fillWidth: true
            implicitHeight: sheet.desktop ? 36 : 14
            Rectangle {
                visible: !sheet.desktop
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                width: 40; height: 4; radius: 2
                color: Theme.alpha(Theme.onSurfaceColor, 16)
            }
            ToolButton {
                visible: sheet.desktop
                objectName: "summaryClose"
                anchors { right: parent.right; top: parent.top; rightMargin: 12; topMargin: 8 }
                contentItem: AppIcon { glyph: Glyphs.close; size: 20 }
                onClicked: sheet.close()
            }
        }

        // Badge, avatar and name, value, profit share.
        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 8
            readonly property real unit: Math.max(0, width - 3 * spacing) / 9
            Item {
                Layout.preferredWidth: header.unit
                implicitHeight: 24
                RankBadge { anchors.centerIn: parent; rank: sheet.row.rank || 0 }
            }
            RowLayout {
                Layout.preferredWidth: header.unit * 4
                spacing: 8
                PilotAvatar { radius: 14; address: sheet.row.avatarUrl || ""; name: sheet.row.userName || "" }
                WrappedFitText {
                    objectName: "summaryName"
                    Layout.fillWidth: true
                    fullStyle: Theme.titleSmallStyle.withWeight(700)
                    text: sheet.row.userName || ""
                }
            }
            Figure {
                Layout.preferredWidth: header.unit * 2
                value: sheet.row.valueText || "--"
                valueColor: sheet.row.valueLoss ? Theme.appColors.fall : Theme.appColors.rise
                label: qsTrId("pilotRanking_headerValue")
                centred: true
            }
            Figure {
                Layout.preferredWidth: header.unit * 2
                value: sheet.row.profitText || "0"
                valueColor: sheet.row.profitLoss ? Theme.appColors.fall : Theme.appColors.rise
                label: qsTrId("pilotRanking_profitShare")
                centred: true
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            columns: 2
            rowSpacing: 16
            Figure {
                Layout.fillWidth: true
                labelFirst: true
                label: qsTrId("pilotRanking_winRateLabel")
                value: sheet.row.winRateText || "--"
                valueColor: Theme.primaryColor
            }
            Figure {
                Layout.fillWidth: true
                labelFirst: true
                alignEnd: true
                label: qsTrId("pilotRanking_tradeProfitLoss")
                value: sheet.row.tradeProfitLossText || "0"
                valueColor: sheet.row.tradeProfitLossLoss ? Theme.appColors.fall : Theme.appColors.rise
            }
            Figure {
                Layout.fillWidth: true
                labelFirst: true
                label: qsTrId("pilotRanking_userAssetScale")
                value: sheet.row.userAssetScaleText || "0"
            }
            Figure {
                Layout.fillWidth: true
                labelFirst: true
                alignEnd: true
                label: qsTrId("pilotRanking_followAssetScale")
                value: sheet.row.followAssetScaleText || "0"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 18
            spacing: 12
            Button {
                objectName: "summaryFollow"
                visible: !sheet.own
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("pilotRanking_follow")
                onClicked: {
                    const r = sheet.row
                    sheet.close()
                    PilotPages.openCopyTrade(r)
                }
                background: Rectangle { radius: 8; color: Theme.appGoldColor }
                contentItem: AppText {
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.appDeepInkColor)
                    text: qsTrId("pilotRanking_follow")
                }
            }
            Button {
                objectName: "summaryDetail"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("pilotRanking_detail")
                onClicked: {
                    const r = sheet.row
                    sheet.close()
                    PilotPages.openDetail(r)
                }
                background: Rectangle { radius: 8; color: "transparent"; border.width: 1; border.color: Theme.outlineColor }
                contentItem: AppText {
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.labelLargeStyle.withWeight(700)
                    text: qsTrId("pilotRanking_detail")
                }
            }
        }
    }

    // A value with its label under it, or (labelFirst) a label over its value.
    component Figure: Column {
        id: figure
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        property bool labelFirst: false
        property bool alignEnd: false
        property bool centred: false
        readonly property int align: centred ? Text.AlignHCenter : alignEnd ? Text.AlignRight : Text.AlignLeft
        spacing: 4
        AppText {
            width: parent.width
            horizontalAlignment: figure.align
            textStyle: figure.labelFirst ? Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                         : Theme.titleSmallStyle.withWeight(700).withColor(figure.valueColor)
            text: figure.labelFirst ? figure.label : figure.value
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            horizontalAlignment: figure.align
            textStyle: figure.labelFirst ? Theme.titleSmallStyle.withWeight(700).withColor(figure.valueColor)
                                         : Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: figure.labelFirst ? figure.value : figure.label
            elide: Text.ElideRight
        }
    }
}
