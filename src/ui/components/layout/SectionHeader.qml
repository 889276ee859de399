import QtQuick
import QtQuick.Layouts
import Quorvi

// The header of a form section: a title with an optional control at its
// end, and an optional description under it.
ColumnLayout {
    id: header
    property string title
    property string description
    property bool bold: false
    property Component trailing

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withColor(Theme.onSurfaceVariantColor)
                           .withWeight(header.bold ? 700 : Theme.titleLargeStyle.weight)
            text: header.title
            wrapMode: Text.Wrap
        }
        Loader { sourceComponent: header.trailing; Layout.alignment: Qt.AlignVCenter }
    }
    Item { visible: header.description !== ""; implicitHeight: 10 }
    AppText {
        Layout.fillWidth: true
        visible: header.description !== ""
        textStyle: Theme.bodyMediumStyle
        text: header.description
        wrapMode: Text.Wrap
    }
}
