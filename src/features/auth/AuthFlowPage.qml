import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvi.Ui

// A page of the recovery flow on the page stack (the security question,
// the password reset): the whole window on the route background, an empty
// top bar with a back button, the page in a column of at most 560 with side
// margins of 30. The back button, Escape and the page's closeRequested()
// close this page (AppNavigator.closePage).
Rectangle {
    id: holder

    property url pageUrl
    property var pageProperties: ({})
    readonly property Item page: loader.item as Item

    function close() {
        AppNavigator.closePage(holder)
    }

    color: Theme.scheme.background
    focus: true
    Keys.onEscapePressed: holder.close()

    Item {
        id: topBar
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
            Component.onCompleted: setSource(holder.pageUrl, holder.pageProperties)
            onLoaded: {
                if (item.closeRequested)
                    item.closeRequested.connect(holder.close)
            }
        }
    }
}
