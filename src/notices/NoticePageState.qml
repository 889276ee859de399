import QtQml

// What the notice centre page keeps while it lives, whichever layout shows:
// the notice in the desk's reading pane (null for none). The highlighted
// category of both layouts is the controller's own (categoryIndex).
QtObject {
    property var selectedNoticeId: null
}
