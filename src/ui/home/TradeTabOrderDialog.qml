import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// The order of the trade toolbar's market buckets: one row per bucket,
// dragged by its handle to a new place. Every move is saved when it is
// made; "OK" only closes the dialog.
Dialog {
    id: dialog
    property TradeBucketStrip buckets

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 48)
    title: qsTrId("tradeOrder_dragTip")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Item {
        id: list
        objectName: "bucketOrderList"
        anchors.fill: parent
        readonly property var rows: dialog.buckets ? dialog.buckets.buckets : []
        readonly property real rowHeight: 48
        // While a row is dragged: its position and the gap it would drop into.
        property int dragFrom: -1
        property int dropGap: -1

        implicitWidth: 320
        implicitHeight: Math.max(rowHeight, rows.length * rowHeight)

        function gapAt(centerY) {
            return Math.max(0, Math.min(rows.length, Math.floor(centerY / rowHeight + 0.5)))
        }

        Repeater {
            model: list.rows
            Item {
                id: row
                required property int index
                required property string modelData
                objectName: "bucketRow" + index
                readonly property bool dragged: list.dragFrom === index
                width: list.width
                height: list.rowHeight
                y: dragged ? handle.dragY : index * list.rowHeight
                z: dragged ? 1 : 0

                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: 3
                    radius: 12
                    color: row.dragged ? Theme.alpha(Theme.primaryColor, 14) : HomeStyle.neutralFill
                    border.width: 1
                    border.color: row.dragged ? Theme.alpha(Theme.primaryColor, 40) : HomeStyle.hairline
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 16
                    spacing: 12
                    AppIcon {
                        glyph: Glyphs.dragHandle
                        size: 20
                        color: HomeStyle.dimText
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyLargeStyle.withWeight(600).withColor(Theme.onSurfaceColor)
                        text: qsTrId(row.modelData)
                        elide: Text.ElideRight
                    }
                }
                MouseArea {
                    id: handle
                    property real grabOffset: 0
                    property real dragY: 0
                    anchors.fill: parent
                    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    preventStealing: true
                    onPressed: function(mouse) {
                        grabOffset = mouse.y
                        dragY = index * list.rowHeight
                        list.dragFrom = index
                        list.dropGap = index
                    }
                    onPositionChanged: function(mouse) {
                        if (list.dragFrom !== index)
                            return
                        const y = mapToItem(list, mouse.x, mouse.y).y - grabOffset
                        dragY = Math.max(-list.rowHeight / 2, Math.min(list.height - list.rowHeight / 2, y))
                        list.dropGap = list.gapAt(dragY + list.rowHeight / 2)
                    }
                    onReleased: {
                        const from = list.dragFrom
                        const gap = list.dropGap
                        list.dragFrom = -1
                        list.dropGap = -1
                        if (from >= 0 && dialog.buckets)
                            dialog.buckets.moveBucket(from, gap)
                    }
                    onCanceled: {
                        list.dragFrom = -1
                        list.dropGap = -1
                    }
                }
            }
        }

        // Where the dragged row lands.
        Rectangle {
            visible: list.dragFrom >= 0 && list.dropGap !== list.dragFrom && list.dropGap !== list.dragFrom + 1
            x: 8
            width: list.width - 16
            height: 2
            radius: 1
            y: list.dropGap * list.rowHeight - 1
            color: Theme.primaryColor
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "bucketOrderOk"
            flat: true
            text: qsTrId("OK")
            onClicked: dialog.close()
        }
    }
}
