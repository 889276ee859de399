import QtQuick
import Quorvi.Ui

// What the app root wraps around every route: the route background, whose
// panel (contentArea) holds the route's content (the frame's children),
// with the toast host, which draws above every popup of the window.
// Toasts can show once this frame exists.
GradientBackground {
    ToastHost {
        anchors.fill: parent
        z: 1000
    }
}
