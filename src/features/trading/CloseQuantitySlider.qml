import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// The close sheet's quantity: a stepper (1 .. the position's units) over a
// slider of the share to close; both write to the form.
ColumnLayout {
    id: control
    required property ClosePositionForm form
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        AppIcon {
            glyph: "\ue242" // format_list_numbered
            size: 24
            color: Theme.onSurfaceVariantColor
        }
        AppText {
            Layout.fillWidth: true
            text: qsTrId("quantity")
            textStyle: Theme.bodyLargeStyle.withWeight(600)
        }
        DecimalStepper {
            objectName: "closeQuantityStepper"
            Layout.preferredWidth: 200
            value: String(control.form.quantity)
            minimum: String(Math.min(1, control.form.maximum))
            maximum: String(control.form.maximum)
            step: "1"
            digits: 0
            onEdited: (text) => {
                const v = parseInt(text)
                if (!isNaN(v))
                    control.form.quantity = v
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.components.trading.sliderRule
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AppText {
            text: qsTrId("min") + "\uff1a1"
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
        Slider {
            objectName: "closeQuantitySlider"
            Layout.fillWidth: true
            from: 0
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: control.form.percentage
            enabled: !control.form.singleUnit
            onMoved: control.form.setPercentage(value)
            ToolTip.visible: pressed
            ToolTip.text: String(control.form.quantity)
        }
        AppText {
            text: qsTrId("max") + "\uff1a" + control.form.maximum
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
    }
}
