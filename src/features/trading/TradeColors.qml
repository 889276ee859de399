pragma Singleton
import QtQuick
import Quorvi.Ui

// The fixed colours of the order sheet (kept in Theme): the order-type
// tints and the direction colours (rise green and fall red).
QtObject {
    readonly property color market: Theme.components.trading.marketOrder
    readonly property color limit: Theme.components.trading.limitOrder
    readonly property color buy: Theme.appColors.rise
    readonly property color sell: Theme.appColors.fall
    function orderType(index) { return index === 1 ? limit : market }
}
