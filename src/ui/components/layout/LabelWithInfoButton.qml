import QtQuick
import Quorvi.Ui

// A label followed, inline on its last line, by an information button that
// emits info(). With `maxLines` the label wraps to at most that many lines
// and ends in an ellipsis; the button stays after it.
Item {
    id: root
    property string label
    property appTextStyle style: Theme.bodyMediumStyle
    property int maxLines: 0
    property bool elide: true
    signal info()

    readonly property bool desktop: ScreenAdapter.desktop
    readonly property real iconSize: desktop ? 13 : DesignSize.byText(30)
    readonly property real iconGap: desktop ? 4 : DesignSize.byWidth(10)

    implicitWidth: text.implicitWidth + iconGap + iconSize
    implicitHeight: Math.max(text.implicitHeight, iconSize)

    AppText {
        id: text
        // Where the last shown line ends, for the button.
        property real lastLineEnd: 0
        property real lastLineCentre: height / 2

        width: Math.min(implicitWidth, root.width - root.iconGap - root.iconSize)
        textStyle: root.style
        text: root.label
        wrapMode: Text.Wrap
        maximumLineCount: root.maxLines > 0 ? root.maxLines : 2147483647
        elide: root.elide ? Text.ElideRight : Text.ElideNone
        verticalAlignment: Text.AlignTop
        onLineLaidOut: (line) => {
            if (line.isLast) {
                lastLineEnd = line.implicitWidth
                lastLineCentre = line.y + line.height / 2
            }
        }
    }
    // The button sits after the end of the last line, centred on it.
    Tappable {
        id: button
        x: Math.min(root.width - root.iconSize, (text.truncated ? text.width : text.lastLineEnd) + root.iconGap)
        y: text.lastLineCentre - height / 2
        width: root.iconSize
        height: root.iconSize
        onClicked: root.info()
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: width / 2
            color: "transparent"
            InkOverlay { button: button; tint: root.style.color }
        }
        AppIcon { anchors.fill: parent; glyph: Glyphs.info; size: root.iconSize; color: root.style.color }
    }
}
