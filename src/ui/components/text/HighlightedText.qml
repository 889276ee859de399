import QtQuick
import Quorvi.Ui

// A text with every occurrence of `keyword` (any letter case, matched
// literally) in the highlight colour and weight, e.g. a search result.
// With an empty keyword the text is plain and has no line limit; otherwise
// `maxLines` (0 = none) applies, with an ellipsis at the cut.
Item {
    id: root
    property string text
    property string keyword
    property appTextStyle style: Theme.bodyMediumStyle
    property appTextStyle highlightStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.primaryColor)
    property int maxLines: 0

    readonly property bool highlighting: keyword !== ""

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    AppText {
        id: label
        width: root.width
        textStyle: root.style
        textFormat: root.highlighting ? Text.StyledText : Text.PlainText
        text: root.highlighting
              ? TextMarkup.highlightMarkup(root.text, root.keyword, root.highlightStyle.color,
                                           root.highlightStyle.weight >= Font.DemiBold)
              : root.text
        wrapMode: Text.Wrap
        maximumLineCount: root.highlighting && root.maxLines > 0 ? root.maxLines : 2147483647
        elide: root.highlighting && root.maxLines > 0 ? Text.ElideRight : Text.ElideNone
        verticalAlignment: Text.AlignTop
    }
}
