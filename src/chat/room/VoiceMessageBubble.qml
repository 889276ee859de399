import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// A voice message: the play or pause button, 30 bars that fill as it plays
// (drag across them to seek) and the time, on the bubble's painted body
// (`face` its colour). The player is the source's, shared by every bubble
// of it; pressing play here marks this bubble's message heard (played()).
Item {
    id: voice
    property string source
    property int seconds: 0
    property color face: Theme.scheme.primaryContainer
    signal played()

    readonly property VoiceMessagePlayer player: voice.source !== "" ? ChatVoice.player(voice.source, voice.seconds) : null
    readonly property color ink: Theme.onSurfaceColor
    // The bars' heights, drawn once per bubble (they are no picture of the sound).
    readonly property var levels: {
        const out = []
        for (let i = 0; i < 30; ++i)
            out.push(0.25 + 0.75 * Math.random())
        return out
    }

    objectName: "voiceBubble"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 44

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10

        Tappable {
            objectName: "voicePlay"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            enabled: voice.player !== null
            onClicked: {
                if (voice.player.playing) {
                    voice.player.pause()
                } else {
                    voice.player.play()
                    voice.played()
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: voice.ink
                AppIcon {
                    anchors.centerIn: parent
                    glyph: voice.player !== null && voice.player.playing ? Glyphs.pause : Glyphs.play
                    size: 16
                    color: voice.face
                }
            }
        }

        Item {
            id: wave
            objectName: "voiceWave"
            Layout.preferredWidth: 120
            Layout.preferredHeight: 30
            Row {
                anchors.fill: parent
                spacing: 1
                Repeater {
                    model: 30
                    delegate: Rectangle {
                        id: bar
                        required property int index
                        width: (wave.width - 29) / 30
                        height: Math.max(3, wave.height * voice.levels[bar.index])
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 1
                        color: voice.ink
                        opacity: voice.player !== null && (bar.index + 0.5) / 30 <= voice.player.progress ? 1 : 0.4
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: voice.player !== null && voice.player.lengthMs > 0
                function msAt(x) { return Math.round(Math.max(0, Math.min(1, x / wave.width)) * voice.player.lengthMs) }
                onPressed: (mouse) => { voice.player.seekStart(); voice.player.seekUpdate(msAt(mouse.x)) }
                onPositionChanged: (mouse) => voice.player.seekUpdate(msAt(mouse.x))
                onReleased: (mouse) => { voice.player.seekEnd(msAt(mouse.x)); voice.played() }
            }
        }

        AppText {
            objectName: "voiceTime"
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(voice.ink)
            text: voice.player !== null ? voice.player.timeText : ""
        }
    }
}
