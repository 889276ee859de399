pragma Singleton
import QtQuick

// The fixed colours the instrument page's design names: the rise green and
// the fall red of prices and books, and the gold accent of its cards.
QtObject {
    readonly property color riseGreen: "#00B670"
    readonly property color fallRed: "#FF4D4F"
    readonly property color goldAccent: "#CBA65E"
}
