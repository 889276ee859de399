import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The last step of the bank card binding: the account holder's details.
// Next validates the three fields (blanks are no value) and binds the
// picked bank; while the binding runs the button is busy and a second
// press sends nothing. A field's message goes when the field is edited. A
// binding without an answer locks the form until the account is read again.
BindingStepFrame {
    id: page
    objectName: "bankBindingFormPage"
    heading: ""

    property BankSearchController controller: WalletNavigation.bankSearchController()

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.titleMediumStyle.withWeight(700)
        text: qsTrId("walletPage_bankFromTip")
        wrapMode: Text.Wrap
    }
    Row {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: ["visa", "jbc", "master", "bankChina", "usCard"]
            delegate: Image {
                required property string modelData
                width: 48
                height: 30
                source: "qrc:/assets/images/bank/" + modelData + ".svg"
                sourceSize: Qt.size(96, 60)
                fillMode: Image.PreserveAspectFit
            }
        }
    }

    component HolderField: ColumnLayout {
        id: field
        property alias label: input.label
        property string value
        property string error
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 4
        FormTextField {
            id: input
            Layout.fillWidth: true
            text: field.value
            onTextEdited: (text) => field.edited(text)
        }
        AppText {
            Layout.fillWidth: true
            visible: text !== ""
            textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
            text: field.error
        }
    }

    HolderField {
        objectName: "holderNameField"
        label: qsTrId("walletPage_holderName")
        value: page.controller ? page.controller.holderName : ""
        error: page.controller ? page.controller.holderNameError : ""
        onEdited: (text) => { if (page.controller) page.controller.holderName = text }
    }
    HolderField {
        objectName: "bankAccountField"
        label: qsTrId("walletPage_bankAccount")
        value: page.controller ? page.controller.bankAccount : ""
        error: page.controller ? page.controller.bankAccountError : ""
        onEdited: (text) => { if (page.controller) page.controller.bankAccount = text }
    }
    HolderField {
        objectName: "holderAddressField"
        label: qsTrId("walletPage_holderAddress")
        value: page.controller ? page.controller.holderAddress : ""
        error: page.controller ? page.controller.holderAddressError : ""
        onEdited: (text) => { if (page.controller) page.controller.holderAddress = text }
    }

    OutcomeUnknownNotice {
        guard: page.controller ? page.controller.guard : null
        tip: qsTrId("walletPage_bindOutcomeUnknownTip")
    }
    PillButton {
        objectName: "bindNext"
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        Layout.topMargin: 6
        label: qsTrId("Next")
        busy: page.controller ? page.controller.binding : false
        enabled: page.controller ? !page.controller.guard.locked : false
        onClicked: page.controller.submit()
    }
}
