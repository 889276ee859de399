import QtQuick
import Quorvi.Ui

// "Typing" followed by dots that come and go: a value runs from 1 to 4 and
// back, a second each way, and the line shows as many dots as its whole
// part (one to three, four only at the turn).
AppText {
    id: indicator
    objectName: "typingIndicator"

    property real phase: 1.0
    readonly property int dots: Math.max(1, Math.min(4, Math.floor(indicator.phase)))

    textStyle: Theme.bodyLargeStyle.withSize(20).withColor(Theme.onSurfaceVariantColor)
    text: qsTrId("chat_inputting") + ".".repeat(indicator.dots)

    SequentialAnimation {
        running: indicator.visible
        loops: Animation.Infinite
        NumberAnimation { target: indicator; property: "phase"; from: 1.0; to: 4.0; duration: 1000 }
        NumberAnimation { target: indicator; property: "phase"; from: 4.0; to: 1.0; duration: 1000 }
    }
}
