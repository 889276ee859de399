import QtQuick
import Quorvi.Ui

// A page whose large header collapses into a bar as the body scrolls. The
// expanded header takes `headerHeightRatio` of the window height; once the
// body has scrolled past it (less the bar), `collapsed` turns true and the
// bar shows `leading` and fades `title` in. The body (the item's children)
// lies in a column on the page colour under rounded top corners.
Item {
    id: page
    property Component leading
    property Component title
    property Component header
    property real headerHeightRatio: 0.4
    property real bodyCornerRadius: 20
    default property alias body: bodyColumn.data
    property alias contentY: flick.contentY

    readonly property real barHeight: 56
    readonly property real expandedHeight: headerHeightRatio * ScreenAdapter.windowHeight
    readonly property bool collapsed: flick.contentY > expandedHeight - barHeight - 40
    readonly property color pageColor: Theme.backgroundColor

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: page.expandedHeight + Math.max(bodyColumn.implicitHeight, page.height - page.expandedHeight)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        // The header: it moves up at half the scroll speed and grows when
        // pulled down past the top.
        Item {
            id: headerArea
            width: flick.width
            height: page.expandedHeight
            clip: true
            Loader {
                id: headerLoader
                width: parent.width
                height: parent.height
                sourceComponent: page.header
                y: flick.contentY > 0 ? flick.contentY / 2 : flick.contentY
                transformOrigin: Item.Bottom
                scale: flick.contentY < 0 ? 1 + (-flick.contentY) / Math.max(1, page.expandedHeight) : 1
            }
        }
        // The rounded top of the body, reaching one pixel over the header's edge.
        Rectangle {
            y: page.expandedHeight + 1 - page.bodyCornerRadius
            width: flick.width
            height: page.bodyCornerRadius
            radius: page.bodyCornerRadius
            color: page.pageColor
            Rectangle {
                y: parent.height / 2
                width: parent.width
                height: parent.height / 2
                color: page.pageColor
            }
        }
        Rectangle {
            y: page.expandedHeight
            width: flick.width
            height: Math.max(bodyColumn.implicitHeight, page.height - page.expandedHeight)
            color: page.pageColor
            Column {
                id: bodyColumn
                width: parent.width
            }
        }
    }

    // The pinned bar.
    Rectangle {
        width: parent.width
        height: page.collapsed ? page.barHeight + 20 : page.barHeight
        color: page.collapsed ? page.pageColor : "transparent"
        Loader {
            id: leadingLoader
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            visible: page.collapsed
            sourceComponent: page.leading
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: leadingLoader.right
            anchors.leftMargin: 8
            sourceComponent: page.title
            opacity: page.collapsed ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
    }
}
