import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtMultimedia
import Quorvi.Ui

// Plays one video full screen on black, with play and pause, a seek bar
// and the times.
//
//   stackView.push(Qt.resolvedUrl("qrc:/Quorvi/Ui/media/MediaPreviewPage.qml"), {url: address})
//
// An http or https address streams; a local file plays only when the user
// picked it or the app made it (see playableVideoUrl); anything else shows
// that the video cannot be played. Leaving the page stops and releases the
// player.
Item {
    id: page

    property string url

    readonly property url playable: VideoSources.playableUrl(url)
    readonly property alias player: player

    signal closed()

    function close() {
        player.stop()
        closed()
        if (page.StackView.view) {
            if (page.StackView.view.currentItem === page)
                page.StackView.view.pop()
        } else {
            AppNavigator.closePage(page)
        }
    }

    function timeText(ms) {
        const s = Math.max(0, Math.floor(ms / 1000))
        const m = Math.floor(s / 60)
        return m + ":" + String(s % 60).padStart(2, "0")
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.components.media.previewBackground
    }

    MediaPlayer {
        id: player
        source: page.playable
        videoOutput: output
        audioOutput: AudioOutput {}
        Component.onCompleted: if (page.playable.toString() !== "") play()
    }
    Component.onDestruction: {
        player.stop()
        player.source = ""
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }

    MouseArea {
        anchors.fill: parent
        enabled: page.playable.toString() !== ""
        onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
    }

    AppText {
        objectName: "notPlayable"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: page.playable.toString() === "" || player.error !== MediaPlayer.NoError
        color: Theme.components.media.foreground
        text: "This video cannot be played"
    }

    // Close: a white icon in an 80 by 80 tap area, 24 below the top.
    T.AbstractButton {
        objectName: "closeButton"
        x: 0
        y: 24
        width: 80
        height: 80
        onClicked: page.close()
        contentItem: Text {
            textFormat: Text.PlainText
            text: "\ue5cd"
            font.family: Theme.iconFontFamily
            font.pixelSize: 20
            color: Theme.components.media.foreground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Item {}
    }

    // The player's controls.
    Rectangle {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        visible: page.playable.toString() !== ""
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.components.media.shade }
        }

        Row {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 16
            spacing: 8

            T.AbstractButton {
                id: playButton
                objectName: "playPause"
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: player.playbackState === MediaPlayer.PlayingState ? "\ue034" : "\ue037"
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 28
                    color: Theme.components.media.foreground
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Item {}
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.components.media.foreground
                font.family: Theme.fontFamily
                font.pixelSize: 13
                text: page.timeText(player.position)
            }
            T.Slider {
                id: seek
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - playButton.width - 2 * 48 - 4 * parent.spacing
                height: 24
                from: 0
                to: Math.max(1, player.duration)
                value: player.position
                enabled: player.seekable
                onMoved: player.position = value
                background: Rectangle {
                    x: seek.leftPadding
                    y: seek.topPadding + seek.availableHeight / 2 - height / 2
                    width: seek.availableWidth
                    height: 3
                    radius: 1.5
                    color: Theme.components.media.chip
                    Rectangle {
                        width: seek.visualPosition * parent.width
                        height: parent.height
                        radius: 1.5
                        color: Theme.components.media.foreground
                    }
                }
                handle: Rectangle {
                    x: seek.leftPadding + seek.visualPosition * (seek.availableWidth - width)
                    y: seek.topPadding + seek.availableHeight / 2 - height / 2
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.components.media.foreground
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                color: Theme.components.media.foreground
                font.family: Theme.fontFamily
                font.pixelSize: 13
                text: page.timeText(player.duration)
            }
        }
    }
}
