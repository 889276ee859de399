import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The main call to action: a deep-ink pill with a gold label, at least 42
// high, full width in a layout. While `busy` it shows a gold spinner in
// place of the label and stays pressable.
T.AbstractButton {
    id: control
    property string label
    property bool busy: false

    text: label
    Layout.fillWidth: true
    implicitWidth: (busy ? 18 : labelText.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(42, Math.max(labelText.implicitHeight, 18) + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    hoverEnabled: true

    background: Item {
        BoxShadow { target: pill; color: "#26000000"; offsetY: 1; blur: 3 }
        Rectangle {
            id: pill
            anchors.fill: parent
            radius: height / 2
            color: Theme.appDeepInkColor
            InkOverlay { button: control; tint: Theme.appGoldColor }
        }
    }
    contentItem: Item {
        implicitWidth: control.busy ? 18 : labelText.implicitWidth
        implicitHeight: control.busy ? 18 : labelText.implicitHeight
        AppText {
            id: labelText
            anchors.fill: parent
            visible: !control.busy
            textStyle: Theme.labelMediumStyle.withSize(13).withColor(Theme.appGoldColor)
            text: control.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        ProgressRing {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: control.busy
            color: Theme.appGoldColor
        }
    }
}
