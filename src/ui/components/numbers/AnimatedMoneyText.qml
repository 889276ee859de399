import QtQuick
import Quorvi.Ui

// A money amount that counts up to `value` (a Decimal text) when shown and
// moves to each new value, over `duration` ms.
AppText {
    id: root
    property var value: "0"
    property int duration: 1000
    property alias style: root.textStyle
    readonly property alias animator: counter
    // The text the count ends on (a layout's room for it).
    readonly property string finalText: counter.finalText

    text: counter.text

    DecimalAnimator {
        id: counter
        value: root.value
        duration: root.duration
    }
}
