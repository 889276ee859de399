import QtQuick
import Quorvi.Auth

// Wraps an element in a tap target without a look of its own: five taps,
// each within 2 s of the previous one, open the developer mode. Fewer have
// no visible effect. Each build of the gate counts for itself.
Item {
    id: gate

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    DeveloperGateTaps { id: taps }

    Item {
        id: holder
        anchors.fill: parent
    }
    MouseArea {
        anchors.fill: parent
        onClicked: taps.tap()
    }
}
