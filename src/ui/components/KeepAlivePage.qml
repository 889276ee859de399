import QtQuick

// A page of a paged workspace that keeps its state once shown: its child is
// built the first time the page is visible and then kept, while
// `keepAlive` is true, when the pager or tab view hides it.
Item {
    id: page
    property Component child
    property bool keepAlive: true
    property bool shownOnce: false

    onVisibleChanged: if (visible) shownOnce = true
    Component.onCompleted: if (visible) shownOnce = true

    Loader {
        anchors.fill: parent
        sourceComponent: page.child
        active: page.visible || (page.keepAlive && page.shownOnce)
    }
}
