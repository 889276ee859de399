import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Forms"
    PasswordInput { Layout.fillWidth: true; label: "Password"; text: "secret"; obscure: true }
    PasswordInput {
        Layout.fillWidth: true; label: "Password"; text: "abc"; obscure: false
        validator: (t) => t.length < 8 ? "At least 8 characters, with a letter and a digit" : ""
        Component.onCompleted: validate()
    }
    CountryPhoneField { Layout.fillWidth: true; mode: ChoiceLabels.Email; emailLabel: qsTrId("login_loginPage_email") }
    CountryPhoneField {
        id: phone
        Layout.fillWidth: true
        mode: ChoiceLabels.Mobile
        phoneLabel: qsTrId("login_loginPage_phone")
        initialIsoCode: "JP"
        invalidNumberText: qsTrId("errorTip_mobileFormat")
        Component.onCompleted: { field.text = "090123"; field.validate() }
    }
    DateRangeField {
        Layout.fillWidth: true
        initialRange: ({ start: new Date(2024, 2, 5), end: new Date(2024, 2, 9) })
    }
    FilterDropdown {
        Layout.fillWidth: true
        label: qsTrId("tradeOrder_historySearch_isBuy")
        options: [{ value: 1, label: "buy" }, { value: 0, label: "sell" }]
    }
    CoinTypeToggle { width: 208; selected: ChoiceLabels.Usdt }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        LoginTypeToggle { flags: [true, false] }
        LoginTypeToggle { flags: [false, true]; segmentWidth: 86 }
        LoginTypeToggle { flags: [false, false] }
    }
    RowLayout {
        Layout.fillWidth: true
        EmptyStateView { Layout.fillWidth: true; Layout.preferredHeight: 160; loading: true }
        EmptyStateView { Layout.fillWidth: true; Layout.preferredHeight: 160; loading: false }
    }
}
