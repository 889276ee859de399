pragma Singleton
import QtQuick
import Quorvi.Ui

// The fixed colours the instrument page's design names (kept in Theme): the
// rise green and the fall red of prices and books, and the gold accent of
// its cards.
QtObject {
    readonly property color riseGreen: Theme.appColors.rise
    readonly property color fallRed: Theme.appColors.fall
    readonly property color goldAccent: Theme.components.instrument.gold

    // Glyphs of the app's outline icon font that the kit's set lacks.
    readonly property string favouriteGlyph: "\ue87d"
    readonly property string favouriteOutlineGlyph: "\ue87e"
    readonly property string instrumentGlyph: "\ue6e1"
}
