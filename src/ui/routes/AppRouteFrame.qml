import QtQuick
import Quorvi.Core
import Quorvi.Ui

// What the app root wraps around every route: the route background, whose
// panel (contentArea) holds the route's content (the frame's children),
// with the toast host, which draws above every popup of the window.
// Toasts can show once this frame exists. Signed in, the backdrop is kept
// as a texture (the live pages animate on every frame).
GradientBackground {
    cached: AppStateController.isSignedIn
    ToastHost {
        anchors.fill: parent
        z: 1000
    }
}
