import QtQuick
import Quorvi

// What the app root wraps around every route: the toast host over the
// route's content, both on the route background. Toasts can show once this
// frame exists.
Item {
    id: frame

    // Where the route's content goes (the frame's children land here).
    readonly property Item content: contentHost
    default property alias contentData: contentHost.data

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.background
    }

    Item {
        id: contentHost
        anchors.fill: parent
    }

    ToastHost {
        anchors.fill: parent
    }
}
