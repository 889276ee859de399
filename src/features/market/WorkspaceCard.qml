import QtQuick
import Quorvi.Ui

// A full-width rounded panel (radius 20, padding 14) with a bold title,
// 10 units and its content.
Rectangle {
    id: card
    property string title
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 28
    radius: 20
    color: Theme.alpha(Theme.surfaceColor, 80)
    border.width: 1
    border.color: HomeStyle.panelBorder

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10
        AppText {
            width: parent.width
            text: card.title
            textStyle: Theme.titleSmallStyle.withWeight(700)
        }
        Item {
            id: body
            width: parent.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
