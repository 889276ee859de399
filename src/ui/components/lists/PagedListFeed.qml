import QtQuick
import Quorvi.Ui

// The view side of a paged list (PagedList): asks for the next page when
// the list is scrolled near its end, and, after a reply that raised the
// page, again while the list does not fill its pane, so a list that fits
// its window, or one stopped a fraction of a pixel short of its end, still
// reaches its last page. A failed page is asked for again only when the
// user scrolls to the end once more, or a view comes on screen over it: a
// view that opens (or is shown again) over a list with pages already loaded
// that does not fill its pane asks once, as a user who scrolled there would.
//
//   ListView { id: list; model: controller.rows }
//   PagedListFeed { flickable: list; paging: controller.paging }
//
// A ListView is laid out before each check (forceLayout), so a page that
// has just arrived counts with its rows.
QtObject {
    id: feed
    property Flickable flickable: null
    property PagedList paging: null
    // How close to the end (logical pixels) the next page is asked for.
    property real nearEnd: 120
    // Off while the list is not on screen (a hidden tab).
    property bool active: true
    // The view has not looked at its list since it came on screen.
    property bool fresh: true

    function check() {
        const f = feed.flickable
        const p = feed.paging
        if (!feed.active || !f || !p || !f.visible)
            return
        const list = f as ListView
        if (list)
            list.forceLayout()
        if (f.height <= 0)
            return
        const opening = feed.fresh && p.page > 1 && !p.loading && !p.noMore && f.contentHeight <= f.height + 0.5
        feed.fresh = false
        if (opening || p.wantsMore(f.contentY, f.originY, f.contentHeight, f.height, feed.nearEnd))
            p.loadMore()
    }

    readonly property Connections flickableWatch: Connections {
        target: feed.flickable
        function onContentYChanged() { feed.check() }
        function onContentHeightChanged() { feed.check() }
        function onHeightChanged() { feed.check() }
        function onVisibleChanged() { feed.check() }
    }
    readonly property Connections pagingWatch: Connections {
        target: feed.paging
        // After the view has taken the new rows in.
        function onAdvanced() { Qt.callLater(feed.check) }
    }
    onActiveChanged: {
        if (feed.active)
            feed.fresh = true
        Qt.callLater(feed.check)
    }
    Component.onCompleted: Qt.callLater(feed.check)
}
