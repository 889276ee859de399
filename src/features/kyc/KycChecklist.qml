import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// What a KYC step asks for, one dotted line per translation key.
Column {
    id: list
    property var keys: []
    property color textColor: Theme.onSurfaceColor
    property color dotColor: Theme.primaryColor
    spacing: 8

    Repeater {
        model: list.keys
        Item {
            id: entry
            required property string modelData
            width: list.width
            height: line.height
            Rectangle {
                y: line.height > 0 ? Math.min(line.height, line.font.pixelSize * 1.4) / 2 - 3 : 0
                width: 6
                height: 6
                radius: 3
                color: list.dotColor
            }
            AppText {
                id: line
                x: 16
                width: parent.width - 16
                textStyle: Theme.bodyMediumStyle.withColor(list.textColor)
                text: qsTrId(entry.modelData)
                wrapMode: Text.Wrap
            }
        }
    }
}
