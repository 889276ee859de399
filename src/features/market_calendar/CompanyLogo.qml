import QtQuick
import Quorvi.Ui
import Quorvi.MarketCalendar

// A company's logo in a 42 x 42 rounded box, scaled to cover it; the
// company icon while there is none or it cannot be loaded. The address has
// passed the logo rule (https, http on the development host only).
Rectangle {
    id: logo
    property string source
    readonly property bool shown: picture.status === Image.Ready

    implicitWidth: 42
    implicitHeight: 42
    radius: 12
    color: Theme.alpha(Theme.onSurfaceColor, 6)
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        source: logo.source
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(84, 84)
        asynchronous: true
        visible: logo.shown
    }
    AppIcon {
        objectName: "companyIcon"
        anchors.centerIn: parent
        visible: !logo.shown
        glyph: CalendarStyle.company
        size: 22
        color: Theme.onSurfaceVariantColor
    }
}
