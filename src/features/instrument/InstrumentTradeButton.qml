import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The trade button of the instrument page ("marketPage_trans"): filled in
// the primary colour, dimmed and inert while disabled.
T.AbstractButton {
    id: button
    objectName: "tradeButton"
    implicitHeight: 52
    hoverEnabled: true
    text: qsTrId("marketPage_trans")
    background: Rectangle {
        radius: 18
        color: button.enabled ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 12)
        InkOverlay { tint: Theme.onPrimaryColor; hovered: button.hovered; pressed: button.pressed; radius: 18 }
    }
    contentItem: AppText {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: button.text
        textStyle: Theme.titleSmallStyle.withWeight(800).withColor(button.enabled ? Theme.onPrimaryColor
                                                                                  : Theme.alpha(Theme.onSurfaceColor, 40))
    }
}
