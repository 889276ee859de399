import QtQuick

// One action of an ActionMenu: an icon (a Glyphs name's glyph) over a label.
QtObject {
    property string label
    property string icon
    signal tapped()
}
