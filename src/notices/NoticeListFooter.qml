import QtQuick
import Quorvi.Ui

// The item after the last notice: "BottomEnd" once the list is complete,
// nothing otherwise.
Item {
    id: footer
    property bool noMore: false
    implicitHeight: noMore ? 48 : 12
    AppText {
        objectName: "bottomEnd"
        anchors.centerIn: parent
        visible: footer.noMore
        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
        text: qsTrId("BottomEnd")
    }
}
