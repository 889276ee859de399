import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// A filled button that, while `busy`, shows a small white progress ring in
// place of its label and takes no presses.
Button {
    id: button
    property bool busy: false
    property string label

    enabled: !busy
    text: busy ? "" : label

    ProgressRing {
        anchors.centerIn: parent
        width: 20
        height: 20
        strokeWidth: 2.2
        color: Theme.components.settings.onFilledButton
        visible: button.busy
    }
}
