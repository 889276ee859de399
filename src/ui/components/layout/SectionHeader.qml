import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The header of a form section: a title with an optional control at its
// end, and an optional description under it.
Item {
    id: header
    property string title
    property string description
    property bool bold: false
    property Component trailing

    implicitWidth: titleText.implicitWidth + trailingLoader.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: Math.max(titleText.height, trailingLoader.height)
            AppText {
                id: titleText
                width: parent.width - trailingLoader.width
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.titleLargeStyle.withColor(Theme.onSurfaceVariantColor)
                               .withWeight(header.bold ? 700 : Theme.titleLargeStyle.weight)
                text: header.title
                wrapMode: Text.Wrap
            }
            Loader {
                id: trailingLoader
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: header.trailing
            }
        }
        Item { visible: header.description !== ""; width: 1; height: 10 }
        AppText {
            width: parent.width
            visible: header.description !== ""
            textStyle: Theme.bodyMediumStyle
            text: header.description
            wrapMode: Text.Wrap
        }
    }
}
