import QtQuick
import QtQuick.Controls

// A switch that shows a value it does not own: a press only asks for the
// change (flipRequested); the value comes back from its owner.
Switch {
    id: control
    property bool value: false
    signal flipRequested()

    // No room around the track: the row spaces it.
    padding: 0
    checkable: false
    checked: value
    onClicked: control.flipRequested()
}
