import QtQuick
import Quorvi.Ui

// A chat text with its links in blue and its mentions as chips. A tap on a
// link reports the address, a tap on a chip the whole mention run
// ("@[Ann-42]"; TextMarkup.mentionUserId() gives the id).
Item {
    id: root
    property string text
    property bool mentionsEnabled: true
    property appTextStyle style: Theme.bodyMediumStyle
    property int horizontalAlignment: Text.AlignLeft
    signal tapped(string target)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    AppText {
        id: label
        width: root.width
        textStyle: root.style
        textFormat: Text.StyledText
        text: TextMarkup.mentionLinkMarkup(root.text, root.mentionsEnabled, root.style.font, Theme.isDarkTheme)
        wrapMode: Text.Wrap
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Text.AlignTop
        onLinkActivated: (link) => root.tapped(TextMarkup.tapTarget(link))

        HoverHandler {
            cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }
}
