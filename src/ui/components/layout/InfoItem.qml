import QtQuick

// A label and its value for InfoTilePair and InfoRow. `valueWidget` takes
// the value's place in a row (tiles show the text).
QtObject {
    property string value
    property string label
    property color valueColor: "transparent"
    property Component valueWidget
}
