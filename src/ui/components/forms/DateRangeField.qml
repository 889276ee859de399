import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A start and an end date field that pick a range together from a
// calendar. `initialRange` (null or {start, end}) is the range at start;
// every answer of the calendar becomes the range and is reported through
// changed(range): a cancelled calendar reports null and empties the fields,
// as does the clear button.
ColumnLayout {
    id: root
    property var initialRange: null
    readonly property var range: current.range
    signal changed(var range)

    spacing: DesignSize.byHeight(10)

    DateRangeSelection { id: current }
    Component.onCompleted: current.range = initialRange

    function openPicker() {
        picker.openWith(current.complete ? current.range : initialRange)
    }

    FormTextField {
        Layout.fillWidth: true
        label: qsTrId("DateForm_start")
        hint: qsTrId("DateForm_dmy")
        alwaysFloatLabel: true
        readOnly: true
        text: current.startText
        onClicked: root.openPicker()
        trailing: Component {
            Tappable {
                id: clear
                implicitWidth: 36
                implicitHeight: 36
                onClicked: {
                    current.clear()
                    root.changed(null)
                }
                Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; InkOverlay { button: clear } }
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.clear; size: 20; color: Theme.onSurfaceVariantColor }
            }
        }
    }
    FormTextField {
        Layout.fillWidth: true
        label: qsTrId("DateForm_end")
        hint: qsTrId("DateForm_dmy")
        alwaysFloatLabel: true
        readOnly: true
        text: current.endText
        onClicked: root.openPicker()
    }

    DateRangePicker {
        id: picker
        onFinished: (range) => {
            current.range = range
            root.changed(current.range === undefined ? null : current.range)
        }
    }
}
