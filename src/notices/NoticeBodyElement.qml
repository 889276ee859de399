import QtQuick
import Quorvi.Ui

// One element of a notice's body (see NoticeDetail in noticetemplates.h):
// a text element, a blank gap, a key/value card, a bulleted list or an
// indented block of text elements.
Item {
    id: element
    property var model: ({})
    readonly property string kind: model.kind !== undefined ? model.kind : ""
    readonly property bool isText: kind === "paragraph" || kind === "warning" || kind === "heading"
                                   || kind === "link" || kind === "highlight"
    readonly property var items: model.items !== undefined ? model.items : []

    implicitHeight: kind === "gap" ? (model.size === "wide" ? 22 : model.size === "narrow" ? 6 : 14)
                  : isText ? text.implicitHeight
                  : kind === "card" ? card.implicitHeight
                  : kind === "bullets" || kind === "indented" ? group.height : 0

    NoticeTextElement {
        id: text
        width: element.width
        visible: element.isText
        model: element.isText ? element.model : ({})
    }

    NoticeInfoCard {
        id: card
        objectName: "noticeCard"
        width: element.width
        visible: element.kind === "card"
        rows: element.kind === "card" ? element.model.rows : []
    }

    Column {
        id: group
        objectName: element.kind === "bullets" ? "noticeBullets" : "noticeIndented"
        x: 14
        width: Math.max(0, element.width - 14)
        visible: element.kind === "bullets" || element.kind === "indented"
        spacing: 6
        Repeater {
            model: element.kind === "bullets" || element.kind === "indented" ? element.items : []
            Item {
                id: entry
                required property var modelData
                width: group.width
                height: entryText.implicitHeight
                Rectangle {
                    objectName: "bulletDot"
                    visible: element.kind === "bullets"
                    y: 8
                    width: 4
                    height: 4
                    radius: 2
                    color: Theme.onSurfaceVariantColor
                }
                NoticeTextElement {
                    id: entryText
                    x: 13
                    width: Math.max(0, entry.width - 13)
                    model: entry.modelData
                }
            }
        }
    }
}
