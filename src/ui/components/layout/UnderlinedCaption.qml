import QtQuick
import Quorvi.Ui

// A caption on a 2-px line (the balance caption under the animated balance).
Item {
    id: root
    property string text
    property appTextStyle style: Theme.bodyMediumStyle
    property color lineColor: Theme.components.underlinedCaption.line

    implicitWidth: caption.implicitWidth
    implicitHeight: DesignSize.byHeight(ScreenAdapter.pickByScreenWidth(40, 60))

    AppText {
        id: caption
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        textStyle: root.style
        text: root.text
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: root.lineColor
    }
}
