import QtQuick
import Quorvi.Ui

// A rounded panel of the desktop chat pages, on the surface colour with a
// thin outline.
Rectangle {
    radius: 20
    color: Theme.alpha(Theme.surfaceColor, 94)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)
}
