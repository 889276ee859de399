import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A caption over a full-width PillButton, in a column that takes the
// full height it is given.
ColumnLayout {
    id: root
    property string caption
    property string label
    signal clicked()

    spacing: DesignSize.byHeight(8)

    AppText {
        Layout.alignment: Qt.AlignHCenter
        textStyle: Theme.bodySmallStyle
        text: root.caption
    }
    PillButton {
        Layout.fillWidth: true
        label: root.label
        onClicked: root.clicked()
    }
    Item { Layout.fillHeight: true }
}
