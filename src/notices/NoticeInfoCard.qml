import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Notices

// A key/value card of a notice: rows one under the other with a thin line
// between two rows. A row shows its label and " :" in bold, dimmed; beside
// it (the right half, right-aligned, wrapping) or under it (stacked) the
// value, which is a text button in the primary colour when the row has an
// action. Positioned by hand: the texts' heights follow their widths, which
// layouts would chase back and forth.
Rectangle {
    id: card
    property var rows: []

    implicitHeight: column.height + 8
    radius: 14
    color: Theme.alpha(Theme.surfaceVariantColor, 40)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 40)

    Column {
        id: column
        x: 4
        y: 4
        width: Math.max(0, card.width - 8)
        Repeater {
            model: card.rows
            Item {
                id: entry
                required property int index
                required property var modelData
                readonly property bool hasAction: modelData.action !== ""
                readonly property bool stacked: modelData.stacked === true
                readonly property real inner: Math.max(0, width - 20)
                readonly property real half: Math.max(0, (inner - 12) / 2)
                width: column.width
                height: (stacked ? label.height + 4 + value.height : Math.max(label.height, value.height)) + 20
                         + divider.height

                Rectangle {
                    id: divider
                    objectName: "cardDivider"
                    visible: entry.index > 0
                    width: parent.width
                    height: visible ? 1 : 0
                    color: Theme.alpha(Theme.outlineVariantColor, 50)
                }
                AppText {
                    id: label
                    x: 10
                    y: divider.height + 10
                    width: entry.stacked ? entry.inner : entry.half
                    textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                    text: entry.modelData.label + " :"
                    wrapMode: Text.Wrap
                }
                Item {
                    id: value
                    x: entry.stacked ? 10 : 10 + entry.half + 12
                    y: entry.stacked ? label.y + label.height + 4 : label.y
                    width: entry.stacked ? entry.inner : entry.half
                    height: entry.hasAction ? valueButton.implicitHeight : valueText.implicitHeight
                    AppText {
                        id: valueText
                        objectName: "cardValue"
                        visible: !entry.hasAction
                        width: parent.width
                        horizontalAlignment: entry.stacked ? Text.AlignLeft : Text.AlignRight
                        textStyle: Theme.bodyMediumStyle
                        font.family: entry.modelData.mono ? "DejaVu Sans Mono" : Theme.fontFamily
                        text: entry.modelData.value
                        wrapMode: Text.WrapAnywhere
                    }
                    T.AbstractButton {
                        id: valueButton
                        objectName: "cardAction"
                        visible: entry.hasAction
                        width: parent.width
                        padding: 0
                        hoverEnabled: true
                        implicitHeight: contentItem.implicitHeight
                        contentItem: AppText {
                            horizontalAlignment: entry.stacked ? Text.AlignLeft : Text.AlignRight
                            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.primaryColor)
                            font.family: entry.modelData.mono ? "DejaVu Sans Mono" : Theme.fontFamily
                            text: entry.modelData.value
                            wrapMode: Text.WrapAnywhere
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onClicked: NoticePages.runAction(entry.modelData.action, entry.modelData.actionArg)
                    }
                }
            }
        }
    }
}
