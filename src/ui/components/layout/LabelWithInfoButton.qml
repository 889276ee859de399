import QtQuick
import Quorvi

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
    readonly property real iconSize: desktop ? 13 : DesignSize.sp(30)
    readonly property real iconGap: desktop ? 4 : DesignSize.w(10)

    implicitWidth: text.implicitWidth + iconGap + iconSize
    implicitHeight: Math.max(text.implicitHeight, iconSize)

    AppText {
        id: text
        width: Math.min(implicitWidth, root.width - root.iconGap - root.iconSize)
        textStyle: root.style
        text: root.label
        wrapMode: Text.Wrap
        maximumLineCount: root.maxLines > 0 ? root.maxLines : 2147483647
        elide: root.elide ? Text.ElideRight : Text.ElideNone
        verticalAlignment: Text.AlignTop
    }
    // The button sits after the end of the last line, centred on it.
    Tappable {
        id: button
        readonly property rect lastLine: text.lineCount > 0 ? text.positionToRectangle(text.text.length) : Qt.rect(0, 0, 0, 0)
        readonly property real lineEnd: text.truncated ? text.width : Math.min(text.width, text.contentWidth === 0 ? 0 : lastLine.x)
        x: Math.min(root.width - root.iconSize, lineEnd + root.iconGap)
        y: (text.lineCount > 0 ? lastLine.y + lastLine.height / 2 : text.height / 2) - height / 2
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
