import QtQuick
import Quorvi.Ui

// A section of a desktop pilot page: the full width it is given, as high
// as its content plus 20 on every side, the canvas colour at 34 % with a
// thin outline and corners of 28.
Rectangle {
    id: card
    default property alias content: inner.data
    property real padding: 20
    implicitHeight: inner.childrenRect.height + 2 * padding
    radius: 28
    color: Theme.alpha(Theme.appCanvasColor, 34)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)
    Item {
        id: inner
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        height: childrenRect.height
    }
}
