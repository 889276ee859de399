import QtQuick
import Quorvi.Ui

// A page for the route tests: shows its route and the argument "label".
Item {
    property var routeArguments: ({})
    objectName: "routeTestPage"

    AppText {
        anchors.centerIn: parent
        textStyle: Theme.headlineMediumStyle
        text: "Route page " + (routeArguments.label || "")
    }
}
