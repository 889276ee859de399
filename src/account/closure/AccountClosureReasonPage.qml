import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The first page of the closure of an opened account: one of three
// reasons, the third with a text of its own (at most 50 characters). Next
// leads to the closure notice once a reason is complete.
Item {
    id: page
    objectName: "closureReasonPage"

    // The session's controller, kept for the next attempt when the flow
    // is left.
    readonly property AccountClosureController controller: ClosurePages.controller()
    readonly property int reasonIndex: controller ? controller.reasonIndex : 0
    readonly property bool complete: controller ? controller.reasonStepComplete : false

    function next() {
        if (page.complete)
            ClosurePages.openPage("AccountClosureNoticePage")
    }

    // One reason: a card with its label and a check box; a tap anywhere on
    // it, the box included, chooses it.
    component ReasonRow: ColumnLayout {
        id: row
        required property int index
        readonly property bool chosen: page.reasonIndex === index
        spacing: 10
        Rectangle {
            objectName: "closureReason" + row.index
            Layout.fillWidth: true
            implicitHeight: Math.max(56, rowLine.implicitHeight + 24)
            radius: 14
            color: Theme.appCanvasColor
            border.width: 1
            border.color: row.chosen ? Theme.alpha(Theme.primaryColor, 60) : Theme.alpha(Theme.outlineVariantColor, 30)
            TapHandler { onTapped: if (page.controller) page.controller.reasonIndex = row.index }
            RowLayout {
                id: rowLine
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 12
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                    text: page.controller ? page.controller.reasons[row.index] : ""
                    wrapMode: Text.Wrap
                }
                CheckBox {
                    objectName: "closureReasonBox" + row.index
                    checked: row.chosen
                    onClicked: {
                        if (page.controller)
                            page.controller.reasonIndex = row.index
                        checked = Qt.binding(() => row.chosen)
                    }
                }
            }
        }
        TextArea {
            id: otherField
            objectName: row.index === 2 ? "closureOtherReason" : ""
            visible: row.index === 2
            enabled: row.chosen
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(88, implicitHeight)
            placeholderText: qsTrId("deleteAccount_inputReason")
            wrapMode: TextEdit.Wrap
            text: page.controller ? page.controller.otherReason : ""
            onTextChanged: {
                if (length > 50)
                    remove(50, length)
                if (page.controller && text !== page.controller.otherReason)
                    page.controller.otherReason = text
            }
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: otherField.activeFocus ? Theme.primaryColor : Theme.alpha(Theme.outlineColor, 60)
            }
        }
        AppText {
            objectName: row.index === 2 ? "closureOtherReasonCount" : ""
            visible: row.index === 2
            Layout.alignment: Qt.AlignRight
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: otherField.length + "/50"
        }
    }

    component Reasons: ColumnLayout {
        property real gap: 14
        spacing: gap
        Repeater {
            model: 3
            ReasonRow { Layout.fillWidth: true }
        }
    }

    component NextButton: PillButton {
        objectName: "closureReasonNext"
        label: qsTrId("Next")
        busy: page.controller ? page.controller.busy : false
        enabled: page.complete
        opacity: enabled ? 1 : 0.45
        onClicked: page.next()
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_cancelTitle")
        subtitle: "Choose the main reason for closing the account before you proceed to the confirmation steps."
        mainTitle: qsTrId("deleteAccount_reason_title")
        mainSubtitle: "Tell us why you want to close this account."
        mainContent: Component {
            ColumnLayout {
                spacing: 20
                Reasons { Layout.fillWidth: true; gap: 14 }
                NextButton { Layout.fillWidth: false; Layout.preferredWidth: 220 }
            }
        }
        sideTitle: "Reason summary"
        sideSubtitle: "One option is required before you can continue."
        sideContent: Component {
            AppText {
                objectName: "closureReasonSummary"
                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: page.controller ? page.controller.reasons[page.reasonIndex] : ""
                wrapMode: Text.Wrap
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 16
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_reason_title")
                    wrapMode: Text.Wrap
                }
                Reasons { Layout.fillWidth: true; gap: 16 }
            }
        }
        compactFooter: Component { NextButton {} }
    }
}
