import QtQuick
import Quorvi.Ui

// A page pushed by its owner (not a route) for the route tests: it gets its
// properties as it is built and closes itself as a page's back button does.
Item {
    objectName: "pushedTestPage"
    property string label

    Item {
        id: backButton
        objectName: "backButton"
    }
    function back() { return AppNavigator.closePage(backButton) }

    AppText {
        anchors.centerIn: parent
        textStyle: Theme.headlineMediumStyle
        text: "Pushed page " + parent.label
    }
}
