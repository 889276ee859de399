import QtQuick
import Quorvi.Ui

// Stands in for a page of another part inside the home frame or on top of it.
Item {
    id: page
    objectName: "sectionTestPage"
    // What the compact frame gives for its tab bar.
    property real bottomClearance: 0
    property bool tradingForm: false
    property bool embedded: false
    property bool dialogForm: false
    // What the frame gives the in-app web page.
    property string url
    property bool withSession: false
    property bool allowExternal: true

    implicitHeight: 240

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 14
        color: Theme.alpha(Theme.primaryColor, 10)
        border.width: 1
        border.color: Theme.alpha(Theme.primaryColor, 30)
    }
    // A scrolling list with room for the tab bar below its last row.
    ListView {
        objectName: "sectionTestRows"
        anchors.fill: parent
        bottomMargin: page.bottomClearance
        clip: true
        model: 30
        delegate: Item {
            required property int index
            objectName: "sectionTestRow" + index
            width: ListView.view.width
            height: 48
        }
    }
    AppText {
        anchors.centerIn: parent
        textStyle: Theme.titleMediumStyle
        text: "Section page" + (tradingForm ? " (trading form)" : "") + (embedded ? " (embedded)" : "")
    }
}
