import QtQuick
import Quorvi.Ui
import Quorvi.MarketCalendar

// A company's logo in a 42 x 42 rounded box, scaled to cover it; the
// company icon while there is none or it may not or cannot be loaded
// (ServerPicture: https, http on the development host only).
Rectangle {
    id: logo
    property string source
    readonly property bool shown: picture.status === ServerPicture.Ready

    implicitWidth: 42
    implicitHeight: 42
    radius: 12
    color: Theme.alpha(Theme.onSurfaceColor, 6)
    clip: true

    ServerPicture {
        id: picture
        anchors.fill: parent
        address: logo.source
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
