import QtQuick
import Quorvi.Ui

// Six boxes for a one-time code, one character each, spread over the full
// width; a hidden input takes the keys (numeric keyboard hint). Each new
// character fades in; shake() wiggles the boxes after a refused code.
Item {
    id: field

    readonly property alias text: input.text
    property string errorText
    property bool interacted: false
    readonly property int length: 6
    // The widest a box gets, its height and corners (pages choose them).
    property real cellWidth: 64
    property real cellHeight: 54
    property real cellRadius: 10

    signal codeEdited(string text)

    function shake() { shakeAnimation.restart() }
    function clear() { input.text = "" }

    implicitWidth: 6 * cellWidth + 5 * 12
    implicitHeight: boxes.height + (error.visible ? error.implicitHeight + 8 : 0)

    TextInput {
        id: input
        objectName: "otpInput"
        width: 1
        height: 1
        opacity: 0
        maximumLength: field.length
        inputMethodHints: Qt.ImhDigitsOnly
        focus: true
        onTextEdited: {
            field.interacted = true
            field.codeEdited(text)
        }
    }

    Item {
        id: boxes
        width: parent.width
        height: field.cellHeight

        readonly property real boxWidth: Math.min(field.cellWidth, (width - 5 * 6) / 6)
        readonly property real gap: (width - 6 * boxWidth) / 5

        transform: Translate { id: shift }

        Repeater {
            model: field.length
            Rectangle {
                id: box
                required property int index
                readonly property string character: index < input.text.length ? input.text.charAt(index) : ""
                readonly property bool current: input.activeFocus && index === Math.min(input.text.length, field.length - 1)
                x: index * (boxes.boxWidth + boxes.gap)
                width: boxes.boxWidth
                height: field.cellHeight
                radius: field.cellRadius
                color: Theme.alpha(Theme.onSurfaceColor, 5)
                border.width: current ? 2 : 1
                border.color: field.errorText !== "" ? Theme.themeErrorColor
                              : current ? Theme.primaryColor : Theme.alpha(Theme.outlineColor, 60)

                AppText {
                    id: glyph
                    anchors.centerIn: parent
                    textStyle: Theme.headlineSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: box.character
                    opacity: text === "" ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 180 } }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onClicked: input.forceActiveFocus()
        }
    }

    AppText {
        id: error
        visible: field.errorText !== ""
        anchors.top: boxes.bottom
        anchors.topMargin: 8
        width: parent.width
        textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        text: field.errorText
        wrapMode: Text.Wrap
    }

    SequentialAnimation {
        id: shakeAnimation
        NumberAnimation { target: shift; property: "x"; to: -10; duration: 50 }
        NumberAnimation { target: shift; property: "x"; to: 10; duration: 80 }
        NumberAnimation { target: shift; property: "x"; to: -6; duration: 70 }
        NumberAnimation { target: shift; property: "x"; to: 6; duration: 60 }
        NumberAnimation { target: shift; property: "x"; to: 0; duration: 50 }
    }
}
