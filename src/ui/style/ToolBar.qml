import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The bar over a page: transparent, content in onSurface.
T.ToolBar {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 8
    font.family: Theme.fontFamily

    background: Item {
        implicitHeight: 56
    }
}
