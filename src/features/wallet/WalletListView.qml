import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The list of a wallet ledger: its rows (a WalletRowsModel, one `row` map
// each), a pull that asks for a refresh, a request for more rows once the
// list is within `moreThreshold` of its end, and a footer: a spinner while
// a page loads, "BottomEnd" once nothing more is left. Without rows it
// shows the empty state (a spinner while loading, "emptyData" after).
ListView {
    id: list
    property bool loading: false
    property bool noMore: false
    property bool showEmptyWhileLoading: false
    property real moreThreshold: 120
    property real emptyHeight: 260
    property bool armed: false
    signal refreshRequested()
    signal moreRequested()

    clip: true
    spacing: 10
    boundsBehavior: Flickable.DragOverBounds
    onContentYChanged: {
        if (dragging && contentY < originY - 64)
            armed = true
        if (count > 0 && contentHeight > height && contentY + height >= originY + contentHeight - moreThreshold)
            moreRequested()
    }
    onDraggingChanged: {
        if (!dragging && armed) {
            armed = false
            refreshRequested()
        }
    }

    header: Item {
        width: list.width
        height: list.count === 0 ? list.emptyHeight : 0
        visible: list.count === 0
        ProgressRing {
            anchors.centerIn: parent
            visible: list.loading && !list.showEmptyWhileLoading
            strokeWidth: 4
        }
        AppText {
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: !list.loading || list.showEmptyWhileLoading
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
            text: qsTrId("emptyData")
        }
    }
    footer: Item {
        width: list.width
        height: list.count > 0 && (list.loading || list.noMore) ? 48 : 0
        ProgressRing {
            anchors.centerIn: parent
            visible: list.count > 0 && list.loading
            strokeWidth: 3
        }
        AppText {
            anchors.centerIn: parent
            visible: list.count > 0 && !list.loading && list.noMore
            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
            text: qsTrId("BottomEnd")
        }
    }
}
