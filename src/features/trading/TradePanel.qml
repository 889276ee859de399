import QtQuick
import Quorvi.Ui

// The panel every section of the order sheet sits in: a translucent canvas
// fill with a faint border; content goes in as children of the column.
Rectangle {
    id: panel
    default property alias content: column.data
    property real padding: 28
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 24
    color: Theme.alpha(Theme.appCanvasColor, 42)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

    Column {
        id: column
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
    }
}
