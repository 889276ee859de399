import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A card: translucent fill, corner radius 26, a faint outline.
T.Frame {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 20
    font.family: Theme.fontFamily

    background: Rectangle {
        color: Theme.components.card.color
        radius: Theme.components.card.radius
        border.width: Theme.components.card.borderWidth
        border.color: Theme.components.card.borderColor
    }
}
