import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// What an account lacks before a guarded area opens: the tip (none when
// empty) above a full-width button whose press emits triggered().
ColumnLayout {
    id: card
    property string tip
    property string buttonLabel
    signal triggered()

    spacing: DesignSize.byHeight(12)

    AppText {
        objectName: "gateTip"
        Layout.fillWidth: true
        visible: card.tip !== ""
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor).withLineHeight(1.4)
        text: card.tip
        wrapMode: Text.Wrap
    }
    FilledPillButton {
        objectName: "gateButton"
        Layout.fillWidth: true
        label: card.buttonLabel
        onClicked: card.triggered()
    }
}
