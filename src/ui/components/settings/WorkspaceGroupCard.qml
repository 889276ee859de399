import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A full-width group of a desktop workspace page: title, subtitle, content.
Rectangle {
    id: card
    property string title
    property string subtitle
    property Component child

    implicitWidth: column.implicitWidth + 40
    implicitHeight: column.implicitHeight + 40
    color: Theme.alpha(Theme.appCanvasColor, 34)
    radius: 28
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 0
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
            text: card.title
            // A long title in a narrow column takes a second line before it is cut.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { implicitHeight: 6 }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
            text: card.subtitle
            wrapMode: Text.Wrap
        }
        Item { implicitHeight: 16 }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: card.child
        }
    }
}
