import QtQuick
import Quorvi.Ui

// One tab page of a pilot's orders (positions or history). The rows come
// with the order records; until then the page shows "emptyData".
Item {
    id: list
    property var orders: []
    AppText {
        objectName: "ordersEmpty"
        visible: !list.orders || list.orders.length === 0
        anchors.centerIn: parent
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("emptyData")
    }
}
