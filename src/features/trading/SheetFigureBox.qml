import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

Rectangle {
    id: box
    property string label
    property string value
    property color tint
    property bool alignRight: false
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: boxColumn.implicitHeight + 2 * 16
    radius: 18
    color: Theme.alpha(Theme.surfaceVariantColor, 18)
    Column {
        id: boxColumn
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 6
        AppText {
            width: parent.width
            text: box.label
            elide: Text.ElideRight
            horizontalAlignment: box.alignRight ? Text.AlignRight : Text.AlignLeft
            textStyle: Theme.labelMediumStyle.withWeight(600).withColor(box.tint)
        }
        AppText {
            width: parent.width
            text: box.value
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: box.alignRight ? Text.AlignRight : Text.AlignLeft
            textStyle: Theme.titleSmallStyle.withWeight(700)
        }
    }
}
