import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A mobile number input with its country: the country button (flag and
// dial code, opening a searchable country dialog) before the digits. The
// text is checked against the selected country's number length; the owner
// receives a phoneValue {isoCode, dialPrefix, number} on every change
// (phoneChanged) and on save (phoneSaved). `phoneValidator`, when given, is
// called with the value on every change; what the field shows under itself
// is its own check.
FormTextField {
    id: field
    property alias table: phoneState.table
    property alias initialIsoCode: phoneState.initialIsoCode
    property string languageCode: "en"
    property string invalidNumberText
    property var phoneValidator: null
    // The selected country (isoCode, flag, dialPrefix, min/maxLength).
    readonly property PhoneNumberFieldState countryState: phoneState

    signal phoneChanged(var value)
    signal phoneSaved(var value)
    signal countryChanged(var country)

    function phoneValue() { return phoneState.value(text) }

    PhoneNumberFieldState {
        id: phoneState
        // The length limit follows the selected country at once.
        onSelectionChanged: field.checkRevision++
    }

    maximumLength: phoneState.maxLength
    inputMethodHints: Qt.ImhDialableCharactersOnly
    horizontalAlignment: TextInput.AlignLeft
    validator: (value) => {
        switch (phoneState.check(value)) {
        case PhoneNumberFieldState.Valid: return ""
        case PhoneNumberFieldState.InvalidLength: return field.invalidNumberText
        default: return qsTrId("errorTip_required")
        }
    }
    onTextEdited: (value) => {
        const v = phoneState.value(value)
        if (typeof phoneValidator === "function")
            phoneValidator(v)
        phoneChanged(v)
    }
    onSaved: (value) => phoneSaved(phoneState.value(value))

    leading: Component {
        Tappable {
            id: countryButton
            implicitWidth: buttonRow.implicitWidth
            implicitHeight: 40
            onClicked: dialog.open()
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "transparent"
                InkOverlay { button: countryButton }
            }
            RowLayout {
                id: buttonRow
                anchors.fill: parent
                spacing: 0
                Item { implicitWidth: 4 }
                AppIcon { glyph: Glyphs.arrowDropDown; size: 20; color: Theme.onSurfaceVariantColor }
                Item { implicitWidth: 4 }
                Text {
                    textFormat: Text.PlainText
                    font.family: Theme.emojiFontFamily
                    font.pixelSize: 18
                    text: phoneState.flag
                }
                Item { implicitWidth: 8 }
                AppText {
                    // Long dial codes shrink to fit the button.
                    Layout.maximumWidth: 56
                    textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                    text: phoneState.dialPrefix
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
                Item { implicitWidth: 8 }
            }
        }
    }

    CountrySearchDialog {
        id: dialog
        table: phoneState.table
        languageCode: field.languageCode
        selectedIsoCode: phoneState.isoCode
        onPicked: (isoCode) => {
            if (phoneState.pick(isoCode))
                field.countryChanged(phoneState.selectedEntry())
        }
    }
}
