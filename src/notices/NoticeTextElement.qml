import QtQuick
import Quorvi.Ui
import Quorvi.Notices

// A text element of a notice's body: a paragraph, a warning paragraph, a
// heading, a linked paragraph (its link part in the primary colour runs the
// link's action) or a paragraph with a highlighted value. The texts of the
// linked and highlighted forms come escaped from the module, so a server
// value is shown as it is and no markup of it takes effect.
Item {
    id: element
    property var model: ({})
    readonly property string kind: model.kind !== undefined ? model.kind : ""
    readonly property bool marked: kind === "link" || kind === "highlight"

    implicitHeight: marked ? markedText.implicitHeight : plainText.implicitHeight

    AppText {
        id: plainText
        objectName: "noticeParagraph"
        width: element.width
        visible: !element.marked
        wrapMode: Text.Wrap
        textStyle: element.kind === "heading" ? Theme.titleSmallStyle.withWeight(700)
                 : element.kind === "warning" ? Theme.bodyMediumStyle.withColor(Theme.themeErrorColor).withLineHeight(1.45)
                 : Theme.bodyMediumStyle.withLineHeight(1.45)
        text: element.marked ? "" : (element.model.text !== undefined ? element.model.text : "")
    }

    Text {
        id: markedText
        objectName: element.kind === "link" ? "noticeLink" : "noticeHighlight"
        width: element.width
        visible: element.marked
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font: Theme.bodyMediumStyle.font
        color: Theme.bodyMediumStyle.color
        lineHeight: 1.45
        linkColor: Theme.primaryColor
        text: !element.marked ? ""
            : element.kind === "link"
              ? element.model.leadHtml + "<a href=\"run\"><b>" + element.model.linkHtml + "</b></a>" + element.model.tailHtml
              : element.model.leadHtml + "<font color=\"" + Theme.themeErrorColor + "\">" + element.model.valueHtml
                + "</font>" + element.model.tailHtml
        onLinkActivated: NoticePages.runAction(element.model.action, element.model.actionArg)
        HoverHandler {
            cursorShape: markedText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
