import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// Crops and turns a picture, then uploads the result.
//
//   stackView.push(Qt.resolvedUrl("qrc:/Quorvi/Ui/media/ImageEditorPage.qml"), {file: path})
//   page.finished.connect(function(url) { ... })   // "" when left without a result
//
// The crop frame (4 : 3, 20 inside the view's edges) stays put; the picture
// moves under it: drag to pan, wheel to zoom (up to 8), the buttons below
// turn it by quarter turns. The confirm button renders the edit as JPEG and
// uploads it; the page closes with the address once it is stored and stays
// open when the upload fails.
Item {
    id: page

    property string file

    readonly property alias editor: editorState

    signal finished(string url)

    function close(url) {
        finished(url)
        if (page.StackView.view) {
            if (page.StackView.view.currentItem === page)
                page.StackView.view.pop()
        } else {
            AppNavigator.closePage(page)
        }
    }

    ImageEditorState {
        id: editorState
        file: page.file
        onFinished: function(url) { page.close(url) }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    ClosablePageHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("Editor")
        onCloseClicked: page.close("")

        HeaderGlyphButton {
            objectName: "confirmEdit"
            glyph: "\ue5ca"
            color: Theme.primaryColor
            enabled: editorState.ready && !editorState.busy
            onClicked: editorState.confirm()
        }
    }

    Item {
        id: area
        objectName: "editorArea"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tools.top
        clip: true

        readonly property real inset: 20
        readonly property real frameWidth: Math.max(0, Math.min(width - 2 * inset, (height - 2 * inset) * 4 / 3))
        readonly property real frameHeight: frameWidth * 3 / 4
        readonly property real frameX: (width - frameWidth) / 2
        readonly property real frameY: (height - frameHeight) / 2
        // View pixels per picture pixel.
        readonly property real scale: editorState.cropRect.width > 0 ? frameWidth / editorState.cropRect.width : 0

        Rectangle {
            anchors.fill: parent
            color: Theme.components.media.editorBackground
        }

        // The turned picture, placed so that the crop rectangle fills the frame.
        Item {
            id: turned
            x: area.frameX - editorState.cropRect.x * area.scale
            y: area.frameY - editorState.cropRect.y * area.scale
            width: editorState.turnedSize.width * area.scale
            height: editorState.turnedSize.height * area.scale

            Image {
                anchors.centerIn: parent
                width: editorState.sourceSize.width * area.scale
                height: editorState.sourceSize.height * area.scale
                rotation: editorState.rotation
                source: editorState.source
                autoTransform: true
                asynchronous: true
                smooth: true
                mipmap: true
                fillMode: Image.Stretch
            }
        }

        // The picture outside the frame is dimmed.
        Rectangle { x: 0; y: 0; width: area.width; height: area.frameY; color: Theme.components.media.editorMask }
        Rectangle { x: 0; y: area.frameY + area.frameHeight; width: area.width; height: area.height - y; color: Theme.components.media.editorMask }
        Rectangle { x: 0; y: area.frameY; width: area.frameX; height: area.frameHeight; color: Theme.components.media.editorMask }
        Rectangle {
            x: area.frameX + area.frameWidth; y: area.frameY
            width: area.width - x; height: area.frameHeight; color: Theme.components.media.editorMask
        }
        Rectangle {
            objectName: "cropFrame"
            x: area.frameX
            y: area.frameY
            width: area.frameWidth
            height: area.frameHeight
            color: "transparent"
            border.width: 1
            border.color: Theme.components.media.foreground

            Repeater {
                model: 4
                Item {
                    id: corner
                    required property int index
                    readonly property bool atRight: index % 2 === 1
                    readonly property bool atBottom: index >= 2
                    x: atRight ? parent.width - width + 2 : -2
                    y: atBottom ? parent.height - height + 2 : -2
                    width: 18
                    height: 18
                    Rectangle { width: corner.width; height: 3; y: corner.atBottom ? corner.height - 3 : 0; color: Theme.components.media.foreground }
                    Rectangle { width: 3; height: corner.height; x: corner.atRight ? corner.width - 3 : 0; color: Theme.components.media.foreground }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: editorState.ready
            property point last
            onPressed: function(mouse) { last = Qt.point(mouse.x, mouse.y) }
            onPositionChanged: function(mouse) {
                if (area.scale > 0)
                    editorState.panBy(-(mouse.x - last.x) / area.scale, -(mouse.y - last.y) / area.scale)
                last = Qt.point(mouse.x, mouse.y)
            }
            onWheel: function(wheel) {
                if (area.scale <= 0 || wheel.angleDelta.y === 0)
                    return
                const factor = wheel.angleDelta.y > 0 ? 1.15 : 1 / 1.15
                editorState.zoomBy(factor, (wheel.x - turned.x) / area.scale, (wheel.y - turned.y) / area.scale)
            }
        }
        PinchHandler {
            target: null
            property real lastScale: 1
            onActiveChanged: lastScale = 1
            onActiveScaleChanged: {
                if (area.scale <= 0)
                    return
                const p = centroid.position
                editorState.zoomBy(activeScale / lastScale, (p.x - turned.x) / area.scale, (p.y - turned.y) / area.scale)
                lastScale = activeScale
            }
        }

        AppText {
            anchors.centerIn: parent
            visible: editorState.file !== "" && !editorState.ready
            color: Theme.components.media.foreground
            text: "Unable to open this picture"
        }
    }

    Row {
        id: tools
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        height: 56

        HeaderGlyphButton {
            objectName: "rotateLeft"
            glyph: "\ue419"
            enabled: editorState.ready && !editorState.busy
            onClicked: editorState.rotateLeft()
        }
        HeaderGlyphButton {
            objectName: "rotateRight"
            glyph: "\ue41a"
            enabled: editorState.ready && !editorState.busy
            onClicked: editorState.rotateRight()
        }
    }
}
