import QtQuick
import Quorvi.Ui

// A small status pill of the login page: a dot and a label in one tone on
// a faint fill of it.
Rectangle {
    id: chip
    property alias text: label.text
    property color tone: Theme.components.login.statusGreen

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 26
    radius: 13
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: chip.tone
        }
        AppText {
            id: label
            textStyle: Theme.labelSmallStyle.withWeight(600).withColor(chip.tone)
        }
    }
}
