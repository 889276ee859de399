import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvi.Ui

// A page of the recovery flow shown over the current page (the security
// question, the password reset): the whole window on the route background,
// an empty top bar with a back button, the page in a column of at most 560
// with side margins of 30. The page's closeRequested() closes it. A bare
// page (the in-app web page) fills the window with its own header and
// closes with its closed().
T.Popup {
    id: holder

    property url pageUrl
    property var pageProperties: ({})
    property bool bare: false
    readonly property Item page: bare ? bareLoader.item : loader.item

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    padding: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    background: Rectangle {
        color: Theme.scheme.background
    }

    contentItem: Item {
        Loader {
            id: bareLoader
            anchors.fill: parent
            active: holder.bare
            Component.onCompleted: if (holder.bare) setSource(holder.pageUrl, holder.pageProperties)
            onLoaded: {
                if (item.closed)
                    item.closed.connect(holder.close)
            }
        }

        Item {
            id: topBar
            visible: !holder.bare
            width: parent.width
            height: 56
            T.AbstractButton {
                id: back
                objectName: "flowPageBack"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                hoverEnabled: true
                onClicked: holder.close()
                background: Rectangle {
                    radius: width / 2
                    color: back.hovered ? Theme.alpha(Theme.onSurfaceColor, 8) : "transparent"
                }
                contentItem: AppIcon { glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor; mirrored: true }
            }
        }

        Flickable {
            id: scroller
            visible: !holder.bare
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: loader.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Loader {
                id: loader
                x: (scroller.width - width) / 2
                y: 8
                width: Math.min(560 + 60, scroller.width) - 60
                Component.onCompleted: if (!holder.bare) setSource(holder.pageUrl, holder.pageProperties)
                onLoaded: {
                    if (item.closeRequested)
                        item.closeRequested.connect(holder.close)
                }
            }
        }
    }
}
