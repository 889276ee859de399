import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A platform web form over the whole window (made by openPlatformWebPage,
// which deletes it once it is closed): the in-app web page with the
// session's cookies; its close button closes the overlay.
T.Popup {
    id: overlay
    objectName: "webFormOverlay"

    property string url

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0

    background: Rectangle { color: Theme.scaffoldBackground }
    contentItem: InAppWebPage {
        url: overlay.url
        withSession: true
        allowExternal: false
        onClosed: overlay.close()
    }
}
