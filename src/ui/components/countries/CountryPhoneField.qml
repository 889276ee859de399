import QtQuick
import Quorvi.Ui

// The account input of the sign-in, registration, recovery and account
// change forms: an e-mail field or, for mode Mobile, a phone number field
// with its country (the phone field's copy of the country table, named in
// the app's language).
Item {
    id: root
    property int mode: ChoiceLabels.Email
    property string initialIsoCode
    property string emailLabel
    property string phoneLabel
    property string invalidNumberText
    // Language of the country names; the app locale's language.
    property string languageCode: Qt.locale().name.split("_")[0]
    property var emailValidator: null
    property var phoneValidator: null

    signal emailChanged(string text)
    signal emailSaved(string text)
    signal phoneChanged(var value)
    signal phoneSaved(var value)
    signal countryChanged(var country)

    readonly property Item field: loader.item as Item
    function validate() { return loader.item ? loader.item.validate() : false }
    function save() { if (loader.item) loader.item.save() }

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: parent.width
        sourceComponent: root.mode === ChoiceLabels.Mobile ? phone : email
    }

    Component {
        id: email
        FormTextField {
            label: root.emailLabel
            validator: root.emailValidator
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            onTextEdited: (text) => root.emailChanged(text)
            onSaved: (text) => root.emailSaved(text)
        }
    }
    Component {
        id: phone
        PhoneNumberField {
            label: root.phoneLabel
            table: CountryTables.PhoneField
            initialIsoCode: root.initialIsoCode
            languageCode: root.languageCode
            invalidNumberText: root.invalidNumberText
            phoneValidator: root.phoneValidator
            onPhoneChanged: (value) => root.phoneChanged(value)
            onPhoneSaved: (value) => root.phoneSaved(value)
            onCountryChanged: (country) => root.countryChanged(country)
        }
    }
}
