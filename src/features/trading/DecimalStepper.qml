import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// A number field between a minus and a plus button. The buttons move the
// value by `step` within `minimum` and `maximum` ("" = unbounded), written
// with `digits` fraction digits; typing reports the text as entered. The
// value itself belongs to the caller: bind `value`, handle edited().
Item {
    id: stepper
    property string value: "0"
    property string step: "1"
    property string minimum: "0"
    property string maximum: ""
    property int digits: 0
    // Whole-unit fields (digits 0) refuse the point key, unless the caller
    // reads the text itself and says what a fraction means (acceptsPoint).
    property bool acceptsPoint: digits > 0
    property string message
    property bool enabled: true
    signal edited(string value)
    signal tapped()

    implicitWidth: 220
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 4
        Rectangle {
            width: parent.width
            height: 40
            radius: 12
            color: Theme.alpha(Theme.surfaceVariantColor, 26)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 30)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 2
                StepButton {
                    objectName: "stepperMinus"
                    glyph: TradeGlyphs.minus
                    onClicked: stepper.move(-1)
                }
                TextField {
                    id: field
                    objectName: "stepperField"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    topPadding: 0
                    bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: TextInput.AlignHCenter
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validator: RegularExpressionValidator {
                        regularExpression: stepper.acceptsPoint ? /^\d*([.]\d*)?$/ : /^\d*$/
                    }
                    background: null
                    readOnly: !stepper.enabled
                    text: stepper.value
                    onTextEdited: stepper.edited(text)
                    onActiveFocusChanged: if (activeFocus) stepper.tapped()
                    Binding on text {
                        when: !field.activeFocus
                        value: stepper.value
                        restoreMode: Binding.RestoreNone
                    }
                }
                StepButton {
                    objectName: "stepperPlus"
                    glyph: TradeGlyphs.plus
                    onClicked: stepper.move(1)
                }
            }
        }
        AppText {
            visible: stepper.message.length > 0
            width: parent.width
            text: stepper.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        }
    }

    function move(direction) {
        stepper.tapped()
        if (!stepper.enabled)
            return
        const next = OrderSteps.stepValue(field.text, stepper.step, direction, stepper.minimum, stepper.maximum, stepper.digits)
        field.text = next
        stepper.edited(next)
    }

    component StepButton: AbstractButton {
        property string glyph
        implicitWidth: 32
        implicitHeight: 32
        background: Rectangle {
            radius: 10
            color: parent.pressed ? Theme.alpha(Theme.onSurfaceColor, 12) : "transparent"
        }
        contentItem: AppIcon {
            glyph: parent.glyph
            size: 18
            color: Theme.onSurfaceColor
        }
    }
}
