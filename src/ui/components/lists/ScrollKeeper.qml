import QtQuick

// Keeps a Flickable's vertical offset in a property of an object that
// outlives it: a page whose layouts are rebuilt when the window crosses
// 960 wide keeps its scroll positions. The stored offset is put back once
// the content is tall enough for it (as far as it goes meanwhile, until
// the user scrolls), and every later scroll is written to the store.
//
//   property real mainScrollY: 0                                  // the page
//   Flickable { id: mainScroll; ... }                              // a layout
//   ScrollKeeper { flickable: mainScroll; store: layout.page; name: "mainScrollY" }
QtObject {
    id: keeper
    property Flickable flickable: null
    property QtObject store: null
    // The store's property holding the offset (logical pixels from the top).
    property string name
    // True until the stored offset is back (or the user scrolled first).
    property bool restoring: true

    function room() {
        const f = keeper.flickable
        return Math.max(0, f.contentHeight + f.topMargin + f.bottomMargin - f.height)
    }
    // (The offset is written through keeper.flickable itself: Qt 6.4's
    // qmlcachegen crashes on a write through a local after a null check.)
    function restore() {
        if (!keeper.restoring || !keeper.flickable || !keeper.store || keeper.name === "")
            return
        const wanted = Math.max(0, Number(keeper.store[keeper.name]) || 0)
        const reach = Math.min(wanted, keeper.room())
        keeper.flickable.contentY = keeper.flickable.originY - keeper.flickable.topMargin + reach
        if (reach >= wanted)
            keeper.restoring = false
    }

    readonly property Connections watch: Connections {
        target: keeper.flickable
        function onContentHeightChanged() { keeper.restore() }
        function onHeightChanged() { keeper.restore() }
        function onMovementStarted() { keeper.restoring = false }
        function onContentYChanged() {
            const f = keeper.flickable
            if (!keeper.restoring && keeper.store && keeper.name !== "")
                keeper.store[keeper.name] = Math.max(0, f.contentY - f.originY + f.topMargin)
        }
    }
    Component.onCompleted: restore()
}
