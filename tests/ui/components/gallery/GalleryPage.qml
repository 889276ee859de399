import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A gallery page: its children in a scrolling column on the route background.
GradientBackground {
    id: page
    default property alias items: column.data
    property string title

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 24
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        ColumnLayout {
            id: column
            width: flick.width
            spacing: 16
            AppText { textStyle: Theme.titleSmallStyle; text: page.title; visible: page.title !== "" }
        }
    }
}
