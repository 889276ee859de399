import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

T.MenuSeparator {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 2
    verticalPadding: 6

    contentItem: Rectangle {
        implicitWidth: 180
        implicitHeight: Theme.components.divider.thickness
        color: Theme.components.divider.color
    }
}
