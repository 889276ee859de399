import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A filled button of the chat pages in the primary colour, with an
// optional glyph. While busy it shows a spinner and takes no press (one
// request per press).
Tappable {
    id: button
    property string label
    property string glyph
    property bool busy: false

    enabled: !busy
    implicitWidth: row.implicitWidth + 32
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.primaryColor
        opacity: button.busy ? 0.7 : 1
        InkOverlay { button: button; tint: Theme.onPrimaryColor }
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        BusyIndicator {
            objectName: "buttonBusy"
            visible: button.busy
            running: button.busy
            implicitWidth: 18
            implicitHeight: 18
        }
        AppIcon {
            visible: button.glyph !== "" && !button.busy
            glyph: button.glyph
            size: 18
            color: Theme.onPrimaryColor
        }
        AppText {
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
            text: button.label
        }
    }
}
