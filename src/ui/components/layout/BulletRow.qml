import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One row of a bulleted list: a small dot, then the row's child taking the
// rest of the width.
RowLayout {
    id: row
    default property alias content: holder.data
    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 9
        Layout.rightMargin: 9
        implicitWidth: 3
        implicitHeight: 3
        radius: 1.5
        color: Theme.onSurfaceVariantColor
    }
    Item {
        id: holder
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].width = Qt.binding(() => holder.width)
        }
    }
}
