import QtQuick
import Quorvi.Ui

// A status line: the dimmed label taking the free width, 12 units, the bold value.
Row {
    id: row
    property string label
    property string value
    spacing: 12
    AppText {
        width: row.width - valueText.width - row.spacing
        text: row.label
        elide: Text.ElideRight
        textStyle: Theme.bodyMediumStyle.withColor(HomeStyle.dimText)
    }
    AppText {
        id: valueText
        objectName: "statusValue"
        text: row.value
        textStyle: Theme.bodyMediumStyle.withWeight(700)
    }
}
