import QtQuick
import Quorvi.Ui

// A page for the route tests that takes its controller from its own
// opening, as route pages do, and shows the controller's label.
Item {
    id: page
    objectName: "controllerTestPage"
    property string label
    readonly property QtObject controller: AppNavigator.controllerOf(page)

    AppText {
        anchors.centerIn: parent
        textStyle: Theme.headlineMediumStyle
        text: "Controller " + (page.controller ? page.controller.objectName : "none")
    }
}
