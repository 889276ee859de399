import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// A dialog on the theme's dialog colour, corner radius 26, no border.
T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: 24
    topPadding: title ? 12 : 24
    spacing: 8
    font.family: Theme.fontFamily

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120; easing.type: Easing.InCubic }
    }

    background: Rectangle {
        color: Theme.components.dialog.background
        radius: Theme.components.dialog.radius
    }

    header: Label {
        text: control.title
        visible: control.title
        elide: Label.ElideRight
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        font: Theme.headlineSmallStyle.font
        color: Theme.onSurfaceColor
    }

    footer: DialogButtonBox {
        visible: count > 0
    }

    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }
    T.Overlay.modeless: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 12)
    }
}
