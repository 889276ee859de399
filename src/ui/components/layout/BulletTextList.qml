import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// Texts as a bulleted column.
ColumnLayout {
    id: list
    property var items: []
    spacing: 0

    Repeater {
        model: list.items
        BulletRow {
            id: bullet
            Layout.fillWidth: true
            required property string modelData
            AppText {
                textStyle: Theme.bodyMediumStyle
                text: bullet.modelData
                wrapMode: Text.Wrap
            }
        }
    }
}
