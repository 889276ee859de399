import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A plain container; transparent, so the route background shows.
T.Pane {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 16
    font.family: Theme.fontFamily

    background: Item {}
}
