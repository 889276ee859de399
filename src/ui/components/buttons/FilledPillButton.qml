import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// A pill-shaped raised button in a colour of the caller's (a primary
// "Submit" of desktop forms). It takes the full width a layout offers and
// is at least 40 high. Never disables itself; a press emits clicked().
T.AbstractButton {
    id: control
    property string label
    property color color: Theme.primaryColor

    text: label
    Layout.fillWidth: true
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(40, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    hoverEnabled: true

    // The pill and its shadow, a type of its own: an id inside background
    // would build this default even where a user of the button gives one.
    component Pill: Item {
        id: pillBox
        property Item button
        property color fill
        BoxShadow { target: pill; color: Theme.components.shadow.pill; offsetY: 1; blur: 3 }
        Rectangle {
            id: pill
            anchors.fill: parent
            radius: height / 2
            color: pillBox.fill
            border.width: 1
            border.color: "transparent"
            InkOverlay { button: pillBox.button; tint: Theme.onPrimaryColor }
        }
    }
    background: Pill { button: control; fill: control.color }
    contentItem: AppText {
        textStyle: Theme.labelSmallStyle.withWeight(500).withSize(13).withColor(Theme.onPrimaryColor)
        text: control.label
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
