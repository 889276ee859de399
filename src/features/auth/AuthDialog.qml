import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvi.Ui

// The auth dialog: a page of the sign-in flows (registration, recovery) in
// a rounded panel at most 560 wide over the window; a tap outside, Escape
// or the cross closes it, and so does the page's closeRequested().
T.Popup {
    id: dialog

    property url pageUrl
    property var pageProperties: ({})
    readonly property Item page: loader.item as Item

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    margins: 24
    padding: 0
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 48)
    height: Math.min(contentColumn.implicitHeight, (parent ? parent.height : 800) - 64)

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 }
        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: 100 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    background: Rectangle {
        radius: 30
        color: Theme.appPanelColor
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 30)
    }
    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }

    Item {
        anchors.fill: parent
        clip: true

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: contentColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Item {
                id: contentColumn
                width: scroller.width
                implicitHeight: loader.implicitHeight + 28 + 24

                Loader {
                    id: loader
                    x: 28
                    y: 28
                    width: parent.width - 56
                    Component.onCompleted: setSource(dialog.pageUrl, dialog.pageProperties)
                    onLoaded: {
                        if (item.closeRequested)
                            item.closeRequested.connect(dialog.close)
                    }
                }
            }
        }

        T.AbstractButton {
            id: closeButton
            objectName: "authDialogClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 12
            anchors.rightMargin: 12
            width: 36
            height: 36
            hoverEnabled: true
            onClicked: dialog.close()
            background: Rectangle {
                radius: width / 2
                color: closeButton.hovered ? Theme.alpha(Theme.onSurfaceColor, 8) : "transparent"
            }
            contentItem: AppIcon {
                glyph: Glyphs.close
                size: 20
                color: Theme.onSurfaceVariantColor
            }
        }
    }
}
