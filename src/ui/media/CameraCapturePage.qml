import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtMultimedia
import Quorvi.Ui

// The camera capture page: the viewfinder filling the page, a close button,
// and at the bottom the shutter (a photo) and the record button (a tap
// starts a video, a second tap stops it; it stops itself at 15 s). What it
// takes, or a close, ends its CameraCaptureSession, whose owner closes the
// page. The page going away cancels the session.
Item {
    id: page
    objectName: "cameraCapturePage"

    property CameraCaptureSession session: null

    Rectangle {
        anchors.fill: parent
        color: Theme.components.media.previewBackground
    }

    VideoOutput {
        id: viewfinder
        objectName: "cameraViewfinder"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }
    Component.onCompleted: if (page.session) page.session.setViewfinder(viewfinder)
    Component.onDestruction: if (page.session) page.session.cancel()

    T.AbstractButton {
        objectName: "cameraClose"
        x: 0
        y: 24
        width: 80
        height: 80
        onClicked: if (page.session) page.session.cancel()
        contentItem: AppIcon {
            glyph: Glyphs.close
            size: 22
            color: Theme.components.media.foreground
        }
        background: Item {}
    }

    // Seconds of the running video, and the tip after one too short.
    AppText {
        objectName: "cameraStatus"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: controls.top
        anchors.bottomMargin: 12
        visible: text !== ""
        color: Theme.components.media.foreground
        text: page.session === null ? ""
              : page.session.recording ? "● 0:" + String(page.session.recordSeconds).padStart(2, "0") + " / 0:15"
              : page.session.tooShort ? "A video lasts at least 1 s" : ""
    }

    Row {
        id: controls
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        spacing: 40

        T.AbstractButton {
            objectName: "cameraShutter"
            width: 72
            height: 72
            enabled: page.session !== null && !page.session.busy && !page.session.recording
            opacity: enabled ? 1 : 0.4
            onClicked: page.session.takePhoto()
            contentItem: AppIcon {
                glyph: Glyphs.photoCamera
                size: 34
                color: Theme.components.media.foreground
            }
            background: Rectangle {
                radius: 36
                color: "transparent"
                border.width: 3
                border.color: Theme.components.media.foreground
            }
        }
        T.AbstractButton {
            objectName: "cameraRecord"
            width: 72
            height: 72
            enabled: page.session !== null && !page.session.busy
            opacity: enabled ? 1 : 0.4
            onClicked: page.session.recording ? page.session.stopVideo() : page.session.startVideo()
            contentItem: AppIcon {
                glyph: page.session !== null && page.session.recording ? Glyphs.stop : Glyphs.videocam
                size: 34
                color: page.session !== null && page.session.recording ? Theme.appColors.fall
                                                                       : Theme.components.media.foreground
            }
            background: Rectangle {
                radius: 36
                color: "transparent"
                border.width: 3
                border.color: Theme.components.media.foreground
            }
        }
    }
}
