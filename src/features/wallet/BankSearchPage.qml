import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The bank search step: find the bank by SWIFT code, IBAN code or name,
// pick one row, confirm it is the user's own bank, then go on to the
// holder form. The field is read-only until tapped and after a pick
// (showing the picked code); typing again starts a new search and drops
// the pick. Bank texts come from the server and show as plain text.
BindingStepFrame {
    id: page
    objectName: "bankSearchPage"
    heading: "Swift Code / IBAN"

    property BankSearchController controller: WalletNavigation.bankSearchController()
    property bool keywordLocked: true
    readonly property int searchType: controller ? controller.searchType : 0
    readonly property var results: controller ? controller.results : []
    readonly property bool showDetails: controller !== null && controller.hasSelectedBank && results.length === 0
    readonly property var typeLabels: ["Swift Code", "Iban Code", qsTrId("walletPage_bankName")]
    // Where the user can look a SWIFT code up; opens in the system's browser.
    readonly property string swiftLookupUrl: "https://www2.swift.com/bsl/"

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
        text: qsTrId("walletPage_bicTip")
        wrapMode: Text.Wrap
    }
    Flow {
        Layout.fillWidth: true
        spacing: 0
        AppText {
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
            text: qsTrId("walletPage_swiftCodeQuery_p1")
        }
        AppText {
            objectName: "swiftLookupLink"
            textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor).withWeight(600)
            text: qsTrId("walletPage_swiftCodeQuery_p2")
            font.underline: true
            Tappable { anchors.fill: parent; onClicked: Qt.openUrlExternally(page.swiftLookupUrl) }
        }
    }

    TabBar {
        id: typeBar
        objectName: "searchTypeBar"
        Layout.fillWidth: true
        currentIndex: page.searchType
        Repeater {
            model: page.typeLabels
            delegate: TabButton {
                required property string modelData
                required property int index
                text: modelData
                onClicked: {
                    if (page.controller)
                        page.controller.searchType = index
                    keywordField.text = ""
                    page.keywordLocked = true
                }
            }
        }
    }

    FormTextField {
        id: keywordField
        objectName: "keywordField"
        Layout.fillWidth: true
        label: page.typeLabels[page.searchType]
        readOnly: page.keywordLocked
        trailing: Component {
            BusyIndicator {
                implicitWidth: 22
                implicitHeight: 22
                visible: page.controller !== null && page.controller.searching
                running: visible
            }
        }
        // A press on the locked field clears it and lets the user type; the
        // keyword (and a pick) stay until the user types.
        onClicked: {
            keywordField.text = ""
            page.keywordLocked = false
            keywordField.inputItem.forceActiveFocus()
        }
        onTextEdited: (text) => { if (page.controller) page.controller.keyword = text }
        // Back from the form: the field shows the keyword (the picked code).
        Component.onCompleted: if (page.controller) text = page.controller.keyword
    }

    ListView {
        id: resultList
        objectName: "bankResults"
        Layout.fillWidth: true
        Layout.preferredHeight: 260
        visible: page.results.length > 0
        clip: true
        model: page.results
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: ListView.view.width
            height: 64
            opacity: modelData.pickable ? 1 : 0.45
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 12
                AppText {
                    Layout.preferredWidth: 40
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.headlineSmallStyle
                    text: row.modelData.flag
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                        text: row.modelData.code !== "" ? row.modelData.code : "—"
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                        text: row.modelData.bankName
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.alpha(Theme.outlineVariantColor, 60)
                visible: row.index < page.results.length - 1
            }
            Tappable {
                anchors.fill: parent
                enabled: row.modelData.pickable
                onClicked: {
                    const code = row.modelData.code
                    if (page.controller && page.controller.pickBank(row.index)) {
                        keywordField.text = code
                        page.keywordLocked = true
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: details
        objectName: "bankDetails"
        Layout.fillWidth: true
        visible: page.showDetails
        spacing: 10
        readonly property var bank: page.controller ? page.controller.selectedBank : ({})
        WalletInfoRow { Layout.fillWidth: true; label: qsTrId("walletPage_bankName"); value: details.bank.bankName || "" }
        WalletInfoRow { Layout.fillWidth: true; label: qsTrId("walletPage_address"); value: details.bank.address || "" }
        WalletInfoRow { Layout.fillWidth: true; label: qsTrId("walletPage_code"); value: details.bank.code || "" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            CheckBox {
                objectName: "myBankBox"
                checked: page.controller ? page.controller.isMyBankConfirmed : false
                onToggled: if (page.controller) page.controller.isMyBankConfirmed = checked
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("walletPage_myBank")
                wrapMode: Text.Wrap
                Tappable {
                    anchors.fill: parent
                    onClicked: if (page.controller) page.controller.isMyBankConfirmed = !page.controller.isMyBankConfirmed
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 120
        visible: !page.showDetails && !resultList.visible
    }

    PillButton {
        objectName: "searchNext"
        opacity: enabled ? 1 : 0.45
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        label: qsTrId("Next")
        enabled: page.controller ? page.controller.isMyBankConfirmed : false
        onClicked: WalletNavigation.open("/wallet/bank-binding/form")
    }
}
