import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A compact settings page: the top bar over a scrolling column that holds
// the page's content (its children), 12 (w) from the sides.
Rectangle {
    id: scaffold
    property string title
    property Component titleItem
    default property alias content: column.data
    readonly property alias flickable: scroller

    color: Theme.scaffoldBackground

    SettingsAppBar {
        id: bar
        width: parent.width
        title: scaffold.title
        titleItem: scaffold.titleItem
    }
    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: DesignSize.byWidth(12)
            y: 8
            width: scroller.width - 2 * x
            spacing: 16
        }
    }
}
