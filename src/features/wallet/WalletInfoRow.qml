import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// One label and value row of the wallet's detail cards; the value is shown
// as plain text (it may come from the server) and takes the rest of the
// width, wrapping when it is long.
Item {
    id: row
    property string label
    property string value

    Layout.fillWidth: true
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    AppText {
        id: labelText
        anchors.left: parent.left
        anchors.top: parent.top
        width: Math.min(Math.ceil(labelMetrics.advanceWidth) + 1, row.width * 0.62)
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
        text: row.label
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignTop
    }
    TextMetrics {
        id: labelMetrics
        font: labelText.font
        text: row.label
    }
    AppText {
        id: valueText
        anchors.right: parent.right
        anchors.top: parent.top
        width: Math.max(0, row.width - labelText.width - 12)
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignTop
        textFormat: Text.PlainText
        textStyle: Theme.bodyMediumStyle.withWeight(700)
        text: row.value
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }
}
