import QtQuick
import QtQuick.Window

// The app's root window.
Window {
    id: root
    title: "quorvi_desk"
    width: 1280
    height: 800
    visible: true
    color: "#FFFFFF"
}
