import QtQuick
import Quorvi.Ui

// A short text in a narrow column (a pilot's name, a label): on one line
// when it fits; else on two, broken between words, and set smaller only as
// far as its widest word needs (down to four fifths of `fullStyle`'s size).
// Only a text that two lines cannot hold even then ends in an ellipsis.
// Give it a width (Layout.fillWidth in a layout): it asks for none of its
// own, so that the size it picks for its width never moves that width.
Item {
    id: box
    property string text
    property var fullStyle: Theme.titleSmallStyle.withWeight(700)
    property alias horizontalAlignment: label.horizontalAlignment
    readonly property alias lineCount: label.lineCount
    readonly property alias truncated: label.truncated
    readonly property real fullSize: fullStyle.size
    readonly property real fittedSize: {
        const room = width - 1
        if (room <= 0)
            return fullSize
        const words = text.split(/\s+/)
        const floor = Math.round(fullSize * 0.8)
        for (let size = fullSize; size > floor; --size) {
            if (words.every(w => widthAt(w, size) <= room))
                return size
        }
        return floor
    }

    implicitHeight: label.implicitHeight

    // A text's width at a size, from its measure at the full size: set
    // smaller, each glyph's rounded advance adds a little (up to half a pixel).
    function widthAt(part, size) {
        const full = metrics.advanceWidth(part)
        return size >= fullSize ? full : full * size / fullSize + 0.3 * part.length
    }

    FontMetrics { id: metrics; font: box.fullStyle.font }

    AppText {
        id: label
        width: box.width
        anchors.verticalCenter: parent.verticalCenter
        textStyle: box.fittedSize < box.fullSize ? box.fullStyle.withSize(box.fittedSize) : box.fullStyle
        text: box.text
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
