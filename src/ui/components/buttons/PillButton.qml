import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The main call to action: a deep-ink pill with a gold label (gold with a
// deep-ink label in the dark theme, Theme.components.pillButton), at least
// 42 high, full width in a layout. While `busy` it shows a spinner in the
// label's colour in place of the label and stays pressable.
T.AbstractButton {
    id: control
    property string label
    property bool busy: false

    text: label
    Layout.fillWidth: true
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(42, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    hoverEnabled: true

    // The pill with its shadow, and the label with the spinner: types of
    // their own, since an id inside background or contentItem would build
    // these defaults even where a user of the button gives its own.
    component Pill: Item {
        id: pillBox
        property Item button
        BoxShadow { target: pill; color: Theme.components.shadow.pill; offsetY: 1; blur: 3 }
        Rectangle {
            id: pill
            anchors.fill: parent
            radius: height / 2
            color: Theme.components.pillButton.fill
            InkOverlay { button: pillBox.button; tint: Theme.components.pillButton.ink }
        }
    }
    component PillLabel: Item {
        id: labelBox
        property string text
        property bool busy
        implicitWidth: busy ? 18 : labelText.implicitWidth
        implicitHeight: Math.max(labelText.implicitHeight, 18)
        AppText {
            id: labelText
            anchors.fill: parent
            visible: !labelBox.busy
            textStyle: Theme.labelMediumStyle.withSize(13).withColor(Theme.components.pillButton.label)
            text: labelBox.text
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        ProgressRing {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: labelBox.busy
            color: Theme.components.pillButton.label
        }
    }
    background: Pill { button: control }
    contentItem: PillLabel { text: control.label; busy: control.busy }
}
