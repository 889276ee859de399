import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The button of a KYC step: amber with a dark brown label while enabled,
// grey while disabled.
T.Button {
    id: control
    property string label

    text: label
    implicitHeight: 44
    implicitWidth: 240
    hoverEnabled: true

    background: Rectangle {
        radius: height / 2
        readonly property var deco: Theme.components.verificationStep
        color: control.enabled ? (control.pressed ? Qt.darker(deco.accent, 1.08) : deco.accent) : deco.disabledBackground
        InkOverlay { button: control }
    }
    contentItem: AppText {
        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(control.enabled ? Theme.components.verificationStep.onAccent
                                                                         : Theme.components.verificationStep.disabledForeground)
        text: control.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
