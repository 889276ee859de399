import QtQuick
import Quorvi.Ui

// One tab page of a pilot's orders (positions or history): one row per
// order, drawn by the component the order module supplies, 1 px dividers
// between them. At most one row of the page is open: opening one closes
// the one open before. Without rows (or without a row component) the page
// shows "emptyData".
Item {
    id: list
    property var rows: []
    property url rowComponent
    property bool desktop: false
    // The open row's index, -1 when every row is closed. Each page (and
    // each layout's copy of it) keeps its own.
    property int expandedIndex: -1
    readonly property bool empty: !rows || rows.length === 0 || rowComponent.toString().length === 0

    onRowsChanged: if (expandedIndex >= (rows ? rows.length : 0)) expandedIndex = -1

    AppText {
        objectName: "ordersEmpty"
        visible: list.empty
        anchors.centerIn: parent
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("emptyData")
    }
    ListView {
        id: view
        objectName: "orderRows"
        visible: !list.empty
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: list.empty ? [] : list.rows
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            width: view.width
            Loader {
                id: loader
                objectName: "orderRow"
                width: parent.width
                source: list.rowComponent
                onLoaded: {
                    item.row = Qt.binding(() => entry.modelData)
                    item.desktop = Qt.binding(() => list.desktop)
                    item.expanded = Qt.binding(() => list.expandedIndex === entry.index)
                    item.toggled.connect(() => list.expandedIndex = list.expandedIndex === entry.index ? -1 : entry.index)
                }
            }
            Rectangle {
                visible: entry.index < view.count - 1
                width: parent.width
                height: 1
                color: Theme.alpha(Theme.outlineColor, 20)
            }
        }
    }
}
