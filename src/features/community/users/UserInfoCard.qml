import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A card of the user page's desktop layout: a thin border, the title in
// bold with its subtitle below, an optional link at the right of the title
// (`actionLabel`, actionClicked), then the content (the card's children).
Rectangle {
    id: card
    property string title
    property string subtitle
    property string actionLabel
    default property alias content: body.data
    signal actionClicked()

    implicitHeight: column.implicitHeight + 40
    radius: 18
    color: Theme.cardColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 40)

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: card.width - 40
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    Layout.fillWidth: true
                    text: card.title
                    elide: Text.ElideRight
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                }
                AppText {
                    Layout.fillWidth: true
                    text: card.subtitle
                    wrapMode: Text.Wrap
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
            Tappable {
                id: action
                objectName: "userCardAction"
                visible: card.actionLabel !== ""
                Layout.alignment: Qt.AlignTop
                implicitWidth: actionText.implicitWidth + 16
                implicitHeight: 32
                onClicked: card.actionClicked()
                InkOverlay { button: action }
                AppText {
                    id: actionText
                    anchors.centerIn: parent
                    text: card.actionLabel
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                }
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
    }
}
