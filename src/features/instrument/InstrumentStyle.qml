pragma Singleton
import QtQuick

// The fixed colours the instrument page's design names: the rise green and
// the fall red of prices and books, and the gold accent of its cards.
QtObject {
    readonly property color riseGreen: "#00B670"
    readonly property color fallRed: "#FF4D4F"
    readonly property color goldAccent: "#CBA65E"

    // Glyphs of the app's outline icon font that the kit's set lacks.
    readonly property string favouriteGlyph: "\ue87d"
    readonly property string favouriteOutlineGlyph: "\ue87e"
    readonly property string instrumentGlyph: "\ue6e1"
}
