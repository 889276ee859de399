pragma Singleton
import QtQuick

// The fixed colours of the order sheet: the order-type tints and the
// direction colours (rise green and fall red).
QtObject {
    readonly property color market: "#FAB624"
    readonly property color limit: "#00A6EE"
    readonly property color buy: "#00B670"
    readonly property color sell: "#FF4D4F"
    function orderType(index) { return index === 1 ? limit : market }
}
