import QtQuick
import Quorvi.Ui

// What an empty list shows: a scrollable area (so a pull-to-refresh around
// it keeps working) with, 100 from the top, a progress ring while
// `loading` and "emptyData" otherwise.
ListView {
    id: view
    property bool loading: false

    topMargin: DesignSize.byText(100)
    boundsBehavior: Flickable.DragOverBounds
    model: 1
    delegate: Item {
        width: view.width
        height: view.loading ? ring.height : emptyText.implicitHeight
        ProgressRing {
            id: ring
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.loading
            strokeWidth: 4
        }
        AppText {
            id: emptyText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !view.loading
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
            text: qsTrId("emptyData")
        }
    }
}
