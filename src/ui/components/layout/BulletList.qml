import QtQuick
import QtQuick.Layouts

// Components as a bulleted column: one row per component of `items`.
ColumnLayout {
    id: list
    property list<Component> items
    spacing: 0

    Repeater {
        model: list.items.length
        BulletRow {
            Layout.fillWidth: true
            required property int index
            Loader { sourceComponent: list.items[index] }
        }
    }
}
