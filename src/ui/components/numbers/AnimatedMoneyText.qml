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
    // The text the count ends on.
    readonly property string finalText: counter.finalText
    // The room every step of the count fits in: the final text and the one
    // shown now, each digit at the widest digit's advance (the digits of a
    // proportional font differ in width, so 10,866.43 on the way to
    // 10,410.25 is wider than where it ends). A layout that gives the amount
    // this width never elides it mid-count.
    readonly property real roomWidth: Math.max(roomOf(finalText), roomOf(text))
    // Measured again whenever the font changes (the argument is what ties
    // the binding to it: advanceWidth is a call, not a property).
    readonly property real widestDigit: widestDigitIn(metrics.font)
    function widestDigitIn(measured: font): real {
        let widest = 0
        for (let d = 0; d <= 9; ++d)
            widest = Math.max(widest, metrics.advanceWidth(String(d)))
        return widest
    }
    function roomOf(shown: string): real {
        const digits = shown.replace(/[^0-9]/g, "").length
        return metrics.advanceWidth(shown.replace(/[0-9]/g, "")) + digits * widestDigit
    }

    text: counter.text

    FontMetrics { id: metrics; font: root.font }

    DecimalAnimator {
        id: counter
        value: root.value
        duration: root.duration
    }
}
