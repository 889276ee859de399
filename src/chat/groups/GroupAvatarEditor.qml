import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The image editor over the whole window for a picked picture: it crops,
// uploads and answers the picture's address (uploaded); leaving it answers
// nothing.
T.Popup {
    id: editor
    objectName: "groupAvatarEditor"

    property string file
    signal uploaded(string url)

    function edit(path) {
        editor.file = path
        editor.open()
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    background: Rectangle { color: Theme.backgroundColor }
    contentItem: Loader {
        active: editor.opened || editor.visible
        source: "qrc:/Quorvi/Ui/media/ImageEditorPage.qml"
        onLoaded: {
            item.file = editor.file
            item.finished.connect(function(url) {
                editor.close()
                if (url !== "")
                    editor.uploaded(url)
            })
        }
    }
}
